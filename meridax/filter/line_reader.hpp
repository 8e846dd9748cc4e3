// The lines of one input of the filter, read in blocks of a fixed size:
// memory does not grow with the file.  LF, CR LF and a lone CR end a line,
// wherever the end falls in a block; a line longer than longestLine bytes
// is reported as such and passed over.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace mx::filter {

enum class LineStatus { line, tooLong, end, readError };

class LineReader {
 public:
  // The longest line kept: 256 KiB.
  static constexpr std::size_t longestLine = 1 << 18;

  explicit LineReader(std::FILE* file);

  // The next line without its end, valid until the next call.
  LineStatus next(std::string_view& line);
  // The errno of the read that failed.
  int readErrorNumber() const { return errorNumber_; }

 private:
  void fill();
  std::size_t lineEnd(std::size_t from);

  std::FILE* file_;
  // A line of longestLine bytes and the first byte of its end.
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int errorNumber_ = 0;
  bool skipping_ = false;   // inside a line too long to keep
  bool lfAfterCr_ = false;
  bool crKnown_ = false;     // nextCr_ holds the first CR at or after a place not after the scan
  std::size_t nextCr_ = 0;   // or end_ when none is read  // the last line ended in a CR on the last byte read: an LF next is its other half
};

}  // namespace mx::filter
