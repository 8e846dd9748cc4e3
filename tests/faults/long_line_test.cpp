// Lines of any length, through the built programs under a limit on their
// memory far below the size of the line: an input file of 50 MB with no
// line end at all, a point record followed by 50 MB or 100 kB in columns
// the layout skips, a console answer of 50 MB, and a character device that
// never ends (/dev/zero) as the input file's name; for koefax, a common
// point followed by 50 MB and a common-point file of 50 MB with no line
// end.  The columns the layout
// needs are kept and the rest is passed over, so every point after the long
// line is read as if the line were short; the device is refused with its
// message and the name asked again.  Nothing ends the run for want of
// memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Address space for the program: ample for its own needs, far too little
// to hold one of the 50 MB lines.
constexpr long kMemoryLimit = 64L << 20;
constexpr std::size_t kHugeLine = 50'000'000;
constexpr std::size_t kLongLine = 100'000;

// SZT points in the plane layout 1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3
// (50 columns).
const std::vector<std::string> kRecords = {
    " P1              1000.000      2000.000    100.000",
    " P2              1100.000      2100.000    110.000",
    " P3             -1200.000     -2200.000    120.000",
};

std::string plainFile() {
  std::string text;
  for (const std::string& r : kRecords) text += r + "\r\n";
  return text;
}

std::string fileWithLongFirstLine(std::size_t tail) {
  return kRecords[0] + std::string(tail, 'x') + "\r\n" + kRecords[1] + "\r\n" + kRecords[2] + "\r\n";
}

// The long texts are made only when their case runs.
std::string noLineEnd() { return std::string(kHugeLine, 'x'); }
std::string hugeTail() { return fileWithLongFirstLine(kHugeLine); }
std::string longTail() { return fileWithLongFirstLine(kLongLine); }
std::string shortTitle() { return "Hosszu sor"; }
std::string hugeTitle() { return std::string(kHugeLine, 'x'); }

struct LongLineCase {
  const char* what;
  std::string (*file)();   // PONTOK.DAT
  const char* inputNames;  // the answers to the input file question
  std::string (*title)();  // the answer to the title question
  int status;
  std::string screen;      // a part of the screen, in code-page bytes
  bool outputFile;         // the three points read and written to KI.DAT
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.what; }

std::string dataErrorInLine1() {
  Transcript t;
  t.empty().record(" *** Adathiba a diszkről olvasásnál a    1 sorban! ***");
  return t.bytes();
}

std::string pointsRead() {
  Transcript t;
  t.empty().record("        A beolvasott pontok száma  =    3");
  return t.bytes();
}

std::string notAPlainFile() {
  Transcript t;
  t.empty(2).record("   *** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz). ***");
  t.record("       (Kilépés a programból:  ^C -vel)");
  return t.bytes();
}

std::vector<LongLineCase> cases() {
  return {
      // Columns 2 to 11 are a name, but 14 to 25 hold no number: a data
      // error in line 1, the job dropped.
      {"fiftyMegabytesWithNoLineEnd", noLineEnd, "PONTOK.DAT\n", shortTitle, 3, dataErrorInLine1(), false},
      {"pointWithFiftyMegabytesAfterItsColumns", hugeTail, "PONTOK.DAT\n", shortTitle, 0, pointsRead(), true},
      {"pointsAfterA100kBLine", longTail, "PONTOK.DAT\n", shortTitle, 0, pointsRead(), true},
      {"endlessDeviceRefused", plainFile, "/dev/zero\nPONTOK.DAT\n", shortTitle, 0, notAPlainFile(), true},
      // The title field takes the first 60 columns of the answer: the
      // screen title is 3X, A60, 4X, A10 (the date).
      {"consoleAnswerOfFiftyMegabytes", plainFile, "PONTOK.DAT\n", hugeTitle, 0,
       std::string(60, 'x') + "    2026-12-21\r\n", true},
  };
}

// Date, title, the input file, SZT to HER; the output file KI.DAT when the
// points were read; no printout, leave.
std::string answers(const std::string& title, const char* inputNames, bool outputFile) {
  return "2026-12-21\n" + title + "\nD\n" + inputNames + "1\n2\n" + (outputFile ? "I\nKI.DAT\nN\n" : "") + "I\n";
}

class LongLine : public ScratchTest, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(LongLine, IsReadInBoundedMemory) {
  const LongLineCase& c = GetParam();
  const fs::path job = dir_ / "job";
  const fs::path plain = dir_ / "plain";
  fs::create_directories(job);
  fs::create_directories(plain);
  writeBytes(job / "PONTOK.DAT", c.file());
  writeBytes(plain / "PONTOK.DAT", plainFile());
  const std::vector<RunEnd> ends =
      runAll({{.program = "meridax",
               .directory = job,
               .answers = answers(c.title(), c.inputNames, c.outputFile),
               .memoryLimit = kMemoryLimit},
              {.program = "meridax", .directory = plain, .answers = answers(shortTitle(), "PONTOK.DAT\n", true)}});
  const RunEnd& end = ends[0];
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");
  EXPECT_NE(end.out.find(c.screen), std::string::npos) << "the screen lacks\n" << c.screen;
  if (c.outputFile) {
    // The same points as from the file of short lines.
    ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]);
    EXPECT_EQ(readBytes(job / "KI.DAT"), readBytes(plain / "KI.DAT"));
  } else {
    EXPECT_FALSE(fs::exists(job / "KI.DAT"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongLine, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<LongLineCase>& info) {
                           return std::string(info.param.what);
                         });

// --- koefax: the common-point file ------------------------------------------------

// The degree-0 common-point fixture, its first point (the third line)
// followed by `tail` characters after its 67 columns (1X, A10, 4F14.3).
std::string commonPointsWithLongLine(std::size_t tail) {
  const std::string text = readBytes(koefaxFixture("szt_degree0.txt"));
  std::size_t thirdLine = 0;
  for (int line = 0; line < 2; ++line) thirdLine = text.find("\r\n", thirdLine) + 2;
  const std::size_t thirdLineEnd = text.find("\r\n", thirdLine);
  return text.substr(0, thirdLineEnd) + std::string(tail, 'x') + text.substr(thirdLineEnd);
}

std::string commonPointsWithHugeTail() { return commonPointsWithLongLine(kHugeLine); }

struct KoefaxCase {
  const char* what;
  std::string (*file)();  // PONTOK.DAT
  int status;
  const char* error;      // the error output without its CR LF (UTF-8); null: none
};

void PrintTo(const KoefaxCase& c, std::ostream* os) { *os << c.what; }

class KoefaxLongLine : public ScratchTest, public ::testing::WithParamInterface<KoefaxCase> {};

TEST_P(KoefaxLongLine, IsReadInBoundedMemory) {
  const KoefaxCase& c = GetParam();
  const fs::path job = dir_ / "job";
  const fs::path plain = dir_ / "plain";
  fs::create_directories(job);
  fs::create_directories(plain);
  writeBytes(job / "PONTOK.DAT", c.file());
  fs::copy_file(koefaxFixture("szt_degree0.txt"), plain / "PONTOK.DAT");
  // EOV and SZT from PONTOK.DAT, the documentation doc.txt.
  const std::string answers = "1\nPONTOK.DAT\ndoc.txt\n";
  const std::vector<RunEnd> ends =
      runAll({{.program = "koefax", .directory = job, .answers = answers, .memoryLimit = kMemoryLimit},
              {.program = "koefax", .directory = plain, .answers = answers}});
  const RunEnd& end = ends[0];
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, c.error ? cp(c.error) + "\r\n" : "");
  if (c.status == 0) {
    // The same fit as from the fixture itself.
    ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]);
    EXPECT_EQ(readBytes(job / "EOV_SZT.POL"), readBytes(plain / "EOV_SZT.POL"));
    EXPECT_EQ(readBytes(job / "doc.txt"), readBytes(plain / "doc.txt"));
  } else {
    EXPECT_FALSE(fs::exists(job / "EOV_SZT.POL"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KoefaxLongLine,
    ::testing::Values(KoefaxCase{"commonPointWithFiftyMegabytesAfterItsColumns", commonPointsWithHugeTail, 0, nullptr},
                      // The degree line 1X, I2 reads "xx": bad data in line 1.
                      KoefaxCase{"fiftyMegabytesWithNoLineEnd", noLineEnd, 1, "*** Hibás adat: PONTOK.DAT, 1. sor ***"}),
    [](const ::testing::TestParamInfo<KoefaxCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
