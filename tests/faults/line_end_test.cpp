// The line ends of the files the programs read, through the built
// programs: CR LF, LF alone, CR alone, all three mixed, a last line without
// an end, and a CR LF or a CR that falls on the last byte of a 64 KiB block
// of the file.  Each file of the same lines reads every line: meridax's
// point file gives the output file, koefax's common-point file the
// coefficient and documentation files, byte for byte, that the CR LF file
// gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// A block of the file as one read takes it.
constexpr std::size_t kBlock = 1 << 16;
// The line padded to reach the block's edge: a point in both files.
constexpr std::size_t kPaddedLine = 2;

struct LineEnds {
  const char* what;
  std::vector<std::string> ends;  // line i ends with ends[i % size]
  const char* last;               // the end of the last line
  bool onTheBlockEdge = false;    // the end of line kPaddedLine starts on the last byte of a block
};

void PrintTo(const LineEnds& e, std::ostream* os) { *os << e.what; }

std::string withEnds(const std::vector<std::string>& lines, const LineEnds& e) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // Blanks in the columns the layouts skip.
    if (e.onTheBlockEdge && i == kPaddedLine) text += std::string(kBlock - 1 - text.size(), ' ');
    text += i + 1 == lines.size() ? std::string(e.last) : e.ends[i % e.ends.size()];
  }
  return text;
}

const LineEnds kCrLf{"crLf", {"\r\n"}, "\r\n"};

struct Program {
  const char* what;
  const char* program;
  std::vector<std::string> lines;  // the input file's lines
  const char* answers;             // the input file is PONTOK.DAT
  std::string screen;              // how the screen tells that every line was read; empty: not looked for
  std::vector<std::string> made;   // the files compared with those of the CR LF file
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.what; }

// Eight SZT points in the plane layout 1X, A10, 2X, F12.3, 2X, F12.3, 2X,
// F9.3.
std::vector<std::string> sztPoints() {
  std::vector<std::string> lines;
  char line[80];
  for (int i = 1; i <= 8; ++i) {
    std::snprintf(line, sizeof line, " V%-9d  %12.3f  %12.3f  %9.3f", i, 1000.0 * i, -700.0 * i, 10.0 * i);
    lines.push_back(line);
  }
  return lines;
}

// The lines of the degree-0 common-point fixture: the two header lines and
// four points.
std::vector<std::string> commonPoints() {
  std::vector<std::string> lines;
  const std::string text = readBytes(koefaxFixture("szt_degree0.txt"));
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

const Program kMeridax{"meridax", "meridax", sztPoints(),
                       // SZT to HER, the output file KI.DAT, no printout, leave.
                       "2026-12-21\nSorvegek\nD\nPONTOK.DAT\n1\n2\nI\nKI.DAT\nN\nI\n",
                       "\r\n" + cp("       A beolvasott pontok száma  =    8") + "\r\n", {"KI.DAT"}};
const Program kKoefax{"koefax", "koefax", commonPoints(), "1\nPONTOK.DAT\ndoc.txt\n", "",
                      {"EOV_SZT.POL", "doc.txt"}};

using LineEndCase = std::tuple<Program, LineEnds>;

class LineEnd : public ScratchTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnd, EveryLineIsRead) {
  const auto& [p, e] = GetParam();
  ASSERT_GT(p.lines.size(), kPaddedLine);
  const fs::path job = dir_ / "job";
  const fs::path crlf = dir_ / "crlf";
  fs::create_directories(job);
  fs::create_directories(crlf);
  writeBytes(job / "PONTOK.DAT", withEnds(p.lines, e));
  writeBytes(crlf / "PONTOK.DAT", withEnds(p.lines, kCrLf));
  if (e.onTheBlockEdge) {
    ASSERT_GT(readBytes(job / "PONTOK.DAT").size(), kBlock);
  }
  const std::vector<RunEnd> ends = runAll({{.program = p.program, .directory = job, .answers = p.answers},
                                           {.program = p.program, .directory = crlf, .answers = p.answers}});
  ASSERT_EQ(ends[0].status, 0) << describeEnd(ends[0]) << "\n" << ends[0].err;
  ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]) << "\n" << ends[1].err;
  if (!p.screen.empty()) {
    EXPECT_NE(ends[0].out.find(p.screen), std::string::npos) << "not every point read";
  }
  for (const std::string& name : p.made) {
    const std::string reference = readBytes(crlf / name);
    ASSERT_FALSE(reference.empty()) << name;
    EXPECT_EQ(readBytes(job / name), reference) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnd,
    ::testing::Combine(::testing::Values(kMeridax, kKoefax),
                       ::testing::Values(kCrLf, LineEnds{"lfOnly", {"\n"}, "\n"}, LineEnds{"crOnly", {"\r"}, "\r"},
                                         LineEnds{"mixed", {"\r\n", "\r", "\n"}, "\r"},
                                         LineEnds{"lastLineWithoutEnd", {"\r\n"}, ""},
                                         LineEnds{"crOnlyLastLineWithoutEnd", {"\r"}, ""},
                                         LineEnds{"crLfAcrossTheBlockEdge", {"\r\n"}, "\r\n", true},
                                         LineEnds{"crOnTheBlockEdge", {"\r"}, "\r", true})),
    [](const ::testing::TestParamInfo<LineEndCase>& info) {
      return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

}  // namespace
}  // namespace mx
