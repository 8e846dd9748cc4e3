// Results that would be written as if they were right, through the built
// programs:
// - a Gauss-Krüger target of a given central meridian whose easting lies
//   outside 0 … 999 999 m of its zone (Csenger at 22.68° E in the 15° zone
//   comes to Y 4 074 904, whose zone number 4 names the 21° zone);
// - a number wider than its field of the output file (a height of
//   100 000 m in F9.3), which would be written as asterisks.
// The dialogue names such a point, counts it, and leaves it out of the
// output file, which holds byte for byte what a job of the other points
// writes; the filter refuses its line with the line's number.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "filter_run.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// An ellipsoidal input record: 1X, A10, 2(2X, I3, 1X, I2, 1X, F7.4), 2X, F9.3.
std::string record(const char* name, const char* lat, const char* lon, const char* h) {
  char line[80];
  std::snprintf(line, sizeof line, " %-10s  %s  %s  %9s\r\n", name, lat, lon, h);
  return line;
}

const std::string kBudapest = record("BUDAPEST", " 47 29 51.6255", " 19  2 27.4872", "152.300");
const std::string kCsenger = record("CSENGER", " 47 50  6.0000", " 22 40 48.0000", "120.000");
const std::string kHigh = record("MAGAS", " 47 30  0.0000", " 19  3  0.0000", "100000.00");

struct DialogueCase {
  const char* what;
  const char* systems;  // the answers after the input file: systems, and the meridian of a GAK job
  std::string left;     // the point left out
  std::string warning;  // its warning after the listing
  std::string count;    // the count before the output question, 8X, "*** ...: ", I4
};

void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.what; }

class LeftOutResult : public ScratchTest, public ::testing::WithParamInterface<DialogueCase> {};

std::string answers(const char* systems) {
  return std::string("2026-12-21\nKimarad\nD\nPONTOK.DAT\n") + systems + "\n\n\nI\nKI.DAT\nN\nI\n";
}

// Before: the point went into the output file (the zone number of another
// zone, or asterisks) and no warning was given.
TEST_P(LeftOutResult, IsNamedCountedAndLeftOutOfTheOutputFile) {
  const DialogueCase& c = GetParam();
  const fs::path job = dir_ / "job";
  const fs::path alone = dir_ / "alone";
  fs::create_directories(job);
  fs::create_directories(alone);
  writeBytes(job / "PONTOK.DAT", kBudapest + c.left);
  writeBytes(alone / "PONTOK.DAT", kBudapest);
  const std::vector<RunEnd> ends = runAll({{.program = "meridax", .directory = job, .answers = answers(c.systems)},
                                           {.program = "meridax", .directory = alone, .answers = answers(c.systems)}});
  ASSERT_EQ(ends[0].status, 0) << describeEnd(ends[0]) << "\n" << ends[0].err;
  ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]) << "\n" << ends[1].err;
  Transcript t;
  t.record(c.warning);
  t.empty().record(c.count);
  t.record("          (ezek a pontok nem kerülnek az output fájlba) ***");
  t.empty().stay("        Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :  ");
  EXPECT_EQ(occurrences(ends[0].out, "\r\n" + t.bytes()), 1u) << "the name and the count before the question";
  EXPECT_EQ(occurrences(ends[1].out, cp("Figyelmeztetés")), 0u);
  const std::string written = readBytes(job / "KI.DAT");
  EXPECT_EQ(written, readBytes(alone / "KI.DAT"));
  EXPECT_EQ(occurrences(written, "\r\n"), 1u) << written;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, LeftOutResult,
    ::testing::Values(
        DialogueCase{"outsideTheZoneOf15", "11\n9\n15", kCsenger,
                     " *** Figyelmeztetés: a(z) CSENGER pont Gauss-Krüger Y koordinátája kívül esik a középmeridián "
                     "zónáján! ***",
                     "        *** A zónán kívül eső pontok száma:    1"},
        DialogueCase{"heightTooWideForF9_3", "11\n5", kHigh,
                     " *** Figyelmeztetés: a(z) MAGAS pont eredménye nem fér el az output fájl mezőiben! ***",
                     "        *** Az output fájl mezőibe nem férő pontok száma:    1"}),
    [](const ::testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.what); });

// The filter: the line refused with its number, the others written.
// Before: the zone digit of another zone, or asterisks, with exit 0.
TEST(LeftOutResultFilter, RefusesTheLineWithItsNumber) {
  ScratchDirectory scratch("LeftOutResultFilter");
  const std::string zoneWords = "the Gauss-Krueger easting lies outside 0 ... 999 999 m of the central meridian's zone";
  const std::string wideWords = "a number of the point does not fit its field of the fixed layout";
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string alone;  // the input without the refused line
    std::string err;
  } cases[] = {
      {{"--from", "WGS", "--to", "GAK", "--meridian", "15"}, "BP 47.5 16.5\nCSENGER 47.835 22.68\n",
       "BP 47.5 16.5\n", "meridax: (standard input):2: " + zoneWords + "\n"},
      {{"--from", "EOV", "--to", "GAK", "--meridian", "27"}, "P 650000 240000\n", "",
       "meridax: (standard input):1: " + zoneWords + "\n"},
      {{"--from", "WGS", "--to", "EOV", "--format", "fixed"}, "P 47.5 19.05 100000\nQ 47.5 19.05 100\n",
       "Q 47.5 19.05 100\n",
       "meridax: (standard input):1: " + wideWords + "\n" +
           heightsPassedOn("WGS", "EOV", "ellipsoidal heights", "EOMA normal heights")},
      {{"--from", "EOV", "--to", "WGS", "--format", "fixed"}, "P 650000 240000 -10000\n", "",
       "meridax: (standard input):1: " + wideWords + "\n" +
           heightsPassedOn("EOV", "WGS", "EOMA normal heights", "ellipsoidal heights")},
  };
  for (const auto& c : cases) {
    const RunEnd end = runOne({.program = "meridax", .directory = scratch.path(), .answers = c.input,
                               .arguments = c.arguments});
    EXPECT_EQ(end.status, 1) << c.input << describeEnd(end);
    EXPECT_EQ(end.err, c.err) << c.input;
    EXPECT_EQ(end.out.find('*'), std::string::npos) << end.out;
    // The other lines as a run of them alone writes them.
    const RunEnd alone = runOne({.program = "meridax", .directory = scratch.path(), .answers = c.alone,
                                 .arguments = c.arguments});
    EXPECT_EQ(alone.status, 0) << c.alone << alone.err;
    EXPECT_EQ(end.out, alone.out) << c.input;
    EXPECT_EQ(end.out.empty(), c.alone.empty());
  }
}

}  // namespace
}  // namespace mx
