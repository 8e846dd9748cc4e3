// The tests' oracle of the Python module: points converted by the C++
// library itself, meridax::Converter, one call per list.
//
//   mx_library_convert FROM TO MERIDIAN < points > results
//
// Standard input: the points as raw little-endian doubles, y x h of
// meridax::Point each; standard output: the converted points the same way,
// then one byte of meridax::PointFault a point.  A converter that cannot be
// made: its message on the error output, status 1.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "meridax/meridax.hpp"

int main(int argc, char** argv) {
  constexpr int kArguments = 4;
  if (argc != kArguments) {
    std::fputs("usage: mx_library_convert FROM TO MERIDIAN < points > results\n", stderr);
    return 2;
  }
  const auto from = meridax::findSystem(argv[1]);
  const auto to = meridax::findSystem(argv[2]);
  if (!from || !to) {
    std::fputs("mx_library_convert: no such system\n", stderr);
    return 2;
  }
  meridax::ConversionOptions options;
  options.centralMeridian = std::atoi(argv[3]);
  auto made = meridax::Converter::create(*from, *to, options);
  if (!made.converter) {
    std::fprintf(stderr, "%s\n", made.fault->message.c_str());
    return 1;
  }
  std::vector<meridax::Point> points;
  meridax::Point p;
  while (std::fread(&p, sizeof p, 1, stdin) == 1) points.push_back(p);
  std::vector<meridax::PointFault> faults(points.size());
  made.converter->convert(points, faults);
  std::fwrite(points.data(), sizeof(meridax::Point), points.size(), stdout);
  std::fwrite(faults.data(), sizeof(meridax::PointFault), faults.size(), stdout);
  return 0;
}
