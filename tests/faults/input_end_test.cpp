// The console input ending at every prompt of both programs: a complete
// session that passes every kind of question (refused answers, waits for
// Enter, file names, the printer, a second job) is cut after each of its
// lines.  Every cut ends the run with the end-of-input message and exit
// status 2, within the time limit; the screen up to the cut is the complete
// session's screen up to there, and no file is left half made: an output
// file is there whole or not at all, a coefficient file that the operator
// was asked about keeps its old contents, and a printout the run had not
// finished is not printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The link of EOV with Gauss-Krüger as a shift, for the Gauss-Krüger source
// of the meridax session.
const std::string kShiftLink = coefficientFile(Record{2, 650000.0, 200000.0, {5224000.0, 1.0}, {147700.0, 0.0}},
                                               Record{2, -147700.0, 5224000.0, {200000.0, 1.0}, {-650000.0, 0.0}});

// Ten geocentric points, X, Y and Z, for a job of two screen pages.
std::vector<std::string> geocentricAnswers() {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) {
    if (i == 3) lines.push_back("1.2.3");  // a format error, and the prompt again
    lines.push_back(std::to_string(4081907 + 1000 * i) + ".654");
    lines.push_back(std::to_string(1410103 + 700 * i) + ".210");
    lines.push_back(std::to_string(4690120 - 500 * i) + ".456");
  }
  return lines;
}

std::vector<std::string> meridaxSession() {
  // Job 1: keyboard, a count that is not a number, automatic numbers with a
  // start number that is not one, a system out of range, the same system
  // twice, XYZ to WGS with a format error, the page wait, a blank output
  // name, the output file, a page length that is not a number, the printer.
  std::vector<std::string> lines = {"2026-12-21", "Elso feladat", "B", "x", "10", "I", "abc", "100",
                                    "13",         "12",           "12", "12", "11"};
  for (const std::string& line : geocentricAnswers()) lines.push_back(line);
  for (const char* line : {"", "I", "   ", "I", "KI.DAT", "I", "x", "0", "N"}) lines.push_back(line);
  // Job 2: a file, after a blank name and a missing file; Gauss-Krüger to
  // EOV: two area warnings, a central meridian that is not a number, then
  // 9 with its warning, a zone warning; no output file, no printout; a
  // leaving answer that is not offered, then I.
  for (const char* line : {"Masodik feladat", "D", "   ", "nincs.dat", "GK.DAT", "9", "5", "", "", "x", "9", "", "",
                           "N", "N", "x", "I"}) {
    lines.push_back(line);
  }
  return lines;
}

void prepareMeridax(const fs::path& dir) {
  writeBytes(dir / "EOV_GAK.POL", kShiftLink);
  writeBytes(dir / "GK.DAT",
             " K1          2600000.000  5200000.000    100.000\r\n"
             " K2          4500123.456  5250000.000     50.000\r\n");
  fs::create_directories(dir / "bin");
  writeBytes(dir / "bin" / "lp", "#!/bin/sh\ncat > /dev/null\n");
  fs::permissions(dir / "bin" / "lp", fs::perms::owner_all);
}

const std::string kOlderCoefficients = "older coefficients";

void prepareKoefax(const fs::path& dir) {
  fs::copy_file(koefaxFixture("szt_degree0.txt"), dir / "pts.txt");
  writeBytes(dir / "EOV_SZT.POL", kOlderCoefficients);
}

// The documentation on the printer: the spooler keeps what it is given.
void prepareKoefaxPrinting(const fs::path& dir) {
  prepareKoefax(dir);
  fs::create_directories(dir / "bin");
  writeBytes(dir / "bin" / "lp", "#!/bin/sh\ncat > printed.out\n");
  fs::permissions(dir / "bin" / "lp", fs::perms::owner_all);
}

struct Session {
  const char* what;
  const char* program;
  std::function<void(const fs::path&)> prepare;
  std::vector<std::string> lines;
  std::vector<std::string> wholeOrAbsent;  // files a cut may leave only as the complete session leaves them
  std::vector<std::string> untouched;      // files no cut may change
  int completeStatus = 0;                  // of the session that is not cut
};

void PrintTo(const Session& s, std::ostream* os) { *os << s.what; }

std::vector<Session> sessions() {
  return {
      {"meridaxTwoJobs", "meridax", prepareMeridax, meridaxSession(), {"KI.DAT"}, {"GK.DAT", "EOV_GAK.POL"}},
      // Refused pair answers, a blank input name, a missing file, the
      // documentation refused blank, as the input file and as the
      // coefficient file; the older coefficient file replaced after I.
      {"koefaxReplacing",
       "koefax",
       prepareKoefax,
       {"0", "x", "1", "   ", "nincs.txt", "pts.txt", "   ", "pts.txt", "EOV_SZT.POL", "doc.txt", "I"},
       {},
       {"pts.txt", "EOV_SZT.POL"}},
      // The older file kept: N, then the wait for Enter; koefax wrote nothing: status 3.
      {"koefaxKeeping", "koefax", prepareKoefax, {"1", "pts.txt", "doc.txt", "N", ""}, {}, {"pts.txt", "EOV_SZT.POL"}, 3},
      // The documentation on the printer: a cut run prints nothing of it.
      {"koefaxPrinting",
       "koefax",
       prepareKoefaxPrinting,
       {"1", "pts.txt", "PRN", "N", ""},
       {},
       {"pts.txt", "EOV_SZT.POL", "printed.out"},
       3},
  };
}

std::string joined(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += lines[i] + "\n";
  return text;
}

class InputEnd : public ProgramTest, public ::testing::WithParamInterface<Session> {
 protected:
  RunSetup setup(const Session& s, const fs::path& dir, std::size_t lines) const {
    fs::create_directories(dir);
    s.prepare(dir);
    return {.program = s.program,
            .directory = dir,
            .answers = joined(s.lines, lines),
            .path = (dir / "bin").string() + ":/usr/bin:/bin"};
  }
};

TEST_P(InputEnd, AtEveryPromptEndsTheRunWithStatus2AndNoHalfFile) {
  const Session& s = GetParam();
  const fs::path whole = dir_ / "whole";
  const RunEnd complete = runOne(setup(s, whole, s.lines.size()));
  ASSERT_EQ(complete.status, s.completeStatus) << describeEnd(complete) << "\n" << complete.err;

  std::vector<RunSetup> cuts;
  for (std::size_t n = 0; n < s.lines.size(); ++n) cuts.push_back(setup(s, dir_ / ("cut" + std::to_string(n)), n));
  const std::vector<RunEnd> ends = runAll(cuts);

  const fs::path fresh = dir_ / "fresh";
  fs::create_directories(fresh);
  s.prepare(fresh);
  const std::string inputEnded = cp("*** A billentyűzet bemenete véget ért: a program leáll. ***") + "\r\n";
  for (std::size_t n = 0; n < ends.size(); ++n) {
    SCOPED_TRACE("input cut after " + std::to_string(n) + " lines");
    const RunEnd& end = ends[n];
    EXPECT_EQ(end.status, 2) << describeEnd(end);
    EXPECT_EQ(end.err, inputEnded);
    EXPECT_BYTES(complete.out.substr(0, end.out.size()), end.out) << "the screen is not the complete session's";
    for (const std::string& name : s.wholeOrAbsent) {
      if (fs::exists(cuts[n].directory / name)) {
        EXPECT_EQ(readBytes(cuts[n].directory / name), readBytes(whole / name)) << name;
      }
    }
    for (const std::string& name : s.untouched) {
      EXPECT_EQ(readBytes(cuts[n].directory / name), readBytes(fresh / name)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, InputEnd, ::testing::ValuesIn(sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
