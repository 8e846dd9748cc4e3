// What the filter writes is what it means, through the built program:
// - a point outside the geoid has no height: in the text form a line with
//   fields after its height is refused (left out, they would take the
//   height's place and be read back as one); a line that ends with its
//   height is written without it, and csv keeps the empty column;
// - --dms splits an angle exactly to the digits it writes: the seconds
//   agree with the decimal degrees of the same point, worked out here in
//   integers (before, the split in single precision was off by up to
//   1.1e-4 seconds, 3.5 mm).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "fault_run.hpp"
#include "grid_line_text.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

using namespace testing;

const std::string kNoGeoid = "the point lies outside the geoid grid: no height";

RunEnd filter(const ScratchDirectory& at, std::vector<std::string> arguments, std::string input) {
  return runOne({.program = "meridax", .directory = at.path(), .answers = std::move(input),
                 .arguments = std::move(arguments)});
}

// EOV 426000, 166000 lies in the correction grid but outside the geoid,
// within the margin of the border; its position by the grid's own numbers.
TEST(FilterWrittenFields, NoFieldTakesTheMissingHeightsPlace) {
  ScratchDirectory at("FilterWrittenFields-geoid");
  const std::string position = positionLine("P 426000 166000", false, 9).value_or("(refused)");
  const std::string csvPosition = "P," + position.substr(2, position.find(' ', 2) - 2) + "," +
                                  position.substr(position.find(' ', 2) + 1);
  const struct {
    const char* format;
    std::string line;
    std::string out;
    std::string err;
  } cases[] = {
      {"text", "P 426000 166000 150 7 code\n", "",
       kNoGeoid + "; not written, since the fields after the height would take its place"},
      {"text", "P 426000 166000 150\n", position + "\n", kNoGeoid + "; written without its height"},
      {"csv", "P 426000 166000 150 7 code\n", "name,lat,lon,h_ellipsoidal,rest\n" + csvPosition + ",,7 code\n",
       kNoGeoid + "; written without its height"},
  };
  for (const auto& c : cases) {
    const RunEnd end = filter(at, {"--from", "EOV", "--to", "ETRS89", "--format", c.format}, c.line);
    EXPECT_EQ(end.status, 1) << c.line << describeEnd(end);
    EXPECT_EQ(end.out, c.out) << c.line;
    EXPECT_EQ(end.err, "meridax: (standard input):1: " + c.err + "\n") << c.line;
  }
}

// "47.503932962094" as degrees in units of 1e-12.
std::int64_t picoDegrees(const std::string& text) {
  const std::size_t point = text.find('.');
  return std::stoll(text.substr(0, point)) * 1000000000000LL + std::stoll(text.substr(point + 1));
}

// The d-m-s text of an angle given in 1e-12 degrees, seconds rounded to
// `decimals` (at most 8) half up: 1e-12 degrees are 3.6e-9 seconds, so
// the twelve decimals pin the eighth decimal of the seconds to one unit.
std::string dmsOf(std::int64_t pico, int decimals, std::int64_t offset) {
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  // Seconds in units of 10^-decimals: pico * 3600 * unit / 1e12.
  const __int128 scaled = static_cast<__int128>(pico) * 3600 * unit;
  const __int128 million = 1000000000000LL;
  std::int64_t total = static_cast<std::int64_t>((scaled + million / 2) / million) + offset;
  const std::int64_t perMinute = 60 * unit;
  const std::int64_t perDegree = 60 * perMinute;
  char text[64];
  std::snprintf(text, sizeof text, "%lld-%02lld-%02lld.%0*lld", static_cast<long long>(total / perDegree),
                static_cast<long long>(total % perDegree / perMinute),
                static_cast<long long>(total % perMinute / unit), decimals, static_cast<long long>(total % unit));
  return text;
}

TEST(FilterWrittenFields, DmsSecondsAreExactToTheirDigits) {
  ScratchDirectory at("FilterWrittenFields-dms");
  const std::string points = "A 650000 240000\nB 440000 175000\nC 900000 300000\nD 520000 90000\nE 758321.5 112345.25\n";
  const RunEnd decimal = filter(at, {"--from", "EOV", "--to", "WGS", "--angle-decimals", "12"}, points);
  ASSERT_EQ(decimal.status, 0) << decimal.err;
  for (const int decimals : {4, 8}) {
    const RunEnd dms =
        filter(at, {"--from", "EOV", "--to", "WGS", "--dms", "--angle-decimals", std::to_string(decimals)}, points);
    ASSERT_EQ(dms.status, 0) << dms.err;
    std::istringstream exact(decimal.out), split(dms.out);
    std::string name, lat, lon, dmsName, dmsLat, dmsLon;
    int n = 0;
    while (exact >> name >> lat >> lon && split >> dmsName >> dmsLat >> dmsLon) {
      ++n;
      for (const auto& [degrees, written] : {std::pair{lat, dmsLat}, std::pair{lon, dmsLon}}) {
        const std::int64_t pico = picoDegrees(degrees);
        const std::string want = dmsOf(pico, decimals, 0);
        // The eighth decimal may lie a unit either way of the twelve-digit degrees.
        const bool near = written == want || (decimals == 8 && (written == dmsOf(pico, decimals, -1) ||
                                                                 written == dmsOf(pico, decimals, 1)));
        EXPECT_TRUE(near) << name << " " << degrees << ": " << written << ", exact " << want;
      }
    }
    EXPECT_EQ(n, 5);
  }
}

}  // namespace
}  // namespace mx
