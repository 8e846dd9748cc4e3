#include "filter_output.hpp"

#include <cerrno>
#include <cstring>

#include "visible_text.hpp"

namespace mx::filter {

// A message, its echoed bytes shown with their control bytes as stand-ins.
void reportError(std::string_view text, std::FILE* to) {
  std::string line = "meridax: ";
  line += visibleText(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), to);
}

void FilterOutput::put(std::string_view bytes) {
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() && outputError_ == 0) {
    outputError_ = errno != 0 ? errno : EIO;
  }
}

bool FilterOutput::write(const LineBlock& block) {
  const std::string_view output = block.output;
  std::size_t written = 0;
  for (const BlockNote& note : block.notes) {
    put(output.substr(written, note.outputBefore - written));
    written = note.outputBefore;
    if (std::fflush(out_) != 0 && outputError_ == 0) outputError_ = errno;
    reportError(note.text, err_);
  }
  put(output.substr(written));
  refused_ += block.refused;
  return !block.stopped;
}

bool FilterOutput::finish() {
  if (std::fflush(out_) != 0 && outputError_ == 0) outputError_ = errno;
  if (outputError_ != 0) {
    reportError(std::string("standard output: ") + std::strerror(outputError_), err_);
    return false;
  }
  return true;
}

}  // namespace mx::filter
