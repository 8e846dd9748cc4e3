// A CSV record whose quoted field holds a line end (LF, CR LF or CR) is
// one record: before, the filter read it as two broken lines, and the
// reader could cut a block between them.  The record is numbered by its
// first line, later messages keep counting the file's lines, and the
// quoted line end is written back byte for byte; only a CSV input (a
// header, or --columns) follows the quotes, so a point file with a stray
// quote reads as before.  A quote that is never closed refuses its record
// by its line.  The point is the README's town hall: WGS 47-29-51.6255
// 19-02-27.4872 is EOV 649511.799 239304.155.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_bytes.hpp"
#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterCsvRecords : public ProgramTest {};

const std::string kLat = "47-29-51.6255";
const std::string kLon = "19-02-27.4872";
const std::string kEovY = "649511.799";
const std::string kEovX = "239304.155";
const std::string kStdin = "meridax: (standard input):";
// The reader's block of text and its longest line (block_reader.hpp).
constexpr std::size_t kBlockText = 1 << 17;
constexpr std::size_t kLongestLine = 1 << 18;

std::string point() { return kLat + "," + kLon; }
std::string eov() { return kEovY + "," + kEovX; }

TEST_F(FilterCsvRecords, AQuotedLineEndStaysInItsRecord) {
  struct Case {
    std::string what;
    std::vector<std::string> options;
    std::string input;
    std::string out;
    std::string err;
  };
  const std::string bad = "'abc' is not a number\n";
  const std::vector<Case> cases{
      {"an LF in a name; the next record on line 4",
       {},
       "fid,name,lat,lon\n1,\"Városháza,\nkeleti torony\"," + point() + "\n2,x,abc," + kLon + "\n",
       "fid,name,eov_easting,eov_northing\n1,\"Városháza,\nkeleti torony\"," + eov() + "\n",
       kStdin + "4: " + bad},
      {"CR LF inside and at the records' ends",
       {},
       "fid,name,lat,lon\r\n1,\"a\r\nb\"," + point() + "\r\n2,x,abc," + kLon + "\r\n",
       "fid,name,eov_easting,eov_northing\n1,\"a\r\nb\"," + eov() + "\n",
       kStdin + "4: " + bad},
      {"a lone CR inside and at the records' ends",
       {},
       "fid,name,lat,lon\r1,\"a\rb\"," + point() + "\r2,x,abc," + kLon + "\r",
       "fid,name,eov_easting,eov_northing\n1,\"a\rb\"," + eov() + "\n",
       kStdin + "4: " + bad},
      {"two line ends and doubled quotes in one field",
       {},
       "fid,name,lat,lon\n1,\"say \"\"hi\"\"\n\nthere\"," + point() + "\n2,x,abc," + kLon + "\n",
       "fid,name,eov_easting,eov_northing\n1,\"say \"\"hi\"\"\n\nthere\"," + eov() + "\n",
       kStdin + "5: " + bad},
      {"a line end in a column after the coordinates, as csv",
       {"--format", "csv"},
       "fid,lat,lon,note\n1," + point() + ",\"a\nb\"\n2,abc," + kLon + ",\n",
       "fid,eov_easting,eov_northing,note\n1," + eov() + ",\"a\nb\"\n",
       kStdin + "4: " + bad},
      {"the filter's own columns, read as plain lines, follow the quotes too",
       {},
       "name,lat,lon,rest\n\"a\nb\"," + point() + ",\"c\nd\"\n\"x\",abc," + kLon + ",\n",
       "name,eov_easting,eov_northing,rest\n\"a\nb\"," + eov() + ",\"c\nd\"\n",
       kStdin + "5: " + bad},
      {"--columns makes the input CSV",
       {"--columns", "2,3"},
       "\"a\nb\"," + point() + "\nx,abc," + kLon + "\n",
       "\"a\nb\"," + eov() + "\n",
       kStdin + "3: " + bad},
      {"a point file's stray quote is no CSV quote",
       {},
       "P1 " + kLat + " " + kLon + " \"a\nP2 " + kLat + " " + kLon + " b\"\n",
       "P1 " + kEovY + " " + kEovX + " \"a\nP2 " + kEovY + " " + kEovX + " b\"\n",
       ""},
      {"an unclosed quote runs to the end and is refused by its line",
       {},
       "fid,name,lat,lon\n1,a," + point() + "\n2,\"open," + point() + "\n3,b," + point() + "\n",
       "fid,name,eov_easting,eov_northing\n1,a," + eov() + "\n",
       kStdin + "3: a quoted field is not closed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunEnd end = runFilter(dir_, args, c.input);
    EXPECT_EQ(end.status, c.err.empty() ? 0 : 1);
    EXPECT_EQ(end.out, c.out);
    EXPECT_EQ(end.err, c.err);
  }
}

// An input and the output and messages worked out for it, record by record.
struct Expected {
  std::string place;  // "meridax: FILE:"
  std::string input;
  std::string out;
  std::string err;
  long line = 1;  // the next record's first line
};

void addRecord(Expected& e, const std::string& input, const std::string& output, long lines) {
  e.input += input;
  e.out += output;
  e.line += lines;
}

Expected withHeader(const std::string& file) {
  Expected e;
  e.place = "meridax: " + file + ":";
  addRecord(e, "fid,name,lat,lon\n", "fid,name,eov_easting,eov_northing\n", 1);
  return e;
}

// A one-line record; every 97th a refused one.
void addPlainRecord(Expected& e, int i) {
  const std::string id = std::to_string(i);
  if (i % 97 == 0) {
    e.err += e.place + std::to_string(e.line) + ": 'abc' is not a number\n";
    addRecord(e, id + ",p,abc," + kLon + "\n", "", 1);
    return;
  }
  addRecord(e, id + ",p," + point() + "\n", id + ",p," + eov() + "\n", 1);
}

// A record whose name holds `lineEnd` after `pad` bytes of it.
void addSplitRecord(Expected& e, int i, std::size_t pad, const std::string& lineEnd) {
  const std::string name = "\"" + std::string(pad, 'n') + lineEnd + "m\"";
  const std::string id = std::to_string(i);
  addRecord(e, id + "," + name + "," + point() + "\n", id + "," + name + "," + eov() + "\n", 2);
}

// The reader cuts its blocks at 128 KiB: a record whose quoted line end
// falls right at the cut, before it or after it (a CR LF split by it too),
// is still one record, at the first block's edge and at the next, on one
// thread and on four.
TEST_F(FilterCsvRecords, ARecordAcrossTheReadersBlockEdgeStaysWhole) {
  const std::vector<std::string> lineEnds{"\n", "\r\n", "\r"};
  for (const std::string& lineEnd : lineEnds) {
    for (long shift = -2; shift <= 1; ++shift) {
      SCOPED_TRACE(std::to_string(lineEnd.size()) + "-byte line end, shifted " + std::to_string(shift));
      Expected e = withHeader("records.csv");
      int i = 1;
      // The record's line end at the first edge, and at the second: the
      // second block begins where the split record does.
      std::size_t blockBegin = 0;
      for (int edge = 0; edge < 2; ++edge) {
        const auto at = static_cast<std::size_t>(static_cast<long>(blockBegin + kBlockText) + shift);
        while (e.input.size() + 200 < at) addPlainRecord(e, i++);
        const std::size_t recordBegin = e.input.size();
        const std::size_t prefix = std::to_string(i).size() + 2;  // ID,"
        addSplitRecord(e, i++, at - recordBegin - prefix, lineEnd);
        blockBegin = recordBegin;
      }
      for (int k = 0; k < 100; ++k) addPlainRecord(e, i++);
      writeBytes(dir_ / "records.csv", e.input);
      for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string(threads) + " threads");
        const RunEnd end = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "--threads", threads, "records.csv"});
        EXPECT_EQ(end.status, 1);
        EXPECT_TRUE(end.out == e.out) << "the output differs: " << end.out.size() << " bytes for " << e.out.size();
        EXPECT_EQ(end.err, e.err);
      }
    }
  }
}

// A record is kept up to the longest line's bytes: a longer one is passed
// over up to its end as a line is, and the lines after it keep their
// numbers; a quote never closed is told once, by its record's first line,
// however much of the input it takes.
TEST_F(FilterCsvRecords, ALongRecordIsPassedOverAndAnUnclosedQuoteTold) {
  const std::string longField = "\"" + std::string(kLongestLine / 2, 'a') + "\n" + std::string(kLongestLine / 2, 'b') + "\n\"";
  struct Case {
    std::string what;
    std::string input;
    std::string out;
    std::string err;
  };
  std::string manyLines;
  while (manyLines.size() <= kLongestLine) manyLines += "3,p," + point() + "\n";
  const std::string header = "fid,name,lat,lon\n";
  const std::string headerOut = "fid,name,eov_easting,eov_northing\n";
  const std::vector<Case> cases{
      {"a closed record of three lines, longer than kept",
       header + "1," + longField + "," + point() + "\n2,p," + point() + "\n3,p,abc," + kLon + "\n",
       headerOut + "2,p," + eov() + "\n",
       kStdin + "2: line longer than " + std::to_string(kLongestLine) + " bytes\n" + kStdin + "6: 'abc' is not a number\n"},
      {"an unclosed quote before more than the longest line's bytes",
       header + "1,p," + point() + "\n2,\"open," + point() + "\n" + manyLines,
       headerOut + "1,p," + eov() + "\n",
       kStdin + "3: a quoted field is not closed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* threads : {"1", "4"}) {
      const RunEnd end = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "--threads", threads}, c.input);
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(end.out, c.out);
      EXPECT_EQ(end.err, c.err);
    }
  }
}

}  // namespace
}  // namespace mx
