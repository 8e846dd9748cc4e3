// Reading fields from arbitrary lines through representative layouts: each
// line of the input is read with every layout below.  Besides surviving,
// a read must keep to the rules of the record layer:
//   - Iw never gives more digits than its columns hold;
//   - Aw gives the line's first w characters padded with blanks;
//   - an F value read and written again reads back to the same text;
//   - a D value written reads back within its sixteen digits (unless its
//     rounding to sixteen digits leaves the range of doubles);
//   - a single-precision target is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "record_io.hpp"

namespace {

using namespace mx;
using mx::fuzz::LineStream;

constexpr auto kFixed = layout(R"((F12.3))");
constexpr auto kInteger = layout(R"((I4))");
constexpr auto kShort = layout(R"((I2))");
constexpr auto kText = layout(R"((A10))");
constexpr auto kAngle = layout(R"((I2, 1X, I2, 1X, F7.4))");
constexpr auto kExponent = layout(R"((D24.16))");
constexpr auto kPlaneLine = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");
constexpr auto kTwoLines = layout(R"((I2, /, F8.2))");
constexpr auto kRepeated = layout(R"((2X, 3(I3, 1X, F6.1)))");

// The bytes one write makes on a disk file, without its CR LF.
template <const auto& L, class... Items>
std::string written(const Items&... items) {
  LineStream out;
  write<L>(*out.stream, items...);
  std::string bytes = out.channel->out;
  if (bytes.size() >= 2) bytes.resize(bytes.size() - 2);
  return bytes;
}

template <const auto& L, class... Targets>
ReadStatus readLines(std::deque<std::string> lines, Targets&... targets) {
  LineStream in(std::move(lines));
  return read<L>(*in.stream, targets...);
}

bool overflowed(const std::string& text) { return text.find('*') != std::string::npos; }

void fixedRoundTrip(const std::string& line) {
  double value = 0.0;
  const ReadStatus status = readLines<kFixed>({line}, value);
  MX_FUZZ_CHECK(!status.atEnd());
  if (!status.read()) return;
  MX_FUZZ_CHECK(std::isfinite(value));
  const std::string text = written<kFixed>(value);
  MX_FUZZ_CHECK(text.size() == 12);
  if (overflowed(text)) return;
  double again = 0.0;
  MX_FUZZ_CHECK(readLines<kFixed>({text}, again).read());
  MX_FUZZ_CHECK(written<kFixed>(again) == text);
}

void exponentRoundTrip(const std::string& line) {
  double value = 0.0;
  if (!readLines<kExponent>({line}, value).read()) return;
  MX_FUZZ_CHECK(std::isfinite(value));
  const std::string text = written<kExponent>(value);
  MX_FUZZ_CHECK(text.size() == 24);
  if (overflowed(text)) return;
  // Sixteen digits of the largest doubles round up past the largest
  // double: such a text reads as out of range, as it must.
  if (std::abs(value) > 1.797693134862315e308) return;
  double again = 0.0;
  MX_FUZZ_CHECK(readLines<kExponent>({text}, again).read());
  // Sixteen significant digits: within a few units of the last one
  // (a value in the range of subnormals holds fewer bits).
  const double scale = std::max(std::abs(value), std::numeric_limits<double>::min());
  MX_FUZZ_CHECK(std::abs(again - value) <= 2e-15 * scale);
}

void integers(const std::string& line) {
  std::int32_t value = 0;
  if (readLines<kInteger>({line}, value).read()) MX_FUZZ_CHECK(value >= -999 && value <= 9999);
  std::int16_t small = 0;
  if (readLines<kShort>({line}, small).read()) MX_FUZZ_CHECK(small >= -9 && small <= 99);
}

void text(const std::string& line) {
  std::array<char, 10> name{};
  MX_FUZZ_CHECK(readLines<kText>({line}, name).read());
  for (std::size_t i = 0; i < name.size(); ++i) MX_FUZZ_CHECK(name[i] == (i < line.size() ? line[i] : ' '));
}

void angle(const std::string& line) {
  std::int32_t degrees = 0, minutes = 0;
  float seconds = 0.0f;
  if (!readLines<kAngle>({line}, degrees, minutes, seconds).read()) return;
  MX_FUZZ_CHECK(std::isfinite(seconds));
  MX_FUZZ_CHECK(degrees >= -9 && degrees <= 99 && minutes >= -9 && minutes <= 99);
}

void pointRecords(const std::string& line, const std::string& next) {
  std::array<char, 10> name{};
  double y = 0.0, x = 0.0, h = 0.0;
  (void)readLines<kPlaneLine>({line}, name, y, x, h);
  std::int32_t first = 0;
  double second = 0.0;
  (void)readLines<kTwoLines>({line, next}, first, second);
  std::int32_t i1 = 0, i2 = 0, i3 = 0;
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  (void)readLines<kRepeated>({line}, i1, r1, i2, r2, i3, r3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = mx::fuzz::splitLines({reinterpret_cast<const char*>(data), size});
  constexpr std::size_t kMaxLines = 64;
  for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i) {
    const std::string& line = lines[i];
    const std::string& next = i + 1 < lines.size() ? lines[i + 1] : line;
    fixedRoundTrip(line);
    exponentRoundTrip(line);
    integers(line);
    text(line);
    angle(line);
    pointRecords(line, next);
  }
  return 0;
}
