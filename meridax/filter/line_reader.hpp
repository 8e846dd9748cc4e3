// The lines of one input of the filter, read in blocks of a fixed size:
// memory does not grow with the file.  LF, CR LF and a lone CR end a line;
// a line longer than a block is reported as such and passed over.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace mx::filter {

enum class LineStatus { line, tooLong, end, readError };

class LineReader {
 public:
  static constexpr std::size_t blockSize = 1 << 18;

  explicit LineReader(std::FILE* file);

  // The next line without its end, valid until the next call.
  LineStatus next(std::string_view& line);

 private:
  bool fill();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool error_ = false;
  bool skipping_ = false;  // inside a line too long to keep
};

}  // namespace mx::filter
