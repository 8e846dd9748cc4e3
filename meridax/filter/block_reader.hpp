// The inputs of a filter run, one after the other, cut into blocks of
// whole lines: a block holds lines of one input only, about blockText
// bytes of them, and the reader only finds where the last line of a block
// ends; the lines are cut apart by whoever converts the block.  A line
// longer than longestLine bytes is passed over and told as such.  An input
// that cannot be opened, or whose read fails part way, ends in a block
// that tells it; the next input follows.
//
// Each input's columns are settled from its first block when it is
// opened; a CSV input is then cut at its records' ends, so that a line end
// in a quoted field never falls between two blocks, and a record longer
// than longestLine is passed over up to its end as a line is.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "line_block.hpp"
#include "line_ends.hpp"

namespace mx::filter {

// The columns of an input from its first block, cut at line ends.
using SettleColumns = std::function<InputColumns(const LineBlock& first)>;

class BlockReader {
 public:
  static constexpr std::size_t blockText = 1 << 17;
  // The longest line kept: 256 KiB.
  static constexpr std::size_t longestLine = 1 << 18;

  // `files`: none, or "-", is the standard input; without `settle` every
  // input is plain lines.
  explicit BlockReader(std::vector<std::string> files, SettleColumns settle = {});
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next block; false when every input is read.
  bool next(LineBlock& block);
  // The first block, read ahead so that the first input's columns are
  // known before any line is converted; next() gives it first.
  const LineBlock& first();

 private:
  bool readNext(LineBlock& block);
  void open(const std::string& name, LineBlock& block);
  void close();
  void fill(LineBlock& block);
  void read(LineBlock& block, std::size_t upTo);
  bool passLongLine(LineBlock& block);
  std::size_t lastEnd(const LineBlock& block) const;
  bool settle(LineBlock& block);

  std::vector<std::string> files_;
  SettleColumns settleColumns_;
  std::size_t nextFile_ = 0;
  std::FILE* file_ = nullptr;
  bool standardInput_ = false;
  std::string name_;
  long number_ = 0;          // lines of the input given out
  std::string carry_;        // the start of a line whose end is not read yet
  bool ended_ = false;       // the input is read to its end, or failed
  int errorNumber_ = 0;      // the errno of the read that failed
  bool skipping_ = false;    // inside a line too long to keep
  bool lfAfterCr_ = false;   // the last byte read ended a line in a CR: an LF next is its other half
  bool settled_ = false;     // the input's columns are known
  std::shared_ptr<const ColumnLayout> layout_;  // the input's columns; none: plain lines
  char recordSeparator_ = 0;  // a CSV input's separator: the text is cut at records; 0: at lines
  RecordScan passing_{','};   // the quote state of a record passed over
  LineBlock ahead_;          // the first block, read ahead
  bool aheadHeld_ = false;
  bool aheadRead_ = false;   // the first block was there
};

}  // namespace mx::filter
