// --heights geoid through the built program.  Where a route holds no
// height model (the polynomial links, the old systems' formulas), the
// points go source → ETRS89 → target instead, and their heights through
// the geoid: the run gives the bytes of the filter's own two runs chained
// by hand, source → ETRS89 written with all its digits and read by
// ETRS89 → target, to the last digit written; the refusals too (outside
// the grid) and the points written without their heights (outside the
// geoid) on the same lines.  Here WGS-84 and ETRS89 are one frame for
// heights, so a WGS height is carried into ETRS89 as the ellipsoidal
// height it is, and the geoid makes it an EOMA normal height on the way
// to EOV.  The default, --heights keep, changes nothing, and neither does
// --heights geoid on a route that converts its heights or keeps one kind;
// four threads write the bytes of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

// The towns and two points of the grids' edge in each source system: in
// whole cells of the grid but outside the geoid (WEST), and in a cell of
// the grid without data (EDGE, refused), last, so that a refusal of the
// first leg leaves the lines of the second those of the input.
const std::string kEovTowns =
    "BUDAPEST 649511.862 239304.133 152.3\n"
    "PECS 586990.807 81153.174 196.2\n"
    "NYIREGYHAZ 860010.227 296085.441 155.1\n";
const std::string kEovPoints = kEovTowns +
    "WEST 426000.0 166000.0 100.0\n"
    "EDGE 477000.0 286000.0 100.0\n";
const std::string kWgsTowns =
    "BUDAPEST 47.497673558 19.040969508 152.3\n"
    "PECS 46.072036218 18.233082198 196.2\n"
    "NYIREGYHAZ 47.974394176 21.860725747 155.1\n";
const std::string kWgsPoints = kWgsTowns +
    "WEST 46.800411238 16.112329335 100.0\n"
    "EDGE 47.894617476 16.733613811 100.0\n";
const std::string kBesPoints =
    "BUDAPEST 47.496796989 19.042664669 152.3\n"
    "PECS 46.071001215 18.234613573 196.2\n"
    "NYIREGYHAZ 47.973508319 21.862783133 155.1\n"
    "WEST 46.799510229 16.113655421 100.0\n"
    "EDGE 47.893838266 16.735055186 100.0\n";
const std::string kXyzPoints =
    "BUDAPEST 4080950.807 1408448.925 4679435.280\n"
    "PECS 4210134.361 1386915.939 4570947.334\n"
    "NYIREGYHAZ 3970317.876 1592897.107 4715085.982\n"
    "WEST 4202145.687 1213866.673 4626677.231\n"
    "EDGE 4103053.455 1233599.301 4709102.041\n";
const std::string kHkrPoints =
    "BUDAPEST 489.901 -38961.681 152.3\n"
    "PECS 63014.578 119202.245 196.2\n"
    "NYIREGYHAZ -210024.313 -95749.382 155.1\n"
    "WEST 224018.718 34349.881 100.0\n"
    "EDGE 173015.556 -85659.839 100.0\n";

// All the digits an intermediate ETRS89 line is written with.
const std::vector<std::string> kAllDigits{"-d", "12", "--angle-decimals", "12"};
// The digits of the runs compared: 0.1 mm and 1e-10 degrees.
const std::vector<std::string> kShown{"-d", "4", "--angle-decimals", "10"};

std::vector<std::string> args(const std::string& from, const std::string& to, const std::vector<std::string>& digits,
                               const std::vector<std::string>& more = {}) {
  std::vector<std::string> a{"--from", from, "--to", to};
  a.insert(a.end(), digits.begin(), digits.end());
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

struct ChainCase {
  const char* what;
  std::string from;
  std::string to;
  const std::string* points;
  std::string format = "text";
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.what; }

// Messages "meridax: (standard input):N: ..." in the order of N.
std::string inLineOrder(const std::string& messages) {
  std::vector<std::pair<long, std::string>> lines;
  const std::string where = "(standard input):";
  for (std::size_t b = 0, e; (e = messages.find('\n', b)) != std::string::npos; b = e + 1) {
    const std::string line = messages.substr(b, e - b + 1);
    const std::size_t at = line.find(where);
    lines.emplace_back(at == std::string::npos ? 0 : std::stol(line.substr(at + where.size())), line);
  }
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string sorted;
  for (const auto& [number, line] : lines) sorted += line;
  return sorted;
}

class FilterGeoidChain : public ProgramTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FilterGeoidChain, IsTheTwoRunsThroughEtrs89ChainedByHand) {
  const ChainCase& c = GetParam();
  const RunEnd direct = runFilter(dir_, args(c.from, c.to, kShown, {"--heights", "geoid", "--format", c.format}), *c.points);
  const RunEnd toEtrs = runFilter(dir_, args(c.from, "ETRS89", kAllDigits), *c.points);
  const RunEnd fromEtrs = runFilter(dir_, args("ETRS89", c.to, kShown, {"--format", c.format}), toEtrs.out);
  // The refusals and the points without a height of both legs, told in
  // the order of the lines: the grid's on the way to ETRS89 (or, from XYZ,
  // whose leg is one geocentric step, on the way on), the geoid's where
  // the leg turns the height into another kind.
  EXPECT_EQ(direct.out, fromEtrs.out);
  EXPECT_EQ(direct.err, inLineOrder(toEtrs.err + fromEtrs.err));
  EXPECT_EQ(direct.status, toEtrs.err.empty() && fromEtrs.err.empty() ? 0 : 1);
  EXPECT_NE(direct.out, runFilter(dir_, args(c.from, c.to, kShown, {"--format", c.format}), *c.points).out);
}

INSTANTIATE_TEST_SUITE_P(
    RoutesWithoutAHeightModel, FilterGeoidChain,
    ::testing::Values(ChainCase{"wgsToEov", "WGS", "EOV", &kWgsPoints}, ChainCase{"eovToWgs", "EOV", "WGS", &kEovPoints},
           ChainCase{"besToHkr", "BES", "HKR", &kBesPoints}, ChainCase{"xyzToEov", "XYZ", "EOV", &kXyzPoints},
           // Without its height an XYZ point has no coordinates, where the
           // hand-chained run would take the ETRS89 line without a height
           // as one at the ellipsoid: towns alone.
           ChainCase{"eovToXyz", "EOV", "XYZ", &kEovTowns}, ChainCase{"hkrToWgs", "HKR", "WGS", &kHkrPoints},
           ChainCase{"wgsToEovCsv", "WGS", "EOV", &kWgsPoints, "csv"},
           // The fixed layout needs every height: towns alone.
           ChainCase{"wgsToEovFixed", "WGS", "EOV", &kWgsTowns, "fixed"},
           ChainCase{"wgsToGakCsv", "WGS", "GAK", &kWgsPoints, "csv"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.what); });

// The CSV header names the height the column holds: the target's kind
// through the geoid, h_unchanged where the heights pass on as they came.
TEST_F(FilterGeoidChain, CsvHeaderNamesTheHeightsKind) {
  struct Case {
    std::string from;
    std::string to;
    std::string heights;
    std::string header;
  };
  const std::vector<Case> cases{
      {"WGS", "EOV", "keep", "name,eov_easting,eov_northing,h_unchanged,rest"},
      {"WGS", "EOV", "geoid", "name,eov_easting,eov_northing,eoma_height,rest"},
      {"EOV", "WGS", "keep", "name,lat,lon,h_unchanged,rest"},
      {"EOV", "WGS", "geoid", "name,lat,lon,h_ellipsoidal,rest"},
      {"BES", "HKR", "geoid", "name,hkr_y_west,hkr_x_south,eoma_height,rest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to + " " + c.heights);
    const RunEnd end = runFilter(dir_, {"--from", c.from, "--to", c.to, "--heights", c.heights, "--format", "csv"}, "");
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, c.header + "\n");
  }
}

struct SameCase {
  const char* what;
  std::string from;
  std::string to;
  const std::string* points;
  std::vector<std::string> plain;  // the options of the run compared with
  std::vector<std::string> with;   // its options with --heights
};

void PrintTo(const SameCase& c, std::ostream* os) { *os << c.what; }

class FilterHeightsUnchanged : public ProgramTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(FilterHeightsUnchanged, WritesTheSameBytes) {
  const SameCase& c = GetParam();
  for (const std::string format : {"text", "csv", "fixed"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> plain = c.plain;
    std::vector<std::string> with = c.with;
    for (auto* a : {&plain, &with}) a->insert(a->end(), {"--format", format});
    const RunEnd a = runFilter(dir_, args(c.from, c.to, kShown, plain), *c.points);
    const RunEnd b = runFilter(dir_, args(c.from, c.to, kShown, with), *c.points);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(a.status, b.status);
  }
}

const std::vector<std::string> kGeoid{"--heights", "geoid"};
const std::vector<std::string> kKeep{"--heights", "keep"};

INSTANTIATE_TEST_SUITE_P(
    KeepAndRoutesWithHeights, FilterHeightsUnchanged,
    ::testing::Values(
        // The default: heights passed on, and told once.
        SameCase{"keepIsTheDefault", "WGS", "EOV", &kWgsPoints, {}, kKeep},
        SameCase{"keepIsTheDefaultToXyz", "EOV", "XYZ", &kEovPoints, {}, kKeep},
        // Routes through the geoid already, or of one kind of height.
        SameCase{"eovToEtrs89", "EOV", "ETRS89", &kEovPoints, {}, kGeoid},
        SameCase{"etrs89ToBes", "ETRS89", "BES", &kBesPoints, {}, kGeoid},
        SameCase{"wgsToXyz", "WGS", "XYZ", &kWgsPoints, {}, kGeoid},
        SameCase{"eovToHkr", "EOV", "HKR", &kEovPoints, {}, kGeoid},
        SameCase{"besToWgs", "BES", "WGS", &kBesPoints, {}, kGeoid},
        SameCase{"eovToGak", "EOV", "GAK", &kEovPoints, {"--meridian", "21"}, {"--meridian", "21", "--heights", "geoid"}}),
    [](const ::testing::TestParamInfo<SameCase>& info) { return std::string(info.param.what); });

// Blocks of 4096 lines on four threads: the bytes of one, refusals and
// points without their heights told in line order.
TEST_F(FilterHeightsUnchanged, FourThreadsWriteTheBytesOfOne) {
  constexpr int kCopies = 2000;  // 10 000 lines: three blocks
  std::string points;
  for (int i = 0; i < kCopies; ++i) points += kWgsPoints;
  const RunEnd one = runFilter(dir_, args("WGS", "EOV", kShown, {"--heights", "geoid", "--threads", "1"}), points);
  const RunEnd four = runFilter(dir_, args("WGS", "EOV", kShown, {"--heights", "geoid", "--threads", "4"}), points);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(four.err, one.err);
  EXPECT_EQ(four.status, one.status);
}

// A point outside the geoid where every record needs its height: an XYZ
// point has no coordinates without it, the fixed layout has a height in
// every record.  Refused, not written at a height of 0.
TEST_F(FilterHeightsUnchanged, OutsideTheGeoidRefusedWhereTheRecordNeedsTheHeight) {
  struct Case {
    std::string from;
    std::string to;
    std::string format;
    std::string line;
  };
  const std::vector<Case> cases{
      {"EOV", "XYZ", "text", "WEST 426000.0 166000.0 100.0"},
      {"EOV", "XYZ", "csv", "WEST 426000.0 166000.0 100.0"},
      {"WGS", "EOV", "fixed", "WEST 46.800411238 16.112329335 100.0"},
      {"EOV", "WGS", "fixed", "WEST 426000.0 166000.0 100.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to + " " + c.format);
    const RunEnd end = runFilter(dir_, {"--from", c.from, "--to", c.to, "--heights", "geoid", "--format", c.format},
                                 c.line + "\n");
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.out, c.format == "csv" ? "name,X,Y,Z,rest\n" : "");
    EXPECT_EQ(end.err, "meridax: (standard input):1: the point lies outside the geoid grid: no height\n");
  }
}

TEST_F(FilterHeightsUnchanged, AWayOfHeightsOfNeitherNameIsAUsageError) {
  const RunEnd end = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "--heights", "normal"}, "");
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.err, "meridax: unknown height treatment 'normal' (keep or geoid)\nTry 'meridax --help'.\n");
}

}  // namespace
}  // namespace mx
