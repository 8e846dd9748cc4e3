// Each input's own header chooses its columns: before, the first input's
// header set the columns of every input, so a second file with its
// columns in another order was read by the first's and every point was
// refused or swapped.  A header fault of a later input refuses that input
// by its name and the run goes on; the first input's is the run's usage
// error, before any line.  --format csv writes one table, headed once: an
// input of other columns cannot join it and is refused.  A first line of
// words that names no coordinate column is such a header too, not a
// point to be refused.  The point is the README's town hall: WGS
// 47-29-51.6255 19-02-27.4872 is EOV 649511.799 239304.155.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "file_bytes.hpp"
#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterCsvInputs : public ProgramTest {};

const std::string kLat = "47-29-51.6255";
const std::string kLon = "19-02-27.4872";
const std::string kEovY = "649511.799";
const std::string kEovX = "239304.155";
const std::string kTryHelp = "Try 'meridax --help'.\n";

const std::vector<std::pair<std::string, std::string>> kFiles{
    {"fid.csv", "fid,lat,lon\n1," + kLat + "," + kLon + "\n"},
    {"fid2.csv", "fid,lat,lon\n2," + kLat + "," + kLon + "\n"},
    {"lonfirst.csv", "lon,id,lat\n" + kLon + ",7," + kLat + "\n"},
    {"twice.csv", "id,lat,lat\n1," + kLat + "," + kLat + "\n"},
    {"words.csv", "fid,foo,bar\n1,2,3\n"},
    {"points.txt", "P1 " + kLat + " " + kLon + "\n"},
    {"own.csv", "name,lat,lon,rest\nA," + kLat + "," + kLon + ",x\n"},
};

const std::string kFidOut = "fid,eov_easting,eov_northing\n1," + kEovY + "," + kEovX + "\n";
const std::string kLonFirstOut = "eov_northing,id,eov_easting\n" + kEovX + ",7," + kEovY + "\n";
const std::string kTwice = "twice.csv:1: the header names the column 'lat' twice";
const std::string kWords =
    "words.csv:1: the header 'fid,foo,bar' names no coordinate column: --columns chooses them, by name or number from 1";

TEST_F(FilterCsvInputs, EachInputIsReadByItsOwnHeader) {
  struct Case {
    std::string what;
    std::vector<std::string> args;  // after --from WGS --to EOV
    int status;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases{
      {"two headers, the columns in other orders", {"fid.csv", "lonfirst.csv"}, 0, kFidOut + kLonFirstOut, ""},
      {"a point file, then a CSV file", {"points.txt", "lonfirst.csv"}, 0,
       "P1 " + kEovY + " " + kEovX + "\n" + kLonFirstOut, ""},
      {"a later input's header fault refuses that input", {"fid.csv", "twice.csv", "lonfirst.csv"}, 1,
       kFidOut + kLonFirstOut, "meridax: " + kTwice + "\n"},
      {"a later input's header of no coordinates", {"fid.csv", "words.csv", "lonfirst.csv"}, 1,
       kFidOut + kLonFirstOut, "meridax: " + kWords + "\n"},
      {"--strict stops at it", {"--strict", "fid.csv", "twice.csv", "lonfirst.csv"}, 1, kFidOut,
       "meridax: " + kTwice + "\n"},
      {"the first input's fault is a usage error", {"twice.csv", "fid.csv"}, 2, "", "meridax: " + kTwice + "\n" + kTryHelp},
      {"the first input's header of no coordinates", {"words.csv", "fid.csv"}, 2, "",
       "meridax: " + kWords + "\n" + kTryHelp},
      {"csv: inputs of the same columns make one table under one header",
       {"--format", "csv", "fid.csv", "fid2.csv"}, 0,
       kFidOut + "2," + kEovY + "," + kEovX + "\n", ""},
      {"csv: an input of other columns cannot join the table", {"--format", "csv", "fid.csv", "lonfirst.csv", "fid2.csv"}, 1,
       kFidOut + "2," + kEovY + "," + kEovX + "\n",
       "meridax: lonfirst.csv:1: its columns (eov_northing,id,eov_easting) are not those of the CSV table the first "
       "input began (fid,eov_easting,eov_northing): convert it on its own\n"},
      {"csv: the format's own columns, after a point file", {"--format", "csv", "points.txt", "own.csv"}, 0,
       "name,eov_easting,eov_northing,h_unchanged,rest\nP1," + kEovY + "," + kEovX + ",,\nA," + kEovY + "," + kEovX +
           ",,x\n",
       ""},
  };
  for (const auto& [name, bytes] : kFiles) writeBytes(dir_ / name, bytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (const char* threads : {"1", "3"}) {
      std::vector<std::string> withThreads = args;
      withThreads.insert(withThreads.end(), {"--threads", threads});
      const RunEnd end = runFilter(dir_, withThreads);
      EXPECT_EQ(end.status, c.status);
      EXPECT_EQ(end.out, c.out);
      EXPECT_EQ(end.err, c.err);
    }
  }
}

// A first line of two fields or more, none a number and none a coordinate
// column's name, is a header the filter cannot read its columns from;
// --columns reads them.  A comment, a line with a number or a single word
// is no such header.
TEST_F(FilterCsvInputs, AHeaderOfNoCoordinateColumnsIsAUsageError) {
  struct Case {
    std::string input;
    std::vector<std::string> options;
    int status;
    std::string out;
    std::string err;
  };
  const std::string stdinPlace = "meridax: (standard input):1: ";
  const std::vector<Case> cases{
      {"fid,foo,bar\n1,2,3\n", {}, 2, "",
       stdinPlace + "the header 'fid,foo,bar' names no coordinate column: --columns chooses them, by name or number "
                    "from 1\n" + kTryHelp},
      {"fid;foo;bar\n", {}, 2, "",
       stdinPlace + "the header 'fid;foo;bar' names no coordinate column: --columns chooses them, by name or number "
                    "from 1\n" + kTryHelp},
      {"fid,foo,bar\n1," + kLat + "," + kLon + "\n", {"--columns", "foo,bar"}, 0,
       "fid,eov_easting,eov_northing\n1," + kEovY + "," + kEovX + "\n", ""},
      {"# fid,foo,bar\nP1 " + kLat + " " + kLon + "\n", {}, 0, "# fid,foo,bar\nP1 " + kEovY + " " + kEovX + "\n", ""},
      {"fid,foo,1\n", {}, 1, "", stdinPlace + "'foo' is not a number\n"},
      {"hello\n", {}, 1, "", stdinPlace + "no coordinates\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunEnd end = runFilter(dir_, args, c.input);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.out, c.out);
    EXPECT_EQ(end.err, c.err);
  }
}

}  // namespace
}  // namespace mx
