// The inputs of the filter that would end the run wrongly, through the
// built program: the standard output appended to one of the inputs (a run
// that would read its own output without end) is refused before anything
// is read, as a usage error; an input that cannot be read (a directory) is
// named and passed over as one that cannot be opened, the inputs after it
// converted, exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// WGS-84 points and their EOV lines (the README's town hall, the
// dialogue's DEBRECEN).
const std::string kBudapest = "BUDAPEST 47-29-51.6255 19-02-27.4872\n";
const std::string kBudapestEov = "BUDAPEST 649511.799 239304.155\n";
const std::string kDebrecen = "DEBRECEN 47-31-53.1118 21-37-38.1995\n";
const std::string kDebrecenEov = "DEBRECEN 844214.560 246258.934\n";

const std::string kOwnOutput = " is the standard output too: the run would read its own output without end";

struct AppendCase {
  const char* what;
  std::vector<std::string> files;  // after --from WGS --to EOV
  const char* output;              // appended to; answers.txt is the standard input
  int status;
  std::string err;
  std::string outputAfter;         // the bytes of `output` after the run
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.what; }

class FilterOwnOutput : public ProgramTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(FilterOwnOutput, IsRefusedBeforeAnythingIsRead) {
  const AppendCase& c = GetParam();
  writeBytes(dir_ / "f.txt", kBudapest);
  writeBytes(dir_ / "g.txt", kDebrecen);
  std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
  args.insert(args.end(), c.files.begin(), c.files.end());
  RunSetup setup = filterSetup(dir_, args, kBudapest);
  setup.standardOutput = c.output;
  setup.appendToStandardOutput = true;
  // A run that reads its own output stops at the limit instead of filling the disk.
  setup.fileSizeLimit = 1 << 20;
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, c.err);
  EXPECT_EQ(readBytes(dir_ / c.output), c.outputAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterOwnOutput,
    ::testing::Values(
        AppendCase{"aFileAppendedToItself", {"f.txt"}, "f.txt", 2,
                   "meridax: f.txt" + kOwnOutput + "\nTry 'meridax --help'.\n", kBudapest},
        AppendCase{"theSecondFileAppendedTo", {"g.txt", "f.txt"}, "f.txt", 2,
                   "meridax: f.txt" + kOwnOutput + "\nTry 'meridax --help'.\n", kBudapest},
        AppendCase{"theStandardInputAppendedTo", {}, "answers.txt", 2,
                   "meridax: the standard input" + kOwnOutput + "\nTry 'meridax --help'.\n", kBudapest},
        AppendCase{"anotherFileAppendedTo", {"f.txt"}, "g.txt", 0, "", kDebrecen + kBudapestEov}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.what); });

struct UnreadableCase {
  const char* what;
  std::vector<std::string> options;
  std::string out;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

class FilterUnreadableInput : public ProgramTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(FilterUnreadableInput, IsNamedAndPassedOver) {
  const UnreadableCase& c = GetParam();
  writeBytes(dir_ / "ok.txt", kBudapest);
  writeBytes(dir_ / "ok2.txt", kDebrecen);
  fs::create_directories(dir_ / "folder");
  std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  for (const char* file : {"ok.txt", "folder", "ok2.txt"}) args.emplace_back(file);
  const RunEnd end = runFilter(dir_, args);
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_EQ(end.out, c.out);
  EXPECT_EQ(end.err, "meridax: folder: cannot read: Is a directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterUnreadableInput,
    ::testing::Values(UnreadableCase{"theNextInputConverted", {}, kBudapestEov + kDebrecenEov},
                      UnreadableCase{"strictStopsThere", {"--strict"}, kBudapestEov}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
