// Point names that are numbers, or no name at all: the filter counts the
// numbers of a line, and where one more than the coordinates could be a
// name or a height, the dialogue's point-file columns decide, or the line
// is refused naming both readings; --name-column and --no-names settle it.
//
// The same point written named by a word, by a number and without a name
// must give the same numbers, and every point file the filter writes in
// the dialogue's layout, with any name, must read back as the same points
// as the forced reading gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

const std::string kStdin = "meridax: (standard input):";

// The blank-separated fields of the output.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  while ((p = line.find_first_not_of(" \t\r\n", p)) != std::string::npos) {
    const std::size_t e = line.find_first_of(" \t\r\n", p);
    fields.push_back(line.substr(p, e - p));
    p = e;
  }
  return fields;
}

class FilterPointNames : public ProgramTest {};

// HKR -> EOV: the point of the issue, named by a word, a number, and not
// at all; the coordinates written are the same in every form.
TEST_F(FilterPointNames, NumberedAndUnnamedPointsConvertAsNamedOnes) {
  const RunEnd named = runFilter(dir_, {"--from", "HKR", "--to", "EOV"}, "P 489.90 -38961.68 152.30\n");
  ASSERT_EQ(named.status, 0) << named.err;
  const std::vector<std::string> want = fieldsOf(named.out);
  ASSERT_EQ(want.size(), 4u) << named.out;

  struct Form {
    std::string line;
    std::vector<std::string> args;
    std::string name;  // empty: none
  };
  const std::vector<Form> forms{
      {"1001   489.90  -38961.68  152.30\n", {}, "1001"},
      {"1001 489.90 -38961.68 152.30 shed roof\n", {}, "1001"},
      {"489.90 -38961.68\n", {}, ""},
      {"1001 489.90 -38961.68\n", {"--name-column"}, "1001"},
      {"489.90 -38961.68 152.30\n", {"--no-names"}, ""},
      // The dialogue's point-file columns: a number in the name columns.
      {" 1001             489.900    -38961.680\n", {}, "1001"},
      // No name: blank name columns, Y X H in their columns.
      {"                  489.900    -38961.680    152.300\n", {}, ""},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.line);
    std::vector<std::string> args{"--from", "HKR", "--to", "EOV"};
    args.insert(args.end(), f.args.begin(), f.args.end());
    const RunEnd end = runFilter(dir_, args, f.line);
    ASSERT_EQ(end.status, 0) << end.err;
    const std::vector<std::string> got = fieldsOf(end.out);
    const std::size_t first = f.name.empty() ? 0 : 1;
    ASSERT_GE(got.size(), first + 2) << end.out;
    if (!f.name.empty()) {
      EXPECT_EQ(got[0], f.name);
    }
    EXPECT_EQ(got[first], want[1]);
    EXPECT_EQ(got[first + 1], want[2]);
  }
}

// One more number than the coordinates, in no point-file columns: both
// readings named, and the options that settle it.
TEST_F(FilterPointNames, UndecidedLinesAreRefusedNamingBothReadings) {
  struct Case {
    std::string system;
    std::string line;
    std::string pair;
  };
  const std::vector<Case> cases{
      {"HKR", "1001 489.90 -38961.68\n", "Y X"},
      {"EOV", "650000 240000 100\n", "Y X"},
      {"WGS", "47.5 19.0 150\n", "LATITUDE LONGITUDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RunEnd end = runFilter(dir_, {"--from", c.system, "--to", c.system == "EOV" ? "HKR" : "EOV"}, c.line);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, kStdin + "1: the numbers may be NAME " + c.pair + " or " + c.pair +
                           " HEIGHT: --name-column reads the first as the name, --no-names as a coordinate\n");
  }
}

// Every system's point file, written by the filter with a numeric name, a
// word and no name, reads back by counting as the forced reading reads it.
TEST_F(FilterPointNames, EveryFixedOutputReadsBackAsWritten) {
  const std::vector<std::string> systems{"SZT", "HER", "HKR", "HDR", "KST", "BES",
                                         "IUG", "GAK", "KRA", "WGS", "XYZ", "ETRS89"};
  const std::string input = "1001 649511.862 239304.133 152.300\nSZEGED 734859.904 101570.497 123.400\n";
  const std::string unnamed = "586990.807 81153.174 196.200 x\n";
  for (const std::string& s : systems) {
    SCOPED_TRACE(s);
    const RunEnd named = runFilter(dir_, {"--from", "EOV", "--to", s, "--format", "fixed"}, input);
    ASSERT_EQ(named.status, 0) << named.err;
    const RunEnd bare = runFilter(dir_, {"--from", "EOV", "--to", s, "--format", "fixed", "--no-names"}, unnamed);
    ASSERT_EQ(bare.status, 0) << bare.err;
    const std::vector<std::string> back{"--from", s, "--to", "EOV", "--format", "fixed"};
    std::vector<std::string> forcedNamed = back;
    forcedNamed.push_back("--name-column");
    std::vector<std::string> forcedBare = back;
    forcedBare.push_back("--no-names");
    const RunEnd counted = runFilter(dir_, back, named.out);
    const RunEnd forced = runFilter(dir_, forcedNamed, named.out);
    EXPECT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.out, forced.out);
    EXPECT_NE(counted.out.find(" 1001 "), std::string::npos) << counted.out;
    const RunEnd countedBare = runFilter(dir_, back, bare.out);
    const RunEnd forcedBareEnd = runFilter(dir_, forcedBare, bare.out);
    EXPECT_EQ(countedBare.status, 0) << countedBare.err;
    EXPECT_EQ(countedBare.out, forcedBareEnd.out);
  }
}

// EOV -> HKR -> EOV of numbered, unnamed and named lines gives the EOV
// numbers back to the last digit written.
TEST_F(FilterPointNames, RoundTripKeepsEveryDigit) {
  const std::string named = "1001 649511.862 239304.133 152.300\nBUDAPEST 649511.862 239304.133 152.300\n";
  const std::string bare = "649511.862 239304.133\n";
  const RunEnd there = runFilter(dir_, {"--from", "EOV", "--to", "HKR", "--name-column"}, named);
  ASSERT_EQ(there.status, 0) << there.err;
  const RunEnd bareThere = runFilter(dir_, {"--from", "EOV", "--to", "HKR"}, bare);
  ASSERT_EQ(bareThere.status, 0) << bareThere.err;
  const std::string input = named + bare;
  const RunEnd back = runFilter(dir_, {"--from", "HKR", "--to", "EOV"}, there.out + bareThere.out);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, input);
}

// A UTF-8 byte-order mark before the first line is no part of its first
// field: named, numbered and unnamed points read as without it, and the
// text form keeps the mark where it was.
TEST_F(FilterPointNames, AByteOrderMarkIsPassedOver) {
  const std::string mark = "\xEF\xBB\xBF";
  for (const std::string line : {"P 489.90 -38961.68 152.30\n", "1001 489.90 -38961.68 152.30\n",
                                 "489.90 -38961.68\n"}) {
    SCOPED_TRACE(line);
    const RunEnd plain = runFilter(dir_, {"--from", "HKR", "--to", "EOV"}, line);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const RunEnd marked = runFilter(dir_, {"--from", "HKR", "--to", "EOV"}, mark + line);
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, mark + plain.out);
    const RunEnd csv = runFilter(dir_, {"--from", "HKR", "--to", "EOV", "--format", "csv"}, mark + line);
    EXPECT_EQ(csv.out, runFilter(dir_, {"--from", "HKR", "--to", "EOV", "--format", "csv"}, line).out);
  }
}

}  // namespace
}  // namespace mx
