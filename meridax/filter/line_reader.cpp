#include "line_reader.hpp"

#include <cerrno>
#include <cstring>

namespace mx::filter {

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(longestLine + 1) {}

// Moves what is left to the front and reads on behind it.
void LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  errno = 0;
  const std::size_t wanted = buffer_.size() - end_;
  const std::size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_);
  end_ += got;
  // Short of what was asked: the end of the input, or a read that failed.
  if (got < wanted) {
    eof_ = true;
    if (std::ferror(file_) != 0) errorNumber_ = errno != 0 ? errno : EIO;
  }
}

LineStatus LineReader::next(std::string_view& line) {
  std::size_t scanned = begin_;
  for (;;) {
    char* base = buffer_.data();
    if (lfAfterCr_ && begin_ < end_) {
      lfAfterCr_ = false;
      if (base[begin_] == '\n') scanned = ++begin_;
    }
    std::size_t i = scanned;
    while (i < end_ && base[i] != '\n' && base[i] != '\r') ++i;
    if (i < end_) {
      std::size_t after = i + 1;
      if (base[i] == '\r') {
        if (after == end_) lfAfterCr_ = true;
        else if (base[after] == '\n') ++after;
      }
      line = std::string_view(base + begin_, i - begin_);
      begin_ = after;
      if (skipping_) {
        skipping_ = false;
        return LineStatus::tooLong;
      }
      return LineStatus::line;
    }
    // No line end in what is read.
    if (eof_) {
      if (errorNumber_ != 0) return LineStatus::readError;
      if (begin_ == end_ && !skipping_) return LineStatus::end;
      line = std::string_view(base + begin_, end_ - begin_);
      begin_ = end_;
      if (skipping_) {
        skipping_ = false;
        return LineStatus::tooLong;
      }
      return LineStatus::line;
    }
    if (begin_ == 0 && end_ == buffer_.size()) {
      // A full block without a line end: the line is dropped up to its end.
      skipping_ = true;
      end_ = 0;
    }
    const std::size_t offset = end_ - begin_;
    fill();
    scanned = begin_ + offset;
  }
}

}  // namespace mx::filter
