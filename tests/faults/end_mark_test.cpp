// The DOS end-of-file mark (1A) in a point file, through the built
// program: at the very end of the file (empty or blank lines after it at
// most) it ends the file, as on the machines the old files come from; with
// points after it, it is a data error naming its line and the job is
// dropped (exit 3), never a silent end that loses them.  The filter takes
// a trailing mark as the end of its input too.
#include <gtest/gtest.h>

#include <string>

#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

using namespace testing;

// SZT to HER: 1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3.
const std::string kPoints =
    " P1              1000.000      2000.000    100.000\r\n"
    " P2              1500.000      2500.000    100.000\r\n";
const std::string kMorePoints =
    " P3              3000.000      4000.000    100.000\r\n"
    " P4              3500.000      4500.000    100.000\r\n";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Before: the mark in the middle ended the file silently (2 points lost, exit 0).
TEST(EndMark, EndsAFileOnlyAtItsEnd) {
  ScratchDirectory at("EndMark-dialogue");
  const struct {
    const char* what;
    std::string file;
    int status;
    std::string screen;  // UTF-8, without line control
  } cases[] = {
      {"at the end", kPoints + "\x1a", 0, "A beolvasott pontok száma  =    2"},
      {"at the end, empty lines after it", kPoints + "\x1a\r\n\r\n  \r\n", 0, "A beolvasott pontok száma  =    2"},
      {"in the middle", kPoints + "\x1a\r\n" + kMorePoints, 3, "*** Adathiba a diszkről olvasásnál a    3 sorban! ***"},
      {"in the middle, after the line end", kPoints + "\x1a" + kMorePoints, 3,
       "*** Adathiba a diszkről olvasásnál a    3 sorban! ***"},
  };
  for (const auto& c : cases) {
    writeBytes(at.path() / "PONTOK.DAT", c.file);
    // A listing asks for the output file and the printout; a dropped job
    // goes to the leaving question.
    const std::string after = c.status == 0 ? "N\nN\nI\n" : "I\n";
    const RunEnd end = runOne({.program = "meridax", .directory = at.path(),
                               .answers = "2026-12-21\nVege\nD\nPONTOK.DAT\n1\n2\n" + after});
    EXPECT_EQ(end.status, c.status) << c.what << ": " << describeEnd(end);
    EXPECT_EQ(occurrences(end.out, cp(c.screen)), 1u) << c.what;
  }
}

// Before: "no coordinates", exit 1.
TEST(EndMark, EndsTheFiltersInputAtItsEnd) {
  ScratchDirectory at("EndMark-filter");
  const RunEnd alone = runOne({.program = "meridax", .directory = at.path(), .answers = "P 650000 240000\r\n",
                               .arguments = {"--from", "EOV", "--to", "IUG"}});
  ASSERT_EQ(alone.status, 0) << alone.err;
  const RunEnd marked = runOne({.program = "meridax", .directory = at.path(), .answers = "P 650000 240000\r\n\x1a",
                                .arguments = {"--from", "EOV", "--to", "IUG"}});
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.err, "");
  EXPECT_EQ(marked.out, alone.out);
}

}  // namespace
}  // namespace mx
