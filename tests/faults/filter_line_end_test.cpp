// The filter's line ends wherever a read block ends, through the built
// program: a comment line of 262 142 to 262 145 bytes (the longest kept is
// 256 KiB), or short lines with the end of a line on both sides of byte
// 131 072 (the end of the first block read) or 262 144 of the file, each
// ended by LF, CR LF or a lone CR.  Every line
// end ends exactly one line: the lines pass through or are converted as
// written, and the refused line after them is told with its own number.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr std::size_t kLongestLine = 1 << 18;
constexpr std::size_t kBlockText = 1 << 17;
constexpr std::size_t kShortLine = 99;

struct LineEndCase {
  std::string what;
  std::size_t shortLines;  // comment lines of kShortLine bytes first
  std::size_t longLine;    // then a comment line of this many bytes
  std::string end;         // the end of every line
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.what; }

// A WGS-84 point and its EOV line (the README's town hall).
const std::string kPoint = "BUDAPEST 47-29-51.6255 19-02-27.4872";
const std::string kPointEov = "BUDAPEST 649511.799 239304.155\n";

std::string comment(std::size_t bytes, char fill) { return "#" + std::string(bytes - 1, fill); }

std::string endName(const std::string& end) { return end == "\n" ? "Lf" : end == "\r" ? "Cr" : "CrLf"; }

std::vector<LineEndCase> cases() {
  std::vector<LineEndCase> all;
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    // One line from the start of the file to the edge of the block.
    for (const std::size_t bytes : {kLongestLine - 2, kLongestLine - 1, kLongestLine, kLongestLine + 1}) {
      all.push_back({"line" + std::to_string(bytes) + endName(end), 0, bytes, end});
    }
    // Short lines, then a line whose end lies on either side of the edge.
    const std::size_t lead = 3 * (kShortLine + end.size());
    for (const std::size_t edge : {kBlockText, kLongestLine}) {
      for (const std::size_t endAt : {edge - 1, edge, edge + 1}) {
        all.push_back({"endAtByte" + std::to_string(endAt) + endName(end), 3, endAt - lead, end});
      }
    }
    // A line read after the block was moved up: a short line before it.
    all.push_back({"afterAShortLine" + endName(end), 1, kLongestLine - 1, end});
  }
  return all;
}

class FilterLineEnd : public ProgramTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(FilterLineEnd, EndsExactlyOneLine) {
  const LineEndCase& c = GetParam();
  std::string file;
  std::string out;
  std::string err;
  long number = 0;
  for (std::size_t i = 0; i < c.shortLines; ++i) {
    const std::string line = comment(kShortLine, static_cast<char>('a' + i));
    file += line + c.end;
    out += line + "\n";
    ++number;
  }
  const std::string longLine = comment(c.longLine, 'x');
  file += longLine + c.end;
  ++number;
  if (c.longLine <= kLongestLine) {
    out += longLine + "\n";
  } else {
    err += "meridax: f.txt:" + std::to_string(number) + ": line longer than 262144 bytes\n";
  }
  file += "foo bar" + c.end;
  err += "meridax: f.txt:" + std::to_string(++number) + ": 'bar' is not a number\n";
  file += kPoint + c.end;
  out += kPointEov;
  writeBytes(dir_ / "f.txt", file);
  const RunEnd end = runFilter(dir_, {"--from", "WGS", "--to", "EOV", "f.txt"});
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_EQ(end.err, err);
  EXPECT_TRUE(end.out == out) << "the output differs: " << end.out.size() << " bytes for " << out.size();
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterLineEnd, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) { return info.param.what; });

}  // namespace
}  // namespace mx
