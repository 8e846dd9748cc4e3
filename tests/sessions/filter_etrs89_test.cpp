// ETRS89 through the filter: every other system's lines to ETRS89 give the
// numbers of the filter's own lines to EOV taken on by the library's
// EOV -> ETRS89, and ETRS89 lines to every other system those of the
// library's ETRS89 -> EOV taken on by the filter's EOV lines, to all the
// printed digits (12 decimals; heights computed from geocentric points,
// whose 12 decimals do not give back their double, within 1e-9 m).  The
// published check point of the national grid both ways, and the three
// output forms of an ETRS89 target.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "filter_run.hpp"
#include "grid_line_text.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr int kDecimals = 12;
constexpr double kComputedHeightTolerance = 1e-9;  // metres

// The example towns in EOV with their heights, and two points between them.
const std::string kEovTowns =
    "BUDAPEST 649511.8617 239304.1328 152.3\n"
    "DEBRECEN 844214.5673 246258.9566 166.8\n"
    "SZEGED 734859.9036 101570.4973 123.4\n"
    "PECS 586990.8072 81153.1744 196.2\n"
    "GYOR 543968.5914 261354.3273 161.9\n"
    "MISKOLC 779855.0481 308131.9035 164.5\n"
    "SZOMBATHEL 466338.4468 212464.4165 256.4\n"
    "NYIREGYHAZ 860010.2271 296085.4411 155.1\n"
    "CHECK 650000.000 240000.000 150.000\n"
    "KECSKEMET 700123.456 150987.654 95.25\n";

std::vector<std::string> all(const std::string& from, const std::string& to) {
  return {"--from", from, "--to", to, "-d", std::to_string(kDecimals), "--angle-decimals", std::to_string(kDecimals)};
}

// Two lines of numbers alike to the printed digits; `computedHeights`: the
// height (and a geocentric point's coordinates) may differ within 1e-9 m.
void expectSameLine(const std::string& got, const std::string& want, bool computedHeights, bool geocentric) {
  const std::vector<std::string> g = fieldsOf(got);
  const std::vector<std::string> w = fieldsOf(want);
  ASSERT_EQ(g.size(), w.size()) << got << "\n" << want;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const bool loose = computedHeights && (i == 3 || (geocentric && i > 0));
    if (loose) {
      EXPECT_NEAR(numberOf(g[i]), numberOf(w[i]), kComputedHeightTolerance) << got << "\n" << want;
    } else {
      EXPECT_EQ(g[i], w[i]) << "field " << i << "\n" << got << "\n" << want;
    }
  }
}

struct SystemCase {
  const char* name;
  bool geocentric;
  // An ellipsoidal height on both sides: the line's height is carried as
  // it was, never turned into an EOMA height on the way.
  bool carriesHeight = false;
};

// `line` with the height field of `heightLine` in place of its own.
std::string withHeightOf(const std::string& line, const std::string& heightLine) {
  std::vector<std::string> f = fieldsOf(line);
  f.at(3) = fieldsOf(heightLine).at(3);
  std::string joined;
  for (const std::string& field : f) joined += (joined.empty() ? "" : " ") + field;
  return joined;
}

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

class FilterEtrs89Through : public ProgramTest, public ::testing::WithParamInterface<SystemCase> {
 protected:
  // Runs between the menu's systems tell heights passed on as another
  // kind; ETRS89 converts them, or carries an ellipsoidal height.
  std::string run(const std::vector<std::string>& args, const std::string& input) {
    const RunEnd end = runFilter(dir_, args, input);
    EXPECT_EQ(end.status, 0) << describeEnd(end);
    const bool etrs89 = args[1] == "etrs89" || args[1] == "13" || args[3] == "etrs89" || args[3] == "13";
    EXPECT_EQ(end.err, etrs89 ? "" : heightsToldFor(args[1], args[3]));
    return end.out;
  }
};

TEST_P(FilterEtrs89Through, ToEtrs89IsTheLinesToEovTakenOnThroughTheGrid) {
  const std::string system = GetParam().name;
  const std::string source = run(all("EOV", system), kEovTowns);
  const std::vector<std::string> etrs = linesOf(run(all(system, "etrs89"), source));
  const std::vector<std::string> eov = linesOf(run(all(system, "EOV"), source));
  const std::vector<std::string> sourceLines = linesOf(source);
  ASSERT_EQ(etrs.size(), 10u);
  ASSERT_EQ(eov.size(), etrs.size());
  for (std::size_t i = 0; i < etrs.size(); ++i) {
    const auto want = eovLineToEtrs89(eov[i], kDecimals, kDecimals);
    ASSERT_TRUE(want) << eov[i];
    expectSameLine(etrs[i], GetParam().carriesHeight ? withHeightOf(*want, sourceLines[i]) : *want,
                   GetParam().geocentric || GetParam().carriesHeight, false);
  }
}

TEST_P(FilterEtrs89Through, FromEtrs89IsTheGridsEovLinesTakenOnByTheFilter) {
  const std::string system = GetParam().name;
  std::string etrs;
  std::string eov;
  for (const std::string& town : linesOf(kEovTowns)) {
    const auto e = eovLineToEtrs89(town, kDecimals, kDecimals);
    ASSERT_TRUE(e);
    etrs += *e + "\n";
    eov += *etrs89LineToEov(*e, kDecimals) + "\n";
  }
  const std::vector<std::string> direct = linesOf(run(all("13", system), etrs));
  const std::vector<std::string> composed = linesOf(run(all("EOV", system), eov));
  ASSERT_EQ(direct.size(), 10u);
  ASSERT_EQ(composed.size(), direct.size());
  const std::vector<std::string> etrsLines = linesOf(etrs);
  for (std::size_t i = 0; i < direct.size(); ++i) {
    expectSameLine(direct[i], GetParam().carriesHeight ? withHeightOf(composed[i], etrsLines[i]) : composed[i],
                   GetParam().geocentric || GetParam().carriesHeight, GetParam().geocentric);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOtherSystem, FilterEtrs89Through,
                         ::testing::Values(SystemCase{"SZT", false}, SystemCase{"HER", false},
                                           SystemCase{"HKR", false}, SystemCase{"HDR", false},
                                           SystemCase{"KST", false}, SystemCase{"BES", false, true},
                                           SystemCase{"IUG", false, true}, SystemCase{"GAK", false},
                                           SystemCase{"KRA", false, true}, SystemCase{"WGS", false, true}),
                         [](const ::testing::TestParamInfo<SystemCase>& info) {
                           return std::string(info.param.name);
                         });

// The published check point: EOV 650000.000, 240000.000, EOMA 150.000 m is
// ETRS89 47.503933139, 19.047447408, 193.688921426 m.  The library's EOV
// constants leave 0.7 mm (6e-9 degrees) in latitude against the
// publisher's, and 1.03 mm back.
constexpr double kCheckLat = 47.503933139;
constexpr double kCheckLon = 19.047447408;
constexpr double kCheckHeight = 193.688921426;
constexpr double kAngleTolerance = 1e-8;   // degrees
constexpr double kMetreTolerance = 0.0015;

class FilterEtrs89CheckPoint : public ProgramTest {};

TEST_F(FilterEtrs89CheckPoint, BothWaysWithinWhatTheEovConstantsAllow) {
  const RunEnd to = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "-d", "9"},
                              "CHECK 650000.000 240000.000 150.000 published\n");
  ASSERT_EQ(to.status, 0) << describeEnd(to);
  const std::vector<std::string> t = fieldsOf(to.out);
  ASSERT_EQ(t.size(), 5u) << to.out;
  EXPECT_EQ(t[0], "CHECK");
  EXPECT_NEAR(numberOf(t[1]), kCheckLat, kAngleTolerance);
  EXPECT_NEAR(numberOf(t[2]), kCheckLon, kAngleTolerance);
  EXPECT_NEAR(numberOf(t[3]), kCheckHeight, kMetreTolerance);
  EXPECT_EQ(t[4], "published");

  const RunEnd back = runFilter(dir_, {"--from", "etrs89", "--to", "eov", "-d", "4"},
                                "CHECK 47.503933139 19.047447408 193.688921426\n");
  ASSERT_EQ(back.status, 0) << describeEnd(back);
  const std::vector<std::string> b = fieldsOf(back.out);
  ASSERT_EQ(b.size(), 4u) << back.out;
  EXPECT_NEAR(numberOf(b[1]), 650000.0, kMetreTolerance);
  EXPECT_NEAR(numberOf(b[2]), 240000.0, kMetreTolerance);
  EXPECT_NEAR(numberOf(b[3]), 150.0, kMetreTolerance);
}

// One point in the three output forms: the numbers of the library, written
// in text with nine decimals of degrees, in csv, and in the point-file
// layout of the ellipsoidal systems (" NAME        DDD-MM-SS.SSSS  ...").
TEST_F(FilterEtrs89CheckPoint, TextCsvAndTheEllipsoidalPointFileLayout) {
  const std::string input = "CHECK;650000,000;240000,000;150,000;kept\n";
  const auto want = eovLineToEtrs89("CHECK 650000.000 240000.000 150.000", 9, 3);
  ASSERT_TRUE(want);
  const std::vector<std::string> w = fieldsOf(*want);

  const RunEnd text = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89"}, input);
  EXPECT_EQ(text.status, 0) << describeEnd(text);
  std::string comma = w[0] + ";" + w[1] + ";" + w[2] + ";" + w[3] + ";kept\n";
  for (std::size_t i = w[0].size(); i < comma.size(); ++i) {
    if (comma[i] == '.') comma[i] = ',';
  }
  EXPECT_EQ(text.out, comma) << "a decimal comma kept, the height replaced";

  const RunEnd csv = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv"}, input);
  EXPECT_EQ(csv.out, "name,lat,lon,h_ellipsoidal,rest\n" + w[0] + "," + w[1] + "," + w[2] + "," + w[3] + ",kept\n");

  const RunEnd fixed = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "fixed"}, input);
  EXPECT_EQ(fixed.status, 0) << describeEnd(fixed);
  const NamedPoint p{"CHECK", {numberOf(w[1]), numberOf(w[2]), numberOf(w[3])}};
  EXPECT_EQ(fixed.out, pointRecord(p, Kind::ellipsoidal));

  // And the layout read back: the filter reads the point files it writes.
  writeBytes(dir_ / "etrs.txt", fixed.out);
  const RunEnd back = runFilter(dir_, {"--from", "ETRS89", "--to", "EOV", "etrs.txt"});
  EXPECT_EQ(back.status, 0) << describeEnd(back);
  const std::vector<std::string> b = fieldsOf(back.out);
  ASSERT_EQ(b.size(), 4u) << back.out;
  EXPECT_NEAR(numberOf(b[1]), 650000.0, 0.005) << "seconds to four decimals: 3 mm";
  EXPECT_NEAR(numberOf(b[2]), 240000.0, 0.005);
}

}  // namespace
}  // namespace mx
