// A block of lines of one input, as the reader takes them (whole lines of
// bytes, cut apart by the worker that converts them), and what became of
// them once converted: the output bytes, and the notes on the error output
// with the place in those bytes where each falls, so that whoever writes
// the block puts both out in line order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "column_layout.hpp"

namespace mx::filter {

// A line that is not read: longer than the reader keeps, or a CSV record
// whose quoted field is not closed when the input ends.
enum class Unread : unsigned char { no, tooLong, unclosedQuote };

// One line of the block.
struct BlockLine {
  long number = 0;           // in its input, from 1; a CSV record's is that of its first line
  std::uint32_t begin = 0;   // in the block's text
  std::uint32_t size = 0;
  Unread unread = Unread::no;  // a line too long has no text kept
};

// A note for the error output, after `outputBefore` bytes of the block's
// output; its text (without "meridax: " and the line end) in the block's
// noteText, where the notes of a block stand one after the other.
struct BlockNote {
  std::size_t outputBefore = 0;
  std::size_t textBegin = 0;
  std::size_t textSize = 0;
};

struct LineBlock {
  // As read.
  std::string input;  // the input's name as the notes give it
  std::vector<char> buffer;  // the text, then room kept for the next
  std::size_t textSize = 0;
  long firstLine = 0;         // the number of the block's first line
  // The first line (a CSV record: its lines) was passed over, its text not kept.
  Unread passedFirst = Unread::no;
  long passedLines = 0;
  // The input's columns, the same for each of its blocks; none: plain lines.
  std::shared_ptr<const ColumnLayout> layout;
  // As cut apart (splitLines).
  std::vector<BlockLine> lines;
  // The input could not be opened or read on: told after the lines.
  bool inputFailed = false;
  long failedLine = 0;  // the line a read failed in; 0 when nothing was read
  std::string failure;
  bool columnsRefused = false;  // the failure is the input's columns: none of its lines is read

  // As converted.
  std::string output;
  std::vector<BlockNote> notes;
  std::string noteText;
  long refused = 0;      // lines and inputs refused
  bool stopped = false;  // --strict stopped at a refusal of this block

  std::string_view text() const { return {buffer.data(), textSize}; }
  std::string_view textOf(const BlockNote& note) const {
    return std::string_view(noteText).substr(note.textBegin, note.textSize);
  }

  // Ready for the next lines; the storage stays.
  void clear() {
    input.clear();
    textSize = 0;
    firstLine = 0;
    passedFirst = Unread::no;
    passedLines = 0;
    layout.reset();
    lines.clear();
    inputFailed = false;
    failedLine = 0;
    failure.clear();
    columnsRefused = false;
    output.clear();
    notes.clear();
    noteText.clear();
    refused = 0;
    stopped = false;
  }
};

}  // namespace mx::filter
