// The inputs of a filter run, one after the other, cut into blocks of
// lines: a block holds lines of one input only, at most blockLines of them
// and about blockText bytes.  An input that cannot be opened, or whose
// read fails part way, ends in a block that tells it; the next input
// follows.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "line_block.hpp"
#include "line_reader.hpp"

namespace mx::filter {

class BlockReader {
 public:
  static constexpr std::size_t blockLines = 4096;
  static constexpr std::size_t blockText = 1 << 20;

  // `files`: none, or "-", is the standard input.
  explicit BlockReader(std::vector<std::string> files);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next block; false when every input is read.
  bool next(LineBlock& block);

 private:
  void open(const std::string& name, LineBlock& block);
  void close();

  std::vector<std::string> files_;
  std::size_t nextFile_ = 0;
  std::FILE* file_ = nullptr;
  bool standardInput_ = false;
  std::optional<LineReader> reader_;
  std::string name_;
  long number_ = 0;
};

}  // namespace mx::filter
