#include "line_reader.hpp"

#include <cerrno>
#include <cstring>

namespace mx::filter {

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(longestLine + 1) {}

// Moves what is left to the front and reads on behind it.
void LineReader::fill() {
  crKnown_ = false;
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

// The first LF or CR from `from` on, or end_: the next CR is looked for
// once for all the lines before it.
std::size_t LineReader::lineEnd(std::size_t from) {
  const char* base = buffer_.data();
  if (!crKnown_ || nextCr_ < from) {
    const void* cr = std::memchr(base + from, '\r', end_ - from);
    nextCr_ = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - base) : end_;
    crKnown_ = true;
  }
  const void* lf = std::memchr(base + from, '\n', nextCr_ - from);
  return lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : nextCr_;
}

LineStatus LineReader::next(std::string_view& line) {
  std::size_t scanned = begin_;
  for (;;) {
    char* base = buffer_.data();
    if (lfAfterCr_ && begin_ < end_) {
      lfAfterCr_ = false;
      if (base[begin_] == '\n') scanned = ++begin_;
    }
    const std::size_t i = lineEnd(scanned);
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
