// The command line of the filter: usage errors end with status 2 before
// any input is read, with a message and the hint to --help on the error
// output and nothing on standard output; --help, --version and --list
// answer on standard output with status 0; a coefficient file in none of
// the places searched names every one of them and ends with status 1.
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

struct UsageCase {
  const char* what;
  std::vector<std::string> args;
  std::string message;  // the first line of the error output
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.what; }

class FilterUsage : public ProgramTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(FilterUsage, EndsWithStatusTwoAndReadsNoInput) {
  const UsageCase& c = GetParam();
  const RunEnd end = runFilter(dir_, c.args, "BUDAPEST 47.5 19.0\n");
  EXPECT_EQ(end.status, 2) << describeEnd(end);
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err, "meridax: " + c.message + "\nTry 'meridax --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FilterUsage,
    ::testing::Values(
        UsageCase{"noTarget", {"--from", "WGS"}, "both --from and --to are needed"},
        UsageCase{"unknownSystem", {"--from", "UTM", "--to", "EOV"},
                  "unknown system 'UTM' (a short name such as EOV, 1..13 or an EPSG code; see --list)"},
        UsageCase{"numberOutOfRange", {"--from", "14", "--to", "EOV"},
                  "unknown system '14' (a short name such as EOV, 1..13 or an EPSG code; see --list)"},
        UsageCase{"etrs89ItselfTwice", {"--from", "etrs89", "--to", "13"}, "--from and --to name the same system"},
        UsageCase{"sameSystem", {"--from", "eov", "--to", "5"}, "--from and --to name the same system"},
        UsageCase{"unknownFormat", {"--from", "WGS", "--to", "EOV", "--format", "xml"},
                  "unknown format 'xml' (text, csv or fixed)"},
        UsageCase{"meridianOfNoZone", {"--from", "EOV", "--to", "GAK", "--meridian", "18"},
                  "the central meridian must be 3, 9, 15, 21 or 27 (Hungary: 15 or 21)"},
        UsageCase{"meridianWithoutGaussKruger", {"--from", "EOV", "--to", "WGS", "--meridian", "21"},
                  "--meridian applies only when one of the systems is GAK"},
        UsageCase{"unknownOption", {"--from", "WGS", "--to", "EOV", "--bogus"}, "unknown option --bogus"},
        UsageCase{"missingValue", {"--from", "WGS", "--to"}, "option --to needs a value"},
        UsageCase{"emptyValue", {"--from=", "--to", "EOV"}, "option --from needs a value"},
        UsageCase{"tooManyDecimals", {"--from", "WGS", "--to", "EOV", "--decimals", "20"},
                  "option --decimals takes a number of decimals 0..12"},
        UsageCase{"valueOfAFlag", {"--from", "WGS", "--to", "EOV", "--strict=yes"}, "option --strict takes no value"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.what); });

class FilterRequests : public ProgramTest {};

TEST_F(FilterRequests, HelpVersionAndListAnswerOnStandardOutput) {
  const RunEnd help = runFilter(dir_, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: meridax --from SYS --to SYS [options] [FILE...]\n", 0), 0u);
  EXPECT_NE(help.out.find("  5  EOV     Y X"), std::string::npos) << "the systems table";
  EXPECT_NE(help.out.find("Example:"), std::string::npos);

  const RunEnd version = runFilter(dir_, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "meridax 4.03\n");

  const RunEnd list = runFilter(dir_, {"--list"});
  EXPECT_EQ(list.status, 0);
  std::vector<std::string> lines;
  for (std::size_t b = 0, e; (e = list.out.find('\n', b)) != std::string::npos; b = e + 1) {
    lines.push_back(list.out.substr(b, e - b));
  }
  ASSERT_EQ(lines.size(), 13u);
  // Number in 3 columns, two blanks, short name in 6 and two blanks, axes in
  // 20 and units in 9 columns with their blanks, then the name.
  EXPECT_EQ(lines[10].substr(0, 43), " 11  WGS     latitude longitude  degrees  W");
  EXPECT_EQ(lines[11].substr(0, 42), " 12  XYZ     X Y Z               metres   ");
  EXPECT_EQ(lines[12].substr(0, 45), " 13  ETRS89  latitude longitude  degrees  ETR");
}

TEST_F(FilterRequests, MissingCoefficientFileNamesEveryPlaceLookedIn) {
  // A copy of the program outside the build tree: its data directory is
  // program/share/meridax here, empty like the variable's directory.
  const fs::path bin = dir_ / "program" / "bin";
  fs::create_directories(bin);
  fs::create_directories(dir_ / "empty");
  fs::copy_file(fs::path(MX_BIN_DIR) / "meridax", bin / "meridax");
  const fs::path home = fs::canonical(dir_);
  RunSetup setup = filterSetup(dir_, {"--from", "WGS", "--to", "EOV"}, "BUDAPEST 47.5 19.0\n");
  setup.programPath = bin / "meridax";
  setup.environment.emplace_back("MERIDAX_COEFFICIENTS", (home / "empty").string());
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err, "meridax: coefficient file EOV_WGS.POL not found; looked in: " + home.string() + " " +
                         (home / "empty").string() + " " + (home / "program" / "share" / "meridax").string() + "\n");

  const RunEnd given = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "--coefficients", "empty"}, "x\n");
  EXPECT_EQ(given.status, 1);
  EXPECT_EQ(given.err, "meridax: coefficient file EOV_WGS.POL not found; looked in: empty\n");
}

TEST_F(FilterRequests, AnInputThatCannotBeOpenedIsRefusedAndTheOthersConverted) {
  writeBytes(dir_ / "a.txt", "BUDAPEST 47-29-51.6255 19-02-27.4872\n");
  const RunEnd end = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "missing.txt", "a.txt"});
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.out, "BUDAPEST 649511.799 239304.155\n");
  EXPECT_EQ(end.err, "meridax: missing.txt: cannot open: No such file or directory\n");
}

}  // namespace
}  // namespace mx
