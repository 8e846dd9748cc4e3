#include "block_reader.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

namespace mx::filter {

namespace {

constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputName = "(standard input)";

}  // namespace

BlockReader::BlockReader(std::vector<std::string> files) : files_(std::move(files)) {
  if (files_.empty()) files_.emplace_back(kStandardInput);
}

BlockReader::~BlockReader() { close(); }

void BlockReader::open(const std::string& name, LineBlock& block) {
  standardInput_ = name == kStandardInput;
  name_ = standardInput_ ? std::string(kStandardInputName) : name;
  number_ = 0;
  file_ = standardInput_ ? stdin : std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) {
    block.input = name_;
    block.inputFailed = true;
    block.failure = std::string("cannot open: ") + std::strerror(errno);
    return;
  }
  reader_.emplace(file_);
}

void BlockReader::close() {
  reader_.reset();
  if (file_ != nullptr && !standardInput_) std::fclose(file_);
  file_ = nullptr;
}

bool BlockReader::next(LineBlock& block) {
  for (;;) {
    block.clear();
    while (!reader_) {
      if (nextFile_ == files_.size()) return false;
      open(files_[nextFile_++], block);
      if (block.inputFailed) return true;
    }
    block.input = name_;
    while (block.lines.size() < blockLines && block.text.size() < blockText) {
      std::string_view text;
      const LineStatus status = reader_->next(text);
      if (status == LineStatus::end) break;
      if (status == LineStatus::readError) {
        block.inputFailed = true;
        block.failedLine = number_ > 0 ? number_ + 1 : 0;
        block.failure = std::string("cannot read: ") + std::strerror(reader_->readErrorNumber());
        break;
      }
      BlockLine line{.number = ++number_, .begin = static_cast<std::uint32_t>(block.text.size())};
      if (status == LineStatus::tooLong) {
        line.tooLong = true;
      } else {
        line.size = static_cast<std::uint32_t>(text.size());
        block.text.append(text);
      }
      block.lines.push_back(line);
    }
    const bool full = block.lines.size() == blockLines || block.text.size() >= blockText;
    if (full) return true;
    // The input is at its end, or failed.
    close();
    if (!block.empty()) return true;
  }
}

}  // namespace mx::filter
