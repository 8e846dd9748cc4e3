// A job whose route needs a coefficient file that is not in the current
// directory: right after the two systems are chosen, before any point is
// typed, the screen tells the operator which file is missing and in which
// directory it was looked for, and the menu comes again.  The job then goes
// on with systems whose route needs no file, and the run ends normally.  On
// a route through two links the first file the route needs that is missing
// is the one named.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "coefficient_file_bytes.hpp"
#include "code_page_text.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

// The target system typed, then the message's layout
// (/, /, /, /, "   *** A kért ...", /, "       polinomok ... ", A11, " adatfájl nem léte-", /,
//  "       zik, ...", /, "       (Az aktuális directory: ", A, ")", /, "       -    A hiba ...", /, /)
// and the menu again.
std::string missingFileScreen(const std::string& file, const std::string& directory) {
  Transcript t;
  t.stay("        Melyik rendszerbe  (1..12) ?:   ").typed();
  t.empty(4)
      .record("   *** A kért transzformáció nem hajtható végre, mert a transzformációs")
      .record("       polinomok együtthatóit tartalmazó " + file + " adatfájl nem léte-")
      .record("       zik, vagy nincs az aktuális directory-ban.")
      .record("       (Az aktuális directory: " + directory + ")")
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
};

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
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = answers});
  EXPECT_EQ(end.status, 0) << describeEnd(end);
  EXPECT_EQ(end.err, "");
  const std::string screen = missingFileScreen(c.named, std::filesystem::canonical(dir_).string());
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
        MissingCase{"eovToSzt", "5\n1\n", "1\n2\n", "650000\n200000\n", "", false, "EOV_SZT.POL"},
        MissingCase{"wgsToEov", "11\n5\n", "11\n12\n", "47-30-00.0000\n19-03-00.0000\n", "", false, "EOV_WGS.POL"},
        MissingCase{"gakToSztBothMissing", "9\n1\n", "9\n10\n", "4450000.\n5260000.\n", "21\n", false, "EOV_GAK.POL"},
        MissingCase{"gakToSztSztMissing", "9\n1\n", "9\n10\n", "4450000.\n5260000.\n", "21\n", true, "EOV_SZT.POL"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
