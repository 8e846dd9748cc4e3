// A job whose route needs a coefficient file that is in none of the places
// searched (the current directory, $MERIDAX_COEFFICIENTS, the program's
// data directory): right after the two systems are chosen, before any point
// is typed, the screen tells the operator which file is missing and every
// place it was looked for in, and the menu comes again.  The job then goes
// on with systems whose route needs no file, and the run ends normally.  On
// a route through two links the first file the route needs that is missing
// is the one named.
//
// The program runs as a copy outside the build tree, in a bin folder of the
// test's own, so that its data directory is the test's share/meridax: the
// build's program would find the example files of the source tree.  The
// second table puts a file into one place or another and checks that the
// first place holding it is the one used.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "code_page_text.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

namespace fs = std::filesystem;

// The target system typed, then the message's layouts
// (/, /, /, /, "   *** A kért ...", /, "       polinomok ... ", A11, " adatfájl nem léte-", /,
//  "       zik egyik keresett helyen sem:"), one line a place searched,
// ("       (Az aktuális directory: ", A, ")"), ("       (A MERIDAX_COEFFICIENTS directory: ", A, ")"),
// ("       (A program adatkönyvtára: ", A, ")"), then ("       -    A hiba ...", /, /)
// and the menu again.
std::string missingFileScreen(const std::string& file, const std::string& directory, const std::string& variable,
                              const std::string& data) {
  Transcript t;
  t.stay("        Melyik rendszerbe  (1..12) ?:   ").typed();
  t.empty(4)
      .record("   *** A kért transzformáció nem hajtható végre, mert a transzformációs")
      .record("       polinomok együtthatóit tartalmazó " + file + " adatfájl nem léte-")
      .record("       zik egyik keresett helyen sem:")
      .record("       (Az aktuális directory: " + directory + ")");
  if (!variable.empty()) t.record("       (A MERIDAX_COEFFICIENTS directory: " + variable + ")");
  t.record("       (A program adatkönyvtára: " + data + ")")
      .record("       -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***")
      .empty(2);
  t.empty(2).record("        Adja meg, hogy melyik rendszerből melyik rendszerbe akar átszá-");
  return t.bytes();
}

struct MissingCase {
  const char* what;
  const char* systems;   // source and target, one answer a line
  const char* instead;   // the systems chosen after the message: a route without a file
  const char* point;     // the point's answers
  const char* meridian;  // the central meridian's answer of a GAK job
  bool gakPresent;       // EOV_GAK.POL in the directory
  const char* named;     // the file the screen names
  bool variableSet;      // $MERIDAX_COEFFICIENTS names an empty directory
};

// A copy of the built meridax in <dir>/program/bin: its data directory is
// <dir>/program/share/meridax.
fs::path programCopy(const fs::path& dir) {
  const fs::path bin = dir / "program" / "bin";
  fs::create_directories(bin);
  fs::copy_file(fs::path(MX_BIN_DIR) / "meridax", bin / "meridax");
  return bin / "meridax";
}

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class MissingCoefficientFile : public ProgramTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCoefficientFile, IsToldBeforeAnyPointAndTheMenuComesAgain) {
  const MissingCase& c = GetParam();
  if (c.gakPresent) {
    writeBytes(dir_ / "EOV_GAK.POL", coefficientFile(Record{2, 650000.0, 200000.0, {5224000.0, 1.0}, {147700.0, 0.0}},
                                                     Record{2, -147700.0, 5224000.0, {200000.0, 1.0}, {-650000.0, 0.0}}));
  }
  // One keyboard point, no output file, no printout, leave.
  const std::string answers = std::string("2026-12-21\nHianyzo fajl\nB\n1\n") + c.systems + c.instead + "P1\n" +
                              c.point + "0\n" + c.meridian + "N\nN\nI\n";
  const fs::path home = fs::canonical(dir_);
  RunSetup setup{.program = "meridax", .directory = dir_, .answers = answers};
  setup.programPath = programCopy(dir_);
  if (c.variableSet) {
    fs::create_directories(dir_ / "empty");
    setup.environment.emplace_back("MERIDAX_COEFFICIENTS", (home / "empty").string());
  }
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, 0) << describeEnd(end);
  EXPECT_EQ(end.err, "");
  const std::string screen = missingFileScreen(c.named, home.string(), c.variableSet ? (home / "empty").string() : "",
                                               (home / "program" / "share" / "meridax").string());
  const std::size_t told = end.out.find(screen);
  ASSERT_NE(told, std::string::npos) << "the message, then the menu again";
  EXPECT_EQ(end.out.find(screen, told + 1), std::string::npos) << "told once";
  EXPECT_GT(end.out.find(cp("A pont száma/jele?")), told) << "a point was asked before the message";
  EXPECT_NE(end.out.find("PONTSZAM"), std::string::npos) << "the job with the systems chosen again was not listed";
  EXPECT_NE(end.out.find(cp("Számítás vége")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, MissingCoefficientFile,
    ::testing::Values(
        MissingCase{"eovToSzt", "5\n1\n", "1\n2\n", "650000\n200000\n", "", false, "EOV_SZT.POL", false},
        MissingCase{"wgsToEov", "11\n5\n", "11\n12\n", "47-30-00.0000\n19-03-00.0000\n", "", false, "EOV_WGS.POL", false},
        MissingCase{"wgsToEovVariableSet", "11\n5\n", "11\n12\n", "47-30-00.0000\n19-03-00.0000\n", "", false,
                    "EOV_WGS.POL", true},
        MissingCase{"gakToSztBothMissing", "9\n1\n", "9\n10\n", "4450000.\n5260000.\n", "21\n", false, "EOV_GAK.POL",
                    false},
        MissingCase{"gakToSztSztMissing", "9\n1\n", "9\n10\n", "4450000.\n5260000.\n", "21\n", true, "EOV_SZT.POL",
                    false}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });

// Where the one coefficient file of a job lies, and what the job then does:
// the first place searched that holds the file gives it; a file there that
// is damaged is told, and no later place is tried.
enum class Place { current, variable, data };

struct SearchCase {
  const char* what;
  std::vector<std::pair<Place, bool>> files;  // a place and whether its file is whole
  bool converted;                             // the job ran; otherwise the damaged file was told
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.what; }

class CoefficientSearchOrder : public ProgramTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CoefficientSearchOrder, TakesTheFileFromTheFirstPlaceThatHoldsIt) {
  const SearchCase& c = GetParam();
  // EOV -> SZT through EOV_SZT.POL record 1: X' + iY' = XS + i(YS + 1000) + z,
  // a shift of 1000 m in Y, so that a whole file shows in the result; a
  // damaged one lacks its end marker.
  const std::string whole = coefficientFile(Record{2, 650000.0, 200000.0, {200000.0, 1.0}, {-651000.0, 0.0}},
                                            Record{2, 651000.0, 200000.0, {200000.0, 1.0}, {-650000.0, 0.0}});
  const std::string damaged = whole.substr(0, whole.size() - 1);
  RunSetup setup{.program = "meridax", .directory = dir_};
  setup.programPath = programCopy(dir_);
  const fs::path home = fs::canonical(dir_);
  fs::create_directories(dir_ / "variable");
  fs::create_directories(dir_ / "program" / "share" / "meridax");
  setup.environment.emplace_back("MERIDAX_COEFFICIENTS", (home / "variable").string());
  for (const auto& [place, isWhole] : c.files) {
    const fs::path folder = place == Place::current ? dir_ : place == Place::variable ? dir_ / "variable"
                                                                                      : dir_ / "program" / "share" / "meridax";
    writeBytes(folder / "EOV_SZT.POL", isWhole ? whole : damaged);
  }
  // One keyboard point EOV -> SZT, or after a damaged file EOV -> HER's
  // neighbour without a file (SZT -> HER).
  setup.answers = std::string("2026-12-21\nKereses\nB\n1\n5\n1\n") + (c.converted ? "" : "1\n2\n") +
                  "P1\n650000.\n200000.\n0\nN\nN\nI\n";
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, 0) << describeEnd(end);
  const bool told = end.out.find(cp("Hibás együtthatófájl")) != std::string::npos;
  EXPECT_EQ(told, !c.converted);
  EXPECT_EQ(end.out.find(cp("egyik keresett helyen sem")), std::string::npos) << "a file was there";
  if (c.converted) {
    EXPECT_NE(end.out.find("651000.00"), std::string::npos) << "the shift of the whole file";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, CoefficientSearchOrder,
    ::testing::Values(SearchCase{"currentDirectory", {{Place::current, true}}, true},
                      SearchCase{"variableOnly", {{Place::variable, true}}, true},
                      SearchCase{"dataDirectoryOnly", {{Place::data, true}}, true},
                      SearchCase{"currentBeforeVariable", {{Place::current, true}, {Place::variable, false}}, true},
                      SearchCase{"variableBeforeData", {{Place::variable, true}, {Place::data, false}}, true},
                      SearchCase{"damagedInCurrentIsTold", {{Place::current, false}, {Place::variable, true}}, false},
                      SearchCase{"damagedInVariableIsTold", {{Place::variable, false}, {Place::data, true}}, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
