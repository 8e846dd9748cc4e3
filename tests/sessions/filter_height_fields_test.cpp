// The height field of a line: a field after the coordinates that begins
// like a number but is none refuses the line (before, the height was left
// out without a word: EOV -> XYZ computed at h = 0); a route without a
// height model tells once that it passes heights on; and seconds that
// single precision rounds to 60 are accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

const std::string kStdin = "meridax: (standard input):";

class FilterHeightFields : public ProgramTest {};

TEST_F(FilterHeightFields, AHeightThatIsNoNumberRefusesItsLine) {
  struct Case {
    std::string to;
    std::string height;
  };
  const std::vector<Case> cases{
      {"XYZ", "1.5e2"}, {"XYZ", "150.0m"}, {"XYZ", "nan"}, {"HKR", "-inf"}, {"ETRS89", "1,5,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const std::string line = "P 650000 240000 " + c.height + "\n";
    const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", c.to}, "Q 650000 240000\n" + line);
    EXPECT_EQ(end.status, 1);
    // Q goes into XYZ at a height of 0, an EOMA height taken as ellipsoidal.
    const std::string told =
        c.to == "XYZ" ? heightsPassedOn("EOV", "XYZ", "EOMA normal heights", "ellipsoidal heights") : "";
    EXPECT_EQ(end.err, kStdin + "2: the height '" + c.height + "' is not a number\n" + told);
    EXPECT_EQ(end.out.find("P "), std::string::npos) << end.out;
  }
  // Words after the coordinates are the rest, and no height.
  const RunEnd words = runFilter(dir_, {"--from", "EOV", "--to", "HKR"}, "P 650000 240000 town hall\n");
  EXPECT_EQ(words.status, 0) << words.err;
  EXPECT_EQ(words.err, "");
  EXPECT_NE(words.out.find(" town hall\n"), std::string::npos) << words.out;
}

TEST_F(FilterHeightFields, SecondsRoundedUpToSixtyAreTheNextMinute) {
  const RunEnd rounded = runFilter(dir_, {"--from", "WGS", "--to", "EOV"}, "P 47-29-59.9999999 19-02-27.4872\n");
  const RunEnd next = runFilter(dir_, {"--from", "WGS", "--to", "EOV"}, "P 47-30-00 19-02-27.4872\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(rounded.status, 0) << rounded.err;
  EXPECT_EQ(rounded.out, next.out);
  const RunEnd sixty = runFilter(dir_, {"--from", "WGS", "--to", "EOV"}, "P 47-29-60 19-02-27.4872\n");
  EXPECT_EQ(sixty.status, 1);
  EXPECT_EQ(sixty.err, kStdin + "1: '47-29-60' has minutes or seconds of 60 or more\n");
}

// Told once after the lines, whatever the threads, and only when a line
// had a height the route passes on.
TEST_F(FilterHeightFields, HeightsPassedOnAreToldOnce) {
  std::string lines;
  for (int i = 0; i < 9000; ++i) lines += "P" + std::to_string(i) + " 650000 240000 100\n";
  const std::string told = heightsPassedOn("EOV", "WGS", "EOMA normal heights", "ellipsoidal heights");
  for (const char* threads : {"1", "3"}) {
    const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", "WGS", "--threads", threads}, lines);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, told);
  }
  const RunEnd bare = runFilter(dir_, {"--from", "EOV", "--to", "WGS"}, "P 650000 240000\n");
  EXPECT_EQ(bare.err, "");
  const RunEnd sameKind = runFilter(dir_, {"--from", "EOV", "--to", "HKR"}, "P 650000 240000 100\n");
  EXPECT_EQ(sameKind.err, "");
  const RunEnd throughGrid = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89"}, "P 650000 240000 100\n");
  EXPECT_EQ(throughGrid.err, "");
}

}  // namespace
}  // namespace mx
