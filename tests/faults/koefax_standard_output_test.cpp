// koefax's standard output, through the built program:
// - the summary stays one line whatever the names hold: they are quoted,
//   a line end in a name written as \x0a, so a name cannot forge a line
//   or a field (before, --doc $'a\nfajl=EVIL.POL b.doc' split it in two);
// - "-" is the standard output for every text output (--doc, --report,
//   --residuals, --plot), one of them at most, never a file named "-"
//   (before, --doc - and --residuals - made one); no input may be "-";
// - a standard output that takes nothing (/dev/full) ends the run with 1,
//   the summary as well as the report (before, 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "fault_run.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kPoints = "common_eov_szt.txt";

class KoefaxStandardOutput : public ScratchTest {
 protected:
  void SetUp() override { fs::copy_file(examplesDir() / kPoints, dir_ / kPoints); }
  RunEnd koefax(std::vector<std::string> arguments, fs::path standardOutput = {}) {
    std::vector<std::string> all{"--pair", "1", kPoints};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runOne({.program = "koefax", .directory = dir_, .standardOutput = std::move(standardOutput),
                   .arguments = std::move(all)});
  }
  std::string file(const std::string& name) const { return readBytes(dir_ / name); }
};

TEST_F(KoefaxStandardOutput, SummaryIsOneLineWithItsNamesQuoted) {
  const std::string name = "a\nfajl=EVIL.POL b\"c\\.doc";
  const RunEnd end = koefax({"--doc", name});
  ASSERT_EQ(end.status, 0) << describeEnd(end) << end.err;
  EXPECT_EQ(std::count(end.out.begin(), end.out.end(), '\n'), 1) << end.out;
  EXPECT_NE(end.out.find(" fajl=\"EOV_SZT.POL\" dok=\"a\\x0afajl=EVIL.POL b\\\"c\\\\.doc\"\n"), std::string::npos)
      << end.out;
  EXPECT_TRUE(fs::exists(dir_ / name)) << "the documentation under the name as given";
}

TEST_F(KoefaxStandardOutput, DashIsTheStandardOutputForEveryTextOutput) {
  ASSERT_EQ(koefax({"--doc", "d.doc", "--residuals", "r.csv", "--plot", "p.svg", "--report", "rep.txt"}).status, 0);
  const std::string summary = koefax({"--doc", "d.doc"}).out;
  const struct {
    std::vector<std::string> arguments;
    std::string out;  // the standard output: the file's bytes and the summary, in their order
  } cases[] = {
      {{"--doc", "-"}, file("d.doc") + summary.substr(0, summary.find(" dok=")) + " dok=\"-\"\n"},
      {{"--doc", "d.doc", "--residuals", "-"}, summary + file("r.csv")},
      {{"--doc", "d.doc", "--plot", "-"}, summary + file("p.svg")},
      {{"--doc", "d.doc", "--report", "-"}, summary + file("rep.txt")},
  };
  for (const auto& c : cases) {
    const RunEnd end = koefax(c.arguments);
    EXPECT_EQ(end.status, 0) << c.arguments[c.arguments.size() - 2] << ": " << describeEnd(end) << end.err;
    EXPECT_TRUE(end.out == c.out) << c.arguments[c.arguments.size() - 2] << ": standard output differs";
    EXPECT_FALSE(fs::exists(dir_ / "-")) << c.arguments[c.arguments.size() - 2] << ": a file named -";
  }
}

TEST_F(KoefaxStandardOutput, DashIsRefusedWhereItCannotBeOne) {
  const std::vector<std::string> refused[] = {
      {"--doc", "-", "--report", "-"},
      {"--residuals", "-", "--plot", "-"},
      {"--doc", "d.doc", "--check", "-"},
  };
  for (const auto& arguments : refused) {
    const RunEnd end = koefax(arguments);
    EXPECT_EQ(end.status, 2) << arguments[0] << " " << arguments[2] << ": " << describeEnd(end);
    EXPECT_FALSE(fs::exists(dir_ / "-"));
  }
  const RunEnd input = runOne({.program = "koefax", .directory = dir_, .arguments = {"--pair", "1", "-", "--doc", "d"}});
  EXPECT_EQ(input.status, 2) << describeEnd(input);
}

TEST_F(KoefaxStandardOutput, AFullStandardOutputEndsTheRunWithOne) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--doc", "d.doc"}, std::vector<std::string>{"--doc", "d.doc", "--report", "-"}}) {
    const RunEnd end = koefax(arguments, "/dev/full");
    EXPECT_EQ(end.status, 1) << arguments.size() << ": " << describeEnd(end);
    EXPECT_NE(end.err.find("***"), std::string::npos) << end.err;
  }
}

}  // namespace
}  // namespace mx
