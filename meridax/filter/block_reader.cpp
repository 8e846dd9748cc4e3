#include "block_reader.hpp"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "line_ends.hpp"

namespace mx::filter {

namespace {

constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputName = "(standard input)";
constexpr char kLf = '\n';
constexpr char kCr = '\r';

}  // namespace

BlockReader::BlockReader(std::vector<std::string> files, SettleColumns settle)
    : files_(std::move(files)), settleColumns_(std::move(settle)) {
  if (files_.empty()) files_.emplace_back(kStandardInput);
}

BlockReader::~BlockReader() { close(); }

void BlockReader::open(const std::string& name, LineBlock& block) {
  standardInput_ = name == kStandardInput;
  name_ = standardInput_ ? std::string(kStandardInputName) : name;
  number_ = 0;
  carry_.clear();
  ended_ = false;
  errorNumber_ = 0;
  skipping_ = false;
  lfAfterCr_ = false;
  settled_ = false;
  layout_.reset();
  recordSeparator_ = 0;
  file_ = standardInput_ ? stdin : std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) {
    block.input = name_;
    block.inputFailed = true;
    block.failure = std::string("cannot open: ") + std::strerror(errno);
  }
}

void BlockReader::close() {
  if (file_ != nullptr && !standardInput_) std::fclose(file_);
  file_ = nullptr;
}

// Reads on behind the block's text until it holds `upTo` bytes or the
// input ends.
void BlockReader::read(LineBlock& block, std::size_t upTo) {
  if (ended_ || block.textSize >= upTo) return;
  if (block.buffer.size() < upTo) block.buffer.resize(upTo);
  char* at = block.buffer.data() + block.textSize;
  const std::size_t wanted = upTo - block.textSize;
  errno = 0;
  std::size_t got = std::fread(at, 1, wanted, file_);
  // Short of what was asked: the end of the input, or a read that failed.
  if (got < wanted) {
    ended_ = true;
    if (std::ferror(file_) != 0) errorNumber_ = errno != 0 ? errno : EIO;
  }
  if (lfAfterCr_ && got > 0) {
    lfAfterCr_ = false;
    if (at[0] == kLf) std::memmove(at, at + 1, --got);
  }
  block.textSize += got;
}

// Drops the rest of a line too long to keep, up to its end; true when the
// end is found (the line then heads the block), false while it goes on.
// A CSV record's end is found by its quotes.
bool BlockReader::passLongLine(LineBlock& block) {
  const std::string_view text = block.text();
  const bool records = recordSeparator_ != 0;
  const std::size_t after = records ? passing_.end(text) : afterFirstLineEnd(text);
  block.passedLines = records ? 1 + passing_.lineEnds() : 1;
  if (after == 0) {
    block.textSize = 0;
    if (!ended_) return false;
    // The input ends inside the line: it is the last one, unless the read
    // failed; inside a quoted field, that field was never closed.
    skipping_ = false;
    if (errorNumber_ == 0) {
      block.passedFirst = records && passing_.inQuotes() ? Unread::unclosedQuote : Unread::tooLong;
    } else {
      block.passedLines = 0;
    }
    return true;
  }
  skipping_ = false;
  block.passedFirst = Unread::tooLong;
  if (after == text.size() && text.back() == kCr && !ended_) lfAfterCr_ = true;
  std::memmove(block.buffer.data(), block.buffer.data() + after, text.size() - after);
  block.textSize -= after;
  return true;
}

// The block's text: the carried part of a line, then whole lines up to
// about blockText bytes; what follows the last line end is carried on.
void BlockReader::fill(LineBlock& block) {
  if (block.buffer.size() < carry_.size()) block.buffer.resize(carry_.size());
  if (!carry_.empty()) std::memcpy(block.buffer.data(), carry_.data(), carry_.size());
  block.textSize = carry_.size();
  carry_.clear();
  std::size_t wanted = blockText;
  for (;;) {
    read(block, wanted);
    if (skipping_) {
      if (!passLongLine(block)) continue;
      if (ended_ && block.textSize == 0) return;
    }
    const std::string_view text = block.text();
    const std::size_t cut = lastEnd(block);
    if (ended_) {
      // The part of a line a failed read leaves is not a line.
      if (errorNumber_ != 0) block.textSize = cut;
      return;
    }
    if (cut > 0 || block.passedFirst != Unread::no) {
      carry_.assign(text.substr(cut));
      block.textSize = cut;
      if (cut > 0 && cut == text.size() && text.back() == kCr) lfAfterCr_ = true;
      return;
    }
    // No line end in the text: one long line.
    if (text.size() > longestLine) {
      skipping_ = true;
      passing_ = RecordScan(recordSeparator_);
      if (recordSeparator_ != 0) passing_.end(text.substr(recordsBegin(text, block.firstLine == 1)));
      block.textSize = 0;
    } else {
      wanted = longestLine + 1;  // a line of longestLine bytes and the first byte of its end
    }
  }
}

// Just after the block's last line end, or its last record's.
std::size_t BlockReader::lastEnd(const LineBlock& block) const {
  const std::string_view text = block.text();
  if (recordSeparator_ == 0) return afterLastLineEnd(text);
  const bool inputStart = block.firstLine == 1 && block.passedFirst == Unread::no;
  return afterLastRecordEnd(text, recordsBegin(text, inputStart), recordSeparator_);
}

// The input's columns from its first block, once it holds a line; false
// when they refuse the input.  A CSV input's block, cut at line ends, is
// cut again at its records' ends.
bool BlockReader::settle(LineBlock& block) {
  if (block.textSize == 0 && block.passedFirst == Unread::no) return true;
  settled_ = true;
  if (!settleColumns_) return true;
  InputColumns columns = settleColumns_(block);
  if (columns.fault) {
    block.textSize = 0;
    block.passedFirst = Unread::no;
    block.passedLines = 0;
    block.inputFailed = true;
    block.columnsRefused = true;
    block.failedLine = columns.fault->line;
    block.failure = std::move(columns.fault->reason);
    return false;
  }
  layout_ = std::move(columns.layout);
  if (layout_ && layout_->records) {
    recordSeparator_ = layout_->separator;
    carry_.insert(0, block.text());
    lfAfterCr_ = false;
    block.textSize = 0;
    fill(block);
  }
  return true;
}

const LineBlock& BlockReader::first() {
  if (!aheadHeld_) {
    aheadRead_ = readNext(ahead_);
    aheadHeld_ = true;
  }
  return ahead_;
}

bool BlockReader::next(LineBlock& block) {
  if (aheadHeld_) {
    aheadHeld_ = false;
    std::swap(block, ahead_);
    if (aheadRead_) return true;
  }
  return readNext(block);
}

bool BlockReader::readNext(LineBlock& block) {
  for (;;) {
    block.clear();
    while (file_ == nullptr) {
      if (nextFile_ == files_.size()) return false;
      open(files_[nextFile_++], block);
      if (block.inputFailed) return true;
    }
    block.input = name_;
    block.firstLine = number_ + 1;
    fill(block);
    if (!settled_ && !settle(block)) {
      close();
      return true;
    }
    block.layout = layout_;
    number_ += block.passedLines + countLines(block.text());
    if (errorNumber_ != 0) {
      block.inputFailed = true;
      block.failedLine = number_ > 0 ? number_ + 1 : 0;
      block.failure = std::string("cannot read: ") + std::strerror(errorNumber_);
    }
    if (!ended_) return true;
    // The input is at its end, or failed.
    close();
    if (block.textSize > 0 || block.passedFirst != Unread::no || block.inputFailed) return true;
  }
}

}  // namespace mx::filter
