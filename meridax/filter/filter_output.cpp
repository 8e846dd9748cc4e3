/*
 * Writes converted blocks to the standard output and their notes to the error output. The caller
 * puts the header first, hands the blocks to write() in input order and calls finish() last. The
 * count of refused lines and the first output error are gathered on the way for the exit status.
 */
#include "filter_output.hpp"

#include <cerrno>
#include <cstring>

#include "same_file.hpp"
#include "visible_text.hpp"

namespace mx::filter {

namespace {

constexpr std::string_view kProgram = "meridax: ";

// A message line, its echoed bytes shown with their control bytes as stand-ins.
void appendMessage(std::string& to, std::string_view text) {
  to.append(kProgram);
  // An offset, because the append may move the string's bytes.
  const std::size_t begin = to.size();
  to.append(text);
  // Over the bytes themselves, which the compiler makes vector code.
  char* const shown = to.data() + begin;
  for (std::size_t i = 0; i < text.size(); ++i) shown[i] = visibleByte(shown[i]);
  to += '\n';
}

}  // namespace

void reportError(std::string_view text, std::FILE* to) {
  std::string line;
  appendMessage(line, text);
  std::fwrite(line.data(), 1, line.size(), to);
}

FilterOutput::FilterOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err), oneFile_(intoOneFile(::fileno(out), ::fileno(err))) {}

void FilterOutput::put(std::string_view bytes) {
  if (bytes.empty()) return;
  // Only the first failure is kept, with EIO where errno says nothing, since 0 means no error.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() && outputError_ == 0) {
    outputError_ = errno != 0 ? errno : EIO;
  }
}

bool FilterOutput::write(const LineBlock& block) {
  const std::string_view output = block.output;
  if (!oneFile_) {
    put(output);
    notes_.clear();
    for (const BlockNote& note : block.notes) appendMessage(notes_, block.textOf(note));
    if (!notes_.empty()) std::fwrite(notes_.data(), 1, notes_.size(), err_);
    refused_ += block.refused;
    return !block.stopped;
  }
  // How much of the output is already out. Notes at 40 and 90 in 120 bytes give the pieces 0-40,
  // 40-90 and 90-120.
  std::size_t written = 0;
  for (const BlockNote& note : block.notes) {
    put(output.substr(written, note.outputBefore - written));
    written = note.outputBefore;
    // Without the flush the note would overtake lines still buffered.
    if (std::fflush(out_) != 0 && outputError_ == 0) outputError_ = errno;
    reportError(block.textOf(note), err_);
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
