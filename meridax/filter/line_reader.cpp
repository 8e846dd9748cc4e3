#include "line_reader.hpp"

#include <cstring>

namespace mx::filter {

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(blockSize) {}

// Moves what is left to the front and reads on behind it; false when
// nothing more came.
bool LineReader::fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) return false;
  const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += got;
  if (got == 0) {
    eof_ = true;
    error_ = std::ferror(file_) != 0;
    return false;
  }
  return true;
}

LineStatus LineReader::next(std::string_view& line) {
  std::size_t scanned = begin_;
  for (;;) {
    const char* base = buffer_.data();
    std::size_t i = scanned;
    while (i < end_ && base[i] != '\n' && base[i] != '\r') ++i;
    if (i < end_) {
      // A CR at the end of what is read may be the first half of CR LF:
      // read on first, then scan again from the CR.
      if (base[i] == '\r' && i + 1 == end_ && !eof_) {
        const std::size_t offset = i - begin_;
        fill();
        scanned = begin_ + offset;
        if (scanned + 1 < end_ || eof_) continue;
        i = scanned;  // a full block ending in CR: the CR ends the line
      }
      const std::size_t lineEnd = i;
      std::size_t after = i + 1;
      if (base[i] == '\r' && after < end_ && base[after] == '\n') ++after;
      const bool wasSkipping = skipping_;
      skipping_ = false;
      line = std::string_view(base + begin_, lineEnd - begin_);
      begin_ = after;
      if (wasSkipping) return LineStatus::tooLong;
      return LineStatus::line;
    }
    // No line end in what is read.
    if (eof_) {
      if (error_) return LineStatus::readError;
      if (begin_ == end_) return skipping_ ? (skipping_ = false, LineStatus::tooLong) : LineStatus::end;
      line = std::string_view(base + begin_, end_ - begin_);
      begin_ = end_;
      if (skipping_) {
        skipping_ = false;
        return LineStatus::tooLong;
      }
      return LineStatus::line;
    }
    if (begin_ == 0 && end_ == buffer_.size()) {
      // A block without a line end: the line is dropped up to its end.
      skipping_ = true;
      begin_ = end_;
      scanned = 0;
      fill();
      scanned = begin_;
      continue;
    }
    const std::size_t offset = end_ - begin_;
    fill();
    scanned = begin_ + offset;
    if (error_) return LineStatus::readError;
  }
}

}  // namespace mx::filter
