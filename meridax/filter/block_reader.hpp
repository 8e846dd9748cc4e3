// The inputs of a filter run, one after the other, cut into blocks of
// whole lines: a block holds lines of one input only, about blockText
// bytes of them, and the reader only finds where the last line of a block
// ends; the lines are cut apart by whoever converts the block.  A line
// longer than longestLine bytes is passed over and told as such.  An input
// that cannot be opened, or whose read fails part way, ends in a block
// that tells it; the next input follows.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "line_block.hpp"

namespace mx::filter {

class BlockReader {
 public:
  static constexpr std::size_t blockText = 1 << 17;
  // The longest line kept: 256 KiB.
  static constexpr std::size_t longestLine = 1 << 18;

  // `files`: none, or "-", is the standard input.
  explicit BlockReader(std::vector<std::string> files);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next block; false when every input is read.
  bool next(LineBlock& block);
  // The first block, read ahead so that a CSV header is known before any
  // line is converted; next() gives it first.
  const LineBlock& first();

 private:
  bool readNext(LineBlock& block);
  void open(const std::string& name, LineBlock& block);
  void close();
  void fill(LineBlock& block);
  void read(LineBlock& block, std::size_t upTo);
  bool passLongLine(LineBlock& block);

  std::vector<std::string> files_;
  std::size_t nextFile_ = 0;
  std::FILE* file_ = nullptr;
  bool standardInput_ = false;
  std::string name_;
  long number_ = 0;          // lines of the input given out
  std::string carry_;        // the start of a line whose end is not read yet
  bool ended_ = false;       // the input is read to its end, or failed
  int errorNumber_ = 0;      // the errno of the read that failed
  bool skipping_ = false;    // inside a line too long to keep
  bool lfAfterCr_ = false;
  LineBlock ahead_;          // the first block, read ahead
  bool aheadHeld_ = false;
  bool aheadRead_ = false;   // the first block was there   // the last byte read ended a line in a CR: an LF next is its other half
};

}  // namespace mx::filter
