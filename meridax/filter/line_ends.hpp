// The line ends of the filter's input: LF, CR LF and a lone CR each end
// one line.  A text here is a run of whole lines, the last of them without
// its end only at the end of an input.  In a CSV input a line end inside a
// quoted field belongs to its record: the records are cut at the line ends
// outside quotes, and numbered by the lines they begin on.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "line_block.hpp"

namespace mx::filter {

// Just after the last line end of `text`, or 0 when it has none.
std::size_t afterLastLineEnd(std::string_view text);

// Just after the first line end of `text` (with the LF of a CR LF), or 0.
std::size_t afterFirstLineEnd(std::string_view text);

// The lines of `text`: one for each line end, and one for text after the last.
long countLines(std::string_view text);

// The lines of the block as the reader left them, numbered from its first;
// the records of a CSV input's block.
void splitLines(LineBlock& block);

// The quote state of a CSV record as its bytes come, RFC 4180 with the
// file's separator: a quote opens a quoted field only where the field
// begins, a doubled quote inside it is one quote, and only a line end
// outside a quoted field ends the record.
class RecordScan {
 public:
  explicit RecordScan(char separator) : separator_(separator) {}

  // Just after the record's end in `text` (with the LF of a CR LF), read on
  // from the state the bytes before left; 0 while the record goes on.
  std::size_t end(std::string_view text);
  bool inQuotes() const { return state_ == State::quoted; }
  // The line ends inside the record's quoted fields so far.
  long lineEnds() const { return lineEnds_; }

 private:
  // closing: a quote inside a quoted field, its end or the first of two.
  enum class State : unsigned char { fieldStart, plain, quoted, closing };
  char separator_;
  State state_ = State::fieldStart;
  bool crLast_ = false;  // the last byte was a CR inside quotes: an LF next is its other half
  long lineEnds_ = 0;
};

// Where the records of `text` begin: after the UTF-8 byte-order mark when
// the text is the start of its input.
std::size_t recordsBegin(std::string_view text, bool inputStart);

// Just after the last record end of `text`, whose first byte at `from`
// begins a record, or 0 when it has none.
std::size_t afterLastRecordEnd(std::string_view text, std::size_t from, char separator);

}  // namespace mx::filter
