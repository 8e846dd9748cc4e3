// Three towns from WGS-84 latitude and longitude into EOV through the
// meridax library.  The coefficient files come from the current directory,
// then $MERIDAX_COEFFICIENTS, then the data directory installed with the
// library.
#include <cstdio>
#include <vector>

#include <meridax/meridax.hpp>

namespace {

struct Town {
  const char* name;
  int latDeg, latMin;
  float latSec;
  int lonDeg, lonMin;
  float lonSec;
  double height;
};

constexpr Town kTowns[] = {
    {"BUDAPEST", 47, 29, 51.6255f, 19, 2, 27.4872f, 152.3},
    {"DEBRECEN", 47, 31, 53.1118f, 21, 37, 38.1995f, 166.8},
    {"SZEGED", 46, 15, 11.8869f, 20, 8, 52.6695f, 123.4},
};

}  // namespace

int main() {
  meridax::ConversionOptions options;
  options.dataDirectory = MERIDAX_DATA_DIR;
  meridax::ConverterOrFault made = meridax::Converter::create(meridax::System::WGS, meridax::System::EOV, options);
  if (!made.converter) {
    std::fprintf(stderr, "%s\n", made.fault->message.c_str());
    return 1;
  }
  std::vector<meridax::Point> points;
  for (const Town& t : kTowns) {
    points.push_back({meridax::degreesFromDms(t.latDeg, t.latMin, t.latSec),
                      meridax::degreesFromDms(t.lonDeg, t.lonMin, t.lonSec), t.height});
  }
  std::vector<meridax::PointFault> faults(points.size());
  made.converter->convert(points, faults);
  int status = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (faults[i] != meridax::PointFault::none) {
      std::fprintf(stderr, "%s: %s\n", kTowns[i].name, std::string(meridax::describe(faults[i])).c_str());
      status = 1;
      continue;
    }
    std::printf("%s %.3f %.3f %.3f\n", kTowns[i].name, points[i].y, points[i].x, points[i].h);
  }
  return status;
}
