/*
 * Finds where lines and CSV records end in a block of input bytes, and cuts the block into
 * numbered entries. splitLines first enters a passed-over line if there is one, then either walks
 * the text with memchr or hands it to splitRecords when the layout says the input has records.
 * RecordScan carries the quote state from byte to byte, so a new scan is needed for each record.
 * Entries hold offsets into the block's text, not copies, so that text must stay in place while
 * they are used.
 */
#include "line_ends.hpp"

#include <cstring>

namespace mx::filter {

namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kQuote = '"';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Bytes counted in one byte-wide sum before it could overflow.
constexpr std::size_t kCountRun = 255;

bool isLineEnd(char c) { return c == kLf || c == kCr; }

// The LFs of `text`, summed in runs a compiler turns into vector code.
std::size_t countLf(const char* p, std::size_t size) {
  // The inner sum is one byte wide and holds 255 at most, which a run of 255 LFs just reaches; a
  // longer run would wrap to 0.
  std::size_t total = 0;
  while (size > 0) {
    const std::size_t run = size < kCountRun ? size : kCountRun;
    unsigned char inRun = 0;
    for (std::size_t i = 0; i < run; ++i) inRun += static_cast<unsigned char>(p[i] == kLf);
    total += inRun;
    p += run;
    size -= run;
  }
  return total;
}

// The place of the first CR at or after `from`, or the text's size.
std::size_t crFrom(std::string_view text, std::size_t from) {
  // Keeps memchr away from the data pointer of an empty text, and lets callers pass an offset just
  // past a final CR.
  if (from >= text.size()) return text.size();
  const void* cr = std::memchr(text.data() + from, kCr, text.size() - from);
  return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : text.size();
}

}  // namespace

std::size_t afterLastLineEnd(std::string_view text) {
  for (std::size_t i = text.size(); i > 0; --i) {
    if (isLineEnd(text[i - 1])) return i;
  }
  return 0;
}

std::size_t afterFirstLineEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kLf) return i + 1;
    // A CR on the last byte counts as a whole line end; an LF that follows in later bytes is not
    // seen here.
    if (text[i] == kCr) return i + 1 < text.size() && text[i + 1] == kLf ? i + 2 : i + 1;
  }
  return 0;
}

long countLines(std::string_view text) {
  if (text.empty()) return 0;
  // Every LF ends a line, whether alone or after a CR, so only the lone CRs and an unended last
  // line remain to be added. For "a\r\nb\rc" that is 1 LF, 1 lone CR and the final c: 3 lines.
  std::size_t ends = countLf(text.data(), text.size());
  // A CR ends a line of its own unless an LF follows it.
  for (std::size_t i = crFrom(text, 0); i < text.size(); i = crFrom(text, i + 1)) {
    if (i + 1 == text.size() || text[i + 1] != kLf) ++ends;
  }
  if (!isLineEnd(text.back())) ++ends;
  return static_cast<long>(ends);
}

std::size_t RecordScan::end(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes neither the separator nor a line end closes anything; line ends are only
    // counted, a CR LF once, at its CR. crLast_ outlives the call, so a pair split between two
    // texts still counts once.
    if (state_ == State::quoted) {
      if (c == kQuote) {
        state_ = State::closing;
      } else if (c == kCr || (c == kLf && !crLast_)) {
        ++lineEnds_;
      }
      crLast_ = c == kCr;
      continue;
    }
    if (c == kLf) return i + 1;
    if (c == kCr) return i + 1 < text.size() && text[i + 1] == kLf ? i + 2 : i + 1;
    if (c == separator_) {
      state_ = State::fieldStart;
    } else if (c == kQuote && (state_ == State::fieldStart || state_ == State::closing)) {
      state_ = State::quoted;
    } else {
      state_ = State::plain;
    }
  }
  return 0;
}

std::size_t recordsBegin(std::string_view text, bool inputStart) {
  return inputStart && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

std::size_t afterLastRecordEnd(std::string_view text, std::size_t from, char separator) {
  std::size_t last = 0;
  while (from < text.size()) {
    RecordScan scan(separator);
    const std::size_t after = scan.end(text.substr(from));
    // An unfinished record at the end leaves `last` at the end of the record before it.
    if (after == 0) break;
    from += after;
    last = from;
  }
  return last;
}

namespace {

// The records of a CSV input's block, each numbered by its first line and
// counting the lines inside it; the last one still in quotes at the end of
// the text runs to the end of the input.
void splitRecords(LineBlock& block, long number) {
  const std::string_view text = block.text();
  std::size_t begin = 0;
  while (begin < text.size()) {
    RecordScan scan(block.layout->separator);
    // The scan starts behind a byte-order mark, since a quote after the mark would otherwise not
    // stand at a field's start. The entry itself still begins at `begin`, with the mark in it.
    const std::size_t from = begin + recordsBegin(text.substr(begin), number == 1);
    const std::size_t after = scan.end(text.substr(from));
    if (after == 0) {
      block.lines.push_back(BlockLine{.number = number,
                                      .begin = static_cast<std::uint32_t>(begin),
                                      .size = static_cast<std::uint32_t>(text.size() - begin),
                                      .unread = scan.inQuotes() ? Unread::unclosedQuote : Unread::no});
      return;
    }
    const std::size_t next = from + after;
    // Takes the line end off the record: for "a,b\r\n" next is 5, end goes from 4 to 3, and the
    // size is 3.
    std::size_t end = next - 1;
    if (text[end] == kLf && end > from && text[end - 1] == kCr) --end;
    block.lines.push_back(BlockLine{.number = number,
                                    .begin = static_cast<std::uint32_t>(begin),
                                    .size = static_cast<std::uint32_t>(end - begin)});
    number += 1 + scan.lineEnds();
    begin = next;
  }
}

}  // namespace

void splitLines(LineBlock& block) {
  block.lines.clear();
  long number = block.firstLine;
  if (block.passedFirst != Unread::no) {
    // The passed-over line gets an entry without text so that it can still be reported in its
    // place; the numbers then go on after all the lines it covered.
    block.lines.push_back(BlockLine{.number = number, .unread = block.passedFirst});
    number += block.passedLines;
  }
  if (block.layout && block.layout->records) {
    splitRecords(block, number);
    return;
  }
  const std::string_view text = block.text();
  const char* base = text.data();
  std::size_t begin = 0;
  std::size_t nextCr = crFrom(text, 0);
  while (begin < text.size()) {
    // The next CR is kept until the walk has passed it, so a text with few CRs is not searched to
    // its end for each line. This refresh also keeps nextCr - begin from going below zero.
    if (nextCr < begin) nextCr = crFrom(text, begin);
    const void* lf = std::memchr(base + begin, kLf, nextCr - begin);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : nextCr;
    block.lines.push_back(BlockLine{.number = number++,
                                    .begin = static_cast<std::uint32_t>(begin),
                                    .size = static_cast<std::uint32_t>(end - begin)});
    // Only a last line without a line end gets here; a text that closes with one leaves the loop
    // by its condition, with no empty line added.
    if (end == text.size()) break;
    begin = end + 1;
    if (base[end] == kCr && begin < text.size() && base[begin] == kLf) ++begin;
  }
}

}  // namespace mx::filter
