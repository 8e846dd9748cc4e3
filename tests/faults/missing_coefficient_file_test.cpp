// A job whose route needs a coefficient file that is not in the current
// directory: the screen tells the operator which file and how to mend it,
// and the run ends at once with status 1: no listing, no closing text, no
// further job, nothing on the error output.  On a route through two links
// the first file the route needs that is missing is the one named.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "coefficient_file_bytes.hpp"
#include "code_page_text.hpp"
#include "fault_run.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

// The message's layout, (/, /, /, /, "   *** A kért ...", /, "       polinomok ... ", A11,
// " adatfájl nem léte-", /, "       zik, ...", /, "       -    A hiba ...", /, /), on a
// screen whose line is open before it: every / and the first record's line
// control end a line, the blank in front of each record is line control.
std::string missingFileScreen(const std::string& file) {
  return "\r\n\r\n\r\n\r\n" +
         cp("  *** A kért transzformáció nem hajtható végre, mert a transzformációs") + "\r\n" +
         cp("      polinomok együtthatóit tartalmazó ") + file + cp(" adatfájl nem léte-") + "\r\n" +
         cp("      zik, vagy nincs az aktuális directory-ban.") + "\r\n" +
         cp("      -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***") + "\r\n\r\n";
}

struct MissingCase {
  const char* what;
  const char* systems;  // source and target, one answer a line
  const char* point;    // the point's answers
  const char* meridian; // the central meridian's answer of a GAK job
  bool gakPresent;      // EOV_GAK.POL in the directory
  const char* named;    // the file the screen names
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class MissingCoefficientFile : public ProgramTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCoefficientFile, IsToldOnTheScreenAndEndsTheRun) {
  const MissingCase& c = GetParam();
  if (c.gakPresent) {
    writeBytes(dir_ / "EOV_GAK.POL", coefficientFile(Record{2, 650000.0, 200000.0, {5224000.0, 1.0}, {147700.0, 0.0}},
                                                     Record{2, -147700.0, 5224000.0, {200000.0, 1.0}, {-650000.0, 0.0}}));
  }
  // One keyboard point; a second job would follow if the run went on.
  const std::string answers =
      std::string("2026-12-21\nHianyzo fajl\nB\n1\n") + c.systems + "P1\n" + c.point + "0\n" + c.meridian +
      "N\nN\nN\nMasodik\n";
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = answers});
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_EQ(end.err, "");
  const std::string screen = missingFileScreen(c.named);
  ASSERT_GE(end.out.size(), screen.size());
  EXPECT_BYTES(end.out.substr(end.out.size() - screen.size()), screen);
  EXPECT_NE(end.out.find(cp("Átszámítom a megadott pontokat")), std::string::npos);
  EXPECT_EQ(end.out.find("PONTSZAM"), std::string::npos) << "the job was listed";
  EXPECT_EQ(end.out.find(cp("Számítás vége")), std::string::npos) << "the closing text was shown";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, MissingCoefficientFile,
    ::testing::Values(
        MissingCase{"eovToSzt", "5\n1\n", "650000\n200000\n", "", false, "EOV_SZT.POL"},
        MissingCase{"wgsToEov", "11\n5\n", "47-30-00.0000\n19-03-00.0000\n", "", false, "EOV_WGS.POL"},
        MissingCase{"gakToSztBothMissing", "9\n1\n", "4450000\n5260000\n", "21\n", false, "EOV_GAK.POL"},
        MissingCase{"gakToSztSztMissing", "9\n1\n", "4450000\n5260000\n", "21\n", true, "EOV_SZT.POL"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
