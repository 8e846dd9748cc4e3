// The filter on several threads, through the built program: a file of
// 20 000 lines (five blocks of 128 KiB and more), with comment lines and
// refused lines spread across the blocks, read from a file, from a pipe,
// among other inputs and with --strict, on 1, 2, 3 and 8 threads and on
// the default number.  Every run writes the same bytes, worked out here
// from the text layout: the lines in input order, each refused line told
// with its number in line order, the same exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr int kLines = 20000;
constexpr int kCommentEvery = 1000;
constexpr int kRefusedEvery = 4999;  // the first in the second block, after some 3 900 lines

// A WGS-84 point and its EOV coordinates (the README's town hall).
const std::string kPoint = " 47-29-51.6255 19-02-27.4872";
const std::string kPointEov = " 649511.799 239304.155";

enum class LineKind { comment, refused, point };

LineKind kindOf(int number) {
  if (number % kRefusedEvery == 0) return LineKind::refused;
  if (number % kCommentEvery == 0) return LineKind::comment;
  return LineKind::point;
}

std::string inputLine(int number) {
  const std::string name = std::string("P").append(std::to_string(number));
  switch (kindOf(number)) {
    case LineKind::comment: return std::string("# part ").append(std::to_string(number / kCommentEvery));
    case LineKind::refused: return name + " foo";
    case LineKind::point: return name + kPoint;
  }
  return {};
}

std::string points() {
  std::string text;
  for (int n = 1; n <= kLines; ++n) text += inputLine(n) + "\n";
  return text;
}

// What one input gives, up to the first refused line with --strict.
struct Expected {
  std::string out;
  std::string err;
  bool stopped = false;
};

void expectInput(Expected& e, const std::string& name, bool strict) {
  for (int n = 1; n <= kLines && !e.stopped; ++n) {
    switch (kindOf(n)) {
      case LineKind::comment: e.out += inputLine(n) + "\n"; break;
      case LineKind::refused:
        e.err += "meridax: " + name + ":" + std::to_string(n) + ": 'foo' is not a number\n";
        e.stopped = strict;
        break;
      case LineKind::point: e.out += std::string("P").append(std::to_string(n)) + kPointEov + "\n"; break;
    }
  }
}

struct ThreadsCase {
  const char* what;
  std::vector<std::string> inputs;  // after the options; "|" reads points.txt through a pipe
  bool strict;
};

void PrintTo(const ThreadsCase& c, std::ostream* os) { *os << c.what; }

using Case = std::tuple<ThreadsCase, const char*>;

class FilterThreads : public ProgramTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FilterThreads, WriteTheBytesOfOneThread) {
  const auto& [c, threads] = GetParam();
  writeBytes(dir_ / "points.txt", points());
  std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
  if (*threads != '\0') args.insert(args.end(), {"--threads", threads});
  if (c.strict) args.emplace_back("--strict");
  Expected e;
  bool piped = false;
  for (const std::string& input : c.inputs) {
    piped = piped || input == "|";
    if (input != "|") args.push_back(input);
    if (e.stopped) continue;
    if (input == "missing.txt") {
      e.err += "meridax: missing.txt: cannot open: No such file or directory\n";
      e.stopped = c.strict;
    } else {
      expectInput(e, input == "|" ? "(standard input)" : input, c.strict);
    }
  }
  RunSetup setup = filterSetup(dir_, args);
  if (piped) {
    std::string command = "cat points.txt | '" + std::string(MX_BIN_DIR) + "/meridax'";
    for (const std::string& a : args) command += " '" + a + "'";
    setup.programPath = "/bin/sh";
    setup.arguments = {"-c", command};
  }
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_TRUE(end.out == e.out) << "the output differs: " << end.out.size() << " bytes for " << e.out.size();
  EXPECT_EQ(end.err, e.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterThreads,
    ::testing::Combine(::testing::Values(ThreadsCase{"file", {"points.txt"}, false},
                                         ThreadsCase{"fileStrict", {"points.txt"}, true},
                                         ThreadsCase{"pipe", {"|"}, false}, ThreadsCase{"pipeStrict", {"|"}, true},
                                         ThreadsCase{"filesAndAMissingOne", {"points.txt", "missing.txt", "points.txt"},
                                                     false},
                                         ThreadsCase{"missingOneStrict", {"missing.txt", "points.txt"}, true}),
                       ::testing::Values("1", "2", "3", "8", "")),
    [](const ::testing::TestParamInfo<Case>& info) {
      const char* threads = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).what) + "_" + (*threads ? threads : "default") + "Threads";
    });

// Both streams into one file, as on a terminal or with 2>&1: each note
// stands between the lines around it, on one thread and on several.
// (Into different files a block's notes go out in one write.)
class FilterStreamsInOneFile : public ProgramTest {};

TEST_F(FilterStreamsInOneFile, KeepEachNoteBetweenTheLinesAroundIt) {
  writeBytes(dir_ / "points.txt", points());
  std::string expected;
  for (int n = 1; n <= kLines; ++n) {
    switch (kindOf(n)) {
      case LineKind::comment: expected += inputLine(n) + "\n"; break;
      case LineKind::refused:
        expected += "meridax: points.txt:" + std::to_string(n) + ": 'foo' is not a number\n";
        break;
      case LineKind::point: expected += std::string("P").append(std::to_string(n)) + kPointEov + "\n"; break;
    }
  }
  for (const char* threads : {"1", "3", "8"}) {
    RunSetup setup = filterSetup(dir_, {});
    setup.programPath = "/bin/sh";
    setup.arguments = {"-c", "'" + std::string(MX_BIN_DIR) + "/meridax' --from WGS --to EOV --threads " + threads +
                                 " points.txt > both.txt 2>&1"};
    const RunEnd end = runOne(setup);
    EXPECT_EQ(end.status, 1) << describeEnd(end);
    EXPECT_TRUE(readBytes(dir_ / "both.txt") == expected) << threads << " threads";
  }
}

}  // namespace
}  // namespace mx
