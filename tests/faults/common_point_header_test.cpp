// The header of a common-point file against what the file holds, through
// koefax, with a good coefficient file in place.  A header promising fewer
// points than the file holds is fitted from the points it promises, but
// the console and the documentation say how many further lines were not
// read (blank lines and what follows a DOS end-of-file mark are not
// counted); the silent fit of part of the file was the fault.  A header of
// 0 or 1 points gets a message of its own, not "at most -1", the job ends
// with status 3 and the coefficient file stays byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

class KoefaxHeaderCount : public KoefaxTest {
 protected:
  void SetUp() override {
    KoefaxTest::SetUp();
    good_ = readBytes(examplesDir() / "EOV_SZT.POL");
    writeBytes(dir_ / "EOV_SZT.POL", good_);
  }
  std::string good_;
};

// --- more lines than the header promises ------------------------------------------

// `count` lines of the row that follow its first `promised` points.
std::vector<std::string> rowAfter(int promised, int count) {
  const std::vector<std::string> row = rowToOnePlace(promised + count);
  return {row.begin() + promised, row.end()};
}

struct UnreadCase {
  const char* what;
  int promised;
  std::vector<std::string> tail;  // lines after the promised points
  int unread;                     // lines told as not read; 0: no message
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.what; }

class KoefaxUnreadLines : public KoefaxHeaderCount, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(KoefaxUnreadLines, AreCountedOnTheConsoleAndInTheDocumentation) {
  const UnreadCase& c = GetParam();
  const std::vector<std::string> promised = rowToOnePlace(c.promised);
  std::vector<std::string> lines = promised;
  lines.insert(lines.end(), c.tail.begin(), c.tail.end());
  writeBytes(dir_ / "pts.txt", commonPointText(0, c.promised, lines));
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\nI\n");

  Transcript t = dialogueUpToTheHeader(kSztLabel);
  overwriteQuestion(t, "EOV_SZT.POL");
  inProgress(t);
  if (c.unread > 0) {
    t.record("   *** A fejléc szerint " + right(std::to_string(c.promised), 3) +
             " közös pont van, de az input fájlban utánuk")
        .record("       még" + right(std::to_string(c.unread), 5) + " nem üres sor áll: ezeket a program nem olvasta be! ***");
  }
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);

  // After the last point read: the count, then the first direction.
  Lines after = {promised.back()};
  if (c.unread > 0) {
    after += {"", "   *** A fejlec szerint " + right(std::to_string(c.promised), 3) +
                      " kozos pont van, de az input fajlban utanuk",
              "       meg" + right(std::to_string(c.unread), 5) + " nem ures sor all: ezeket a program nem olvasta be! ***"};
  }
  after += {"", "", "", "  Sulyponti koordinatak, es"};
  EXPECT_NE(file("doc.txt").find(crlfLines(after)), std::string::npos) << file("doc.txt");

  // The fit is that of the promised points alone.
  const std::string written = file("EOV_SZT.POL");
  fs::create_directories(dir_ / "alone");
  writeBytes(dir_ / "alone" / "pts.txt", commonPointText(0, c.promised, promised));
  const RunEnd alone = runOne({.program = "koefax", .directory = dir_ / "alone", .answers = "1\npts.txt\ndoc.txt\n"});
  ASSERT_EQ(alone.status, 0) << describeEnd(alone);
  EXPECT_BYTES(readBytes(dir_ / "alone" / "EOV_SZT.POL"), written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KoefaxUnreadLines,
    ::testing::Values(
        UnreadCase{"fivePromisedEightHeld", 5, rowAfter(5, 3), 3},
        UnreadCase{"blankLinesBetweenAreNotCounted", 4, {"", "   \t ", rowAfter(4, 1)[0], "", "X"}, 2},
        UnreadCase{"onlyBlankLinesAfter", 4, {"", "        "}, 0},
        UnreadCase{"nothingAfterTheEndOfFileMark", 4, {"\x1a", rowAfter(4, 1)[0]}, 0},
        UnreadCase{"linesBeforeTheEndOfFileMark", 4, {rowAfter(4, 1)[0], "\x1a", rowAfter(5, 1)[0]}, 1}),
    [](const ::testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.what); });

// --- 0 or 1 points ------------------------------------------------------------------

struct CountCase {
  const char* what;
  int degree;
  int count;
  const char* message;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class KoefaxFewPoints : public KoefaxHeaderCount, public ::testing::WithParamInterface<CountCase> {};

TEST_P(KoefaxFewPoints, HaveAMessageOfTheirOwnAndKeepTheCoefficientFile) {
  const CountCase& c = GetParam();
  writeBytes(dir_ / "pts.txt", commonPointText(c.degree, c.count, rowToOnePlace(3)));
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  t.empty(3).record(c.message);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 3) << "the dialogue ran its course, nothing written";
  EXPECT_BYTES(good_, file("EOV_SZT.POL"));
  EXPECT_BYTES(crlfLines(kDocumentTitle), file("doc.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, KoefaxFewPoints,
    ::testing::Values(
        CountCase{"noPoint", 0, 0, "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"},
        CountCase{"noPointAtDegreeOne", 1, 0, "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"},
        CountCase{"negativeCount", 0, -3, "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"},
        CountCase{"onePointAtDegreeOne", 1, 1, "  *** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***"},
        CountCase{"onePointAtDegreeTen", 10, 1, "  *** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
