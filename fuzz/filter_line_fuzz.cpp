// One input line of the filter, taken apart for a pair of systems chosen by
// the first two bytes and converted when it holds a point.  Besides
// surviving, the line reader must keep to its own rules:
//   - the replaced fields, the name and the rest lie inside the line;
//   - a point line holds finite coordinates, a refused line says why;
//   - the conversion of a point it accepted reports a fault or gives a
//     result, never a crash (coefficient files of the fuzz support, the
//     national grid of the source tree).
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filter/input_line.hpp"
#include "fuzz_support.hpp"
#include "meridax/meridax.hpp"

namespace {

using mx::filter::InputLine;
using mx::filter::LineKind;

constexpr int kSystems = meridax::systemCount;

struct Setting {
  mx::fuzz::WorkDirectory work{"filter-line-fuzz"};
  std::array<std::unique_ptr<meridax::Converter>, kSystems * kSystems> converters;
  std::array<bool, kSystems * kSystems> tried{};

  Setting() { mx::fuzz::writeCoefficientFiles(work.path()); }

  meridax::Converter* converter(meridax::System from, meridax::System to) {
    const std::size_t at = static_cast<std::size_t>((static_cast<int>(from) - 1) * kSystems + static_cast<int>(to) - 1);
    if (!tried[at]) {
      tried[at] = true;
      meridax::ConversionOptions options;
      options.coefficientDirectory = work.path();
      options.gridDirectory = MX_GRID_DATA_DIR;
      converters[at] = std::move(meridax::Converter::create(from, to, options).converter);
    }
    return converters[at].get();
  }
};

bool inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  if (size < 2) return 0;
  const auto from = static_cast<meridax::System>(data[0] % kSystems + 1);
  auto to = static_cast<meridax::System>(data[1] % kSystems + 1);
  if (to == from) to = static_cast<meridax::System>(static_cast<int>(to) % kSystems + 1);
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.substr(0, text.find('\n'));

  InputLine line;
  mx::filter::FilterOptions options;
  options.from = from;
  mx::filter::readInputLine(text, options, line);
  MX_FUZZ_CHECK(line.valuesBegin <= line.valuesEnd && line.valuesEnd <= line.heightEnd && line.heightEnd <= text.size());
  MX_FUZZ_CHECK(inside(line.name, text));
  MX_FUZZ_CHECK(inside(line.rest, text));
  if (line.kind == LineKind::refused) MX_FUZZ_CHECK(!line.reason.empty());
  if (line.kind != LineKind::point) return 0;
  MX_FUZZ_CHECK(std::isfinite(line.point.y) && std::isfinite(line.point.x));

  if (meridax::Converter* converter = setting.converter(from, to)) {
    std::vector<meridax::Point> points{line.point};
    std::vector<meridax::PointFault> faults(1, meridax::PointFault::none);
    converter->convert(points, faults);
  }
  return 0;
}
