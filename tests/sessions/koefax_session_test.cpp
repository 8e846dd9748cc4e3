// koefax sessions through the built program: the dialogue with its refused
// answers, the header limits, the overwrite question, the faults of the
// files, and a whole degree-0 job whose documentation and coefficient file
// are worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

using KoefaxSession = KoefaxTest;

// A common-point file of `count` points an eighth of a metre apart on a
// grid, the SZT side the same grid shifted, its points moved by an eighth
// and a quarter metre alternating: distinct places on both sides for any
// degree, and no point of either direction a gross error at degree 0.
std::string gridFile(int degree, int count) {
  std::string text = std::string(" ") + right(std::to_string(degree), 2) + "\r\n " + right(std::to_string(count), 3) + "\r\n";
  for (int i = 0; i < count; ++i) {
    const bool odd = i % 2 == 1;
    const long y = 125 * (i % 25);
    const long x = 125 * (i / 25);
    text += planeLine(std::string("N") + std::to_string(i + 1), metres(650000000 + y), metres(200000000 + x),
                      metres(-10000000 + y + (odd ? -125 : 125)), metres(15000000 + x + (odd ? 250 : -250)));
    text += "\r\n";
  }
  return text;
}

// --- a whole job ---------------------------------------------------------------

// Refused pair answers bring back the prompt line alone; blanks for the
// input file ask again without a word, a missing file with the message.
// Four points, degree 0: every value is exact in binary, so the whole
// documentation and both records follow by hand.
TEST_F(KoefaxSession, DegreeZeroJobFromTheFirstPromptToTheLastRecord) {
  copyFixture("szt_degree0.txt");
  writeBytes(dir_ / "doc.txt", std::string(5000, 'x'));  // an older, longer documentation
  const ProgramRun r = koefax("0\n4\nx\n\n315\n1\n   \nmissing.txt\npts.txt\ndoc.txt\n");

  Transcript t;
  koefaxOpening(t);
  for (int i = 0; i < 6; ++i) pairPrompt(t);  // 0, 4, x, empty and 315 (read as 31) are refused
  inputQuestion(t, kSztLabel);
  inputQuestion(t, kSztLabel);
  t.empty(2)
      .record("   *** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***")
      .record("       (Kilépés a programból:  ^C -vel)");
  inputQuestion(t, kSztLabel);
  documentationQuestion(t);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");

  Lines doc = kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("P1", "650000.500", "200000.250", "-10000.125", "15000.250"),
          planeLine("P2", "649999.500", "199999.750", "-9999.875", "14999.750"),
          planeLine("P3", "650000.250", "200000.500", "-10000.250", "15000.125"),
          planeLine("P4", "649999.750", "199999.500", "-9999.750", "14999.875")};
  // EOV to SZT: the mean target, residuals of an eighth and a quarter metre;
  // M = √(0.3125 / 6).
  doc += centroidLines(" 0", " 650000.00000000", " 200000.00000000");
  doc += {coefficientLine('A', 1, ".1500000000000000D+05"), coefficientLine('B', 1, ".1000000000000000D+05")};
  doc += kResidualHeading;
  doc += {residualLine("P1", "-10000.000", "15000.000", ".125", "-.250"),
          residualLine("P2", "-10000.000", "15000.000", "-.125", ".250"),
          residualLine("P3", "-10000.000", "15000.000", ".250", "-.125"),
          residualLine("P4", "-10000.000", "15000.000", "-.250", ".125")};
  doc += meanErrorLines("     .228");
  // SZT to EOV, after the exchanged list; M = √(1.25 / 6).
  doc += pointHeading();
  doc += {planeLine("P1", "-10000.125", "15000.250", "650000.500", "200000.250"),
          planeLine("P2", "-9999.875", "14999.750", "649999.500", "199999.750"),
          planeLine("P3", "-10000.250", "15000.125", "650000.250", "200000.500"),
          planeLine("P4", "-9999.750", "14999.875", "649999.750", "199999.500")};
  doc += centroidLines(" 0", " -10000.00000000", "  15000.00000000");
  doc += {coefficientLine('A', 1, ".2000000000000000D+06"), coefficientLine('B', 1, "-.6500000000000000D+06")};
  doc += kResidualHeading;
  doc += {residualLine("P1", "650000.000", "200000.000", "-.500", "-.250"),
          residualLine("P2", "650000.000", "200000.000", ".500", ".250"),
          residualLine("P3", "650000.000", "200000.000", "-.250", "-.500"),
          residualLine("P4", "650000.000", "200000.000", ".250", ".500")};
  doc += meanErrorLines("     .456");
  EXPECT_BYTES(crlfLines(doc), file("doc.txt"));

  const std::string pol = file("EOV_SZT.POL");
  EXPECT_EQ(pol.size(), 402u);
  EXPECT_BYTES(coefficientFile({1, 650000.0, 200000.0, {15000.0}, {10000.0}},
                               {1, -10000.0, 15000.0, {200000.0}, {-650000.0}}),
               pol);
}

// One point at degree 0: an exact fit, no mean error and no test.
TEST_F(KoefaxSession, AsManyPointsAsTermsHaveNoMeanError) {
  copyFixture("szt_single_point.txt");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);

  Lines doc = kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("", "650000.000", "200000.000", "-10000.125", "15000.250")};
  doc += centroidLines(" 0", " 650000.00000000", " 200000.00000000");
  doc += {coefficientLine('A', 1, ".1500025000000000D+05"), coefficientLine('B', 1, ".1000012500000000D+05")};
  doc += kResidualHeading;
  doc += {residualLine("", "-10000.125", "15000.250", ".000", ".000")};
  doc += kNoMeanError;
  doc += pointHeading();
  doc += {planeLine("", "-10000.125", "15000.250", "650000.000", "200000.000")};
  doc += centroidLines(" 0", " -10000.12500000", "  15000.25000000");
  doc += {coefficientLine('A', 1, ".2000000000000000D+06"), coefficientLine('B', 1, "-.6500000000000000D+06")};
  doc += kResidualHeading;
  doc += {residualLine("", "650000.000", "200000.000", ".000", ".000")};
  doc += kNoMeanError;
  EXPECT_BYTES(crlfLines(doc), file("doc.txt"));
  EXPECT_BYTES(coefficientFile({1, 650000.0, 200000.0, {15000.25}, {10000.125}},
                               {1, -10000.125, 15000.25, {200000.0}, {-650000.0}}),
               file("EOV_SZT.POL"));
}

// --- header limits ----------------------------------------------------------------

struct HeaderCase {
  const char* what;
  int degree;
  int count;
  const char* message;  // null: the job runs
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class KoefaxHeader : public KoefaxSession, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(KoefaxHeader, IsRefusedBeforeTheCoefficientFileOrTheJobRuns) {
  const HeaderCase c = GetParam();
  writeBytes(dir_ / "pts.txt", gridFile(c.degree, c.count));
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  if (c.message) {
    t.empty(3).record(c.message);
    EXPECT_BYTES(t.bytes(), r.out);
    EXPECT_EQ(r.status, 3) << "the dialogue ran its course, nothing written";
    EXPECT_FALSE(exists("EOV_SZT.POL"));
    EXPECT_BYTES(crlfLines(kDocumentTitle), file("doc.txt"));
  } else {
    inProgress(t);
    EXPECT_BYTES(t.bytes(), r.out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, KoefaxHeader,
    ::testing::Values(HeaderCase{"points500", 0, 500, nullptr},
                      HeaderCase{"points501", 0, 501, "  *** A közös pontok száma legfeljebb 500 lehet! ***"},
                      HeaderCase{"degreeBelowCount", 4, 5, nullptr},
                      HeaderCase{"degreeEqualsCount", 5, 5,
                                 "  *** A fokszám a beolvasott közös pontok alapján legfeljebb   4 lehet! ***"},
                      HeaderCase{"degreeAboveTen", 11, 20,
                                 "  *** A fokszám a beolvasott közös pontok alapján legfeljebb  10 lehet! ***"},
                      HeaderCase{"negativeDegree", -1, 5,
                                 "  *** A fokszám a beolvasott közös pontok alapján legfeljebb   4 lehet! ***"},
                      // 0 and 1 points have messages of their own, not "at most -1" or "at most 0".
                      HeaderCase{"noPoints", 0, 0,
                                 "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"},
                      HeaderCase{"negativeCount", 0, -5,
                                 "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"},
                      HeaderCase{"onePointDegreeOne", 1, 1,
                                 "  *** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***"},
                      HeaderCase{"onePointNegativeDegree", -1, 1,
                                 "  *** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***"},
                      HeaderCase{"onePointDegreeZero", 0, 1, nullptr}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.what); });

// --- the coefficient file that exists -------------------------------------------

struct OverwriteCase {
  const char* what;
  const char* answer;
  bool replaced;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.what; }

class KoefaxOverwrite : public KoefaxSession, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(KoefaxOverwrite, ReplacesOnlyAfterIAndOtherwiseAsksForABackup) {
  const OverwriteCase c = GetParam();
  copyFixture("szt_degree0.txt");
  const std::string old = "an older coefficient file, longer than 402 bytes" + std::string(500, '.');
  writeBytes(dir_ / "EOV_SZT.POL", old);
  const ProgramRun r = koefax(std::string("1\npts.txt\ndoc.txt\n") + c.answer + "\n\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  overwriteQuestion(t, "EOV_SZT.POL");
  if (c.replaced) {
    inProgress(t);
    EXPECT_BYTES(coefficientFile({1, 650000.0, 200000.0, {15000.0}, {10000.0}},
                                 {1, -10000.0, 15000.0, {200000.0}, {-650000.0}}),
                 file("EOV_SZT.POL"));
  } else {
    t.empty()
        .record("       Készítsen biztonsági másolatot az  EOV_SZT.POL fájlról és indítsa")
        .stay("       újra a KOEFAX programot!           ( Kilépés a DOS-ba: <Enter> )")
        .typed();
    EXPECT_EQ(file("EOV_SZT.POL"), old);
    EXPECT_BYTES(crlfLines(kDocumentTitle), file("doc.txt"));
  }
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, c.replaced ? 0 : 3) << "0 only when the coefficients were written";
}

INSTANTIATE_TEST_SUITE_P(Answers, KoefaxOverwrite,
                         ::testing::Values(OverwriteCase{"capitalI", "I", true}, OverwriteCase{"smallI", "i", true},
                                           OverwriteCase{"capitalN", "N", false}, OverwriteCase{"smallN", "n", false},
                                           OverwriteCase{"emptyLine", "", false},
                                           OverwriteCase{"otherWord", "igen? nem", true}),
                         [](const ::testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.what); });

// The second open, after "I", has nothing to fall back on: a directory
// under the coefficient file's name cannot be written.
TEST_F(KoefaxSession, ACoefficientFileThatCannotBeReplacedIsToldAndNothingIsWritten) {
  copyFixture("szt_degree0.txt");
  fs::create_directory(dir_ / "EOV_SZT.POL");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\nI\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  overwriteQuestion(t, "EOV_SZT.POL");
  t.empty(3).record("   *** Az EOV_SZT.POL fájl nem nyitható meg írásra, a tartalma változatlan. ***");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fs::is_directory(dir_ / "EOV_SZT.POL"));
  EXPECT_BYTES(crlfLines(kDocumentTitle), file("doc.txt"));
}

// A file whose bytes cannot be written (the full device under its name) is
// reported when the run closes it, and the run ends with a fault.
struct WriteFailureCase {
  const char* what;
  const char* fullFile;
  const char* message;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.what; }

class KoefaxWriteFailure : public KoefaxSession, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(KoefaxWriteFailure, IsReportedWhenTheFileIsClosed) {
  const WriteFailureCase c = GetParam();
  copyFixture("szt_degree0.txt");
  fs::create_symlink("/dev/full", dir_ / c.fullFile);
  const bool coefficients = std::string(c.fullFile) == "EOV_SZT.POL";
  const ProgramRun r = koefax(coefficients ? "1\npts.txt\ndoc.txt\nI\n" : "1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  if (coefficients) overwriteQuestion(t, "EOV_SZT.POL");
  inProgress(t);
  t.empty(2).record(c.message);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KoefaxWriteFailure,
    ::testing::Values(WriteFailureCase{"coefficientFile", "EOV_SZT.POL", "   *** Az EOV_SZT.POL fájl írása nem sikerült! ***"},
                      WriteFailureCase{"documentation", "doc.txt", "   *** A dokumentációs fájl írása nem sikerült! ***"}),
    [](const ::testing::TestParamInfo<WriteFailureCase>& info) { return std::string(info.param.what); });

// --- the documentation file -------------------------------------------------------

// A blank name, a name that cannot be created, the input file under another
// spelling and the coefficient file are each refused with their message.
TEST_F(KoefaxSession, DocumentationNamesThatWouldLoseDataAreAskedAgain) {
  copyFixture("szt_degree0.txt");
  const ProgramRun r = koefax("1\npts.txt\n\nno/such/dir/doc.txt\n./pts.txt\n EOV_SZT.POL\ndoc.txt\n");
  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, kSztLabel);
  documentationQuestion(t);
  t.empty(2).record("   *** Kérem adja meg a dokumentációs fájl nevét! ***");
  documentationQuestion(t);
  t.empty(2)
      .record("   *** A dokumentációs fájl nem hozható létre! ***")
      .record("       (Ellenőrizze a meghajtót, a directory-t és a fájl nevét.)");
  documentationQuestion(t);
  t.empty(2).record("   *** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok! ***");
  documentationQuestion(t);
  t.empty(2).record("   *** A dokumentáció nem kerülhet az együtthatófájlba: EOV_SZT.POL ***");
  documentationQuestion(t);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("pts.txt"), readBytes(koefaxFixture("szt_degree0.txt")));
  EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
}

// --- read faults --------------------------------------------------------------------

// Pair 3 reports the failing line and keeps an older coefficient file
// whole, although the operator agreed to replace it: nothing was written.
TEST_F(KoefaxSession, PairThreeReadErrorNamesTheLineAndKeepsTheOldFile) {
  copyFixture("wgs_bad_seconds.txt");
  const std::string old = "old WGS coefficients";
  writeBytes(dir_ / "EOV_WGS.POL", old);
  const ProgramRun r = koefax("3\npts.txt\ndoc.txt\ni\n");
  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, kWgsLabel);
  documentationQuestion(t);
  overwriteQuestion(t, "EOV_WGS.POL");
  inProgress(t);
  t.record("   *** Hibás adatformátum az input fájl   5. sorában! ***");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("EOV_WGS.POL"), old);
  Lines doc = kDocumentTitle;
  doc += pointHeading(true);
  // The angles with blanks in the separator columns.
  doc += {std::string(" ") + a10("W1") + "    650000.000    200000.000  47  6   .0000  19  3   .0000",
          std::string(" ") + a10("W2") + "    660000.000    210000.000  47 11 20.1234  19 10 55.5000"};
  EXPECT_BYTES(crlfLines(doc), file("doc.txt"));
}

// The end of the file before the last point is the same fault; no
// coefficient file is left for a job that made none.
TEST_F(KoefaxSession, PairThreeFileEndingEarlyLeavesNoNewCoefficientFile) {
  copyFixture("wgs_short.txt");
  const ProgramRun r = koefax("3\npts.txt\ndoc.txt\n");
  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, kWgsLabel);
  documentationQuestion(t);
  inProgress(t);
  t.record("   *** Hibás adatformátum az input fájl   5. sorában! ***");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(exists("EOV_WGS.POL"));
}

// Pairs 1 and 2 have no message of their own for a bad line: the run ends
// with the fault on the error output, after the files are closed, so the
// documentation keeps what was echoed.
TEST_F(KoefaxSession, PairTwoBadLineEndsTheRunWithTheDocumentationKept) {
  copyFixture("gak_bad_line.txt");
  const ProgramRun r = koefax("2\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kGakLabel);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, cp("*** Hibás adat: pts.txt, 4. sor ***") + "\r\n");
  Lines doc = kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("G1", "650000.000", "200000.000", "4350000.000", "5220000.000")};
  EXPECT_BYTES(crlfLines(doc), file("doc.txt"));
  EXPECT_FALSE(exists("EOV_GAK.POL"));
}

TEST_F(KoefaxSession, UnreadableHeaderEndsTheRunBeforeTheCoefficientFile) {
  writeBytes(dir_ / "pts.txt", " 1x\r\n  5\r\n");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  EXPECT_BYTES(dialogueUpToTheHeader(kSztLabel).bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, cp("*** Hibás adat: pts.txt, 1. sor ***") + "\r\n");
  EXPECT_BYTES(crlfLines(kDocumentTitle), file("doc.txt"));
  EXPECT_FALSE(exists("EOV_SZT.POL"));
}

}  // namespace
}  // namespace mx
