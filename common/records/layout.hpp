// Fixed-column record layouts.
//
// A layout is written in the source the way the screens and file lines are
// drawn on paper, for example
//
//   constexpr auto kDatePrompt =
//       layout(R"((4/, 8X, "Kérem a dátumot  EEEE-HH-NN  alakban :  ", \))");
//
// with the descriptors
//   Iw      integer in w columns          nX      skip n columns
//   Fw.d    fixed point, d decimals       "text"  literal ("" stands for ")
//   Dw.d    fraction and exponent         /       end of record
//   Aw, A   text in w columns / own size  \       stay on the line (devices)
//   r(...)  repeat group; r may also stand before a single descriptor,
//           a literal or /, as in 76("-"), 4F14.3 or 4/.
// The descriptors, the walk and the field rules mirror Fortran formatted
// I/O (ISO/IEC 1539-1:2010, 10.3 to 10.8), in which the old screens and
// files were defined.  Blanks and line breaks between descriptors are free.  A layout whose
// literal holds )" is written with a delimiter: R"~((... " EOV )"))~".
// Layouts are parsed at compile time; a malformed one stops the build, and
// the literals are turned into code-page bytes on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code_page.hpp"

namespace mx::inline records {

enum class Op : std::uint8_t {
  integer,     // Iw
  fixed,       // Fw.d
  exponent,    // Dw.d
  text,        // Aw, or A (width 0: the item's own length)
  literal,
  skip,        // nX
  recordEnd,   // /
  stay,        // backslash
  groupBegin,  // r( ... or a repeated single descriptor
  groupEnd,
};

constexpr bool isData(Op op) { return op <= Op::text; }

struct Descriptor {
  Op op = Op::literal;
  std::uint16_t width = 0;     // field width, skip count, literal length
  std::uint16_t decimals = 0;  // d of Fw.d and Dw.d
  std::uint16_t repeat = 1;    // group repeat count
  std::uint16_t offset = 0;    // literal: start in the text pool; group: index of the other end
  bool parenthesised = false;  // group written as r(...): a place the walk may resume at
};

// A parsed layout seen without its capacity: what the walk and the record
// layer work on.
struct LayoutView {
  const Descriptor* nodes = nullptr;
  std::size_t count = 0;
  const char* pool = nullptr;  // literal bytes, code page
  std::size_t restart = 0;     // where the walk resumes when items remain at the end
  bool restartHasData = false;

  constexpr std::string_view literalText(const Descriptor& d) const { return {pool + d.offset, d.width}; }
};

// A parsed layout.  N is the length of the source text, which bounds both
// the number of descriptors and the bytes of its literals.
template <std::size_t N>
struct Layout {
  Descriptor nodes[N]{};
  char pool[N]{};
  std::size_t count = 0;
  std::size_t poolSize = 0;
  std::size_t restart = 0;
  bool restartHasData = false;
  const char* error = nullptr;      // null for a good layout
  std::size_t errorAt = 0;          // offset in the source text

  constexpr LayoutView view() const { return {nodes, count, pool, restart, restartHasData}; }
  constexpr operator LayoutView() const { return view(); }
};

namespace layout_parse {

// Between descriptors; a long layout may run over several source lines.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <std::size_t N>
class Parser {
 public:
  constexpr explicit Parser(std::string_view source) : src_(source) {}

  constexpr Layout<N> run() {
    skipBlanks();
    if (!take('(')) return fail("a layout begins with (");
    if (!list(0)) return out_;
    skipBlanks();
    if (pos_ != src_.size()) return fail("text after the closing )");
    findRestart();
    return out_;
  }

 private:
  static constexpr std::uint32_t kMaxNumber = 9999;
  static constexpr int kMaxDepth = 32;
  static constexpr std::uint32_t kMaxNumericWidth = 255;

  constexpr Layout<N> fail(const char* why) {
    if (!out_.error) {
      out_.error = why;
      out_.errorAt = pos_;
    }
    return out_;
  }

  constexpr void skipBlanks() {
    while (pos_ < src_.size() && isBlank(src_[pos_])) ++pos_;
  }
  constexpr bool peek(char c) {
    skipBlanks();
    return pos_ < src_.size() && src_[pos_] == c;
  }
  constexpr bool take(char c) {
    if (!peek(c)) return false;
    ++pos_;
    return true;
  }
  // An unsigned number; false when there is none or it is too large.
  constexpr bool number(std::uint32_t& value) {
    skipBlanks();
    if (pos_ >= src_.size() || !isDigit(src_[pos_])) return false;
    value = 0;
    while (pos_ < src_.size() && isDigit(src_[pos_])) {
      value = value * 10 + static_cast<std::uint32_t>(src_[pos_++] - '0');
      if (value > kMaxNumber) return false;
    }
    return true;
  }
  constexpr std::size_t add(Descriptor d) {
    out_.nodes[out_.count] = d;
    return out_.count++;
  }

  // list := item { , item } followed by the closing parenthesis
  constexpr bool list(int depth) {
    if (take(')')) {
      fail("an empty layout or group");
      return false;
    }
    for (;;) {
      if (!item(depth)) return false;
      if (take(',')) continue;
      if (take(')')) return true;
      fail("expected , or ) between descriptors");
      return false;
    }
  }

  constexpr bool item(int depth) {
    std::uint32_t count = 1;
    skipBlanks();
    const bool counted = pos_ < src_.size() && isDigit(src_[pos_]);
    if (counted && !number(count)) return fail("number too large"), false;
    skipBlanks();
    if (pos_ >= src_.size()) return fail("layout ends inside a descriptor"), false;
    const char c = src_[pos_];
    if (counted && (c == 'X' || c == 'x')) {
      ++pos_;
      if (count == 0) return fail("0X skips nothing"), false;
      add({Op::skip, static_cast<std::uint16_t>(count), 0, 1, 0});
      return true;
    }
    if (counted && count == 0) return fail("a repeat count of 0"), false;
    if (c == '(') {
      ++pos_;
      if (depth >= kMaxDepth) return fail("groups nested too deep"), false;
      const std::size_t begin = add({Op::groupBegin, 0, 0, static_cast<std::uint16_t>(count), 0, true});
      if (!list(depth + 1)) return false;
      close(begin);
      return true;
    }
    // A repeated single descriptor is a group that the walk never resumes at.
    const std::size_t begin = count > 1 ? add({Op::groupBegin, 0, 0, static_cast<std::uint16_t>(count), 0}) : N;
    if (!single()) return false;
    if (begin != N) close(begin);
    return true;
  }

  constexpr void close(std::size_t begin) {
    const std::size_t end = add({Op::groupEnd, 0, 0, 1, static_cast<std::uint16_t>(begin)});
    out_.nodes[begin].offset = static_cast<std::uint16_t>(end);
  }

  constexpr bool single() {
    const char c = src_[pos_++];
    std::uint32_t w = 0;
    std::uint32_t d = 0;
    switch (c) {
      case '/':
        add({Op::recordEnd, 0, 0, 1, 0});
        return true;
      case '\\':
        add({Op::stay, 0, 0, 1, 0});
        return true;
      case '"':
        return literal();
      case 'I':
      case 'i':
        if (!number(w) || w == 0 || w > kMaxNumericWidth) return fail("Iw needs a width of 1 to 255"), false;
        add({Op::integer, static_cast<std::uint16_t>(w), 0, 1, 0});
        return true;
      case 'F':
      case 'f':
      case 'D':
      case 'd': {
        const bool fixed = c == 'F' || c == 'f';
        if (!number(w) || w == 0 || w > kMaxNumericWidth) return fail("Fw.d and Dw.d need a width of 1 to 255"), false;
        if (!take('.') || !number(d)) return fail("Fw.d and Dw.d need .d"), false;
        if (!fixed && d == 0) return fail("Dw.d needs at least one digit"), false;
        if (d >= w) return fail("no room for the decimal point"), false;
        add({fixed ? Op::fixed : Op::exponent, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(d), 1, 0});
        return true;
      }
      case 'A':
      case 'a':
        if (pos_ < src_.size() && isDigit(src_[pos_])) {
          if (!number(w) || w == 0) return fail("Aw needs a width of 1 or more"), false;
        }
        add({Op::text, static_cast<std::uint16_t>(w), 0, 1, 0});
        return true;
      default:
        --pos_;
        return fail("unknown descriptor"), false;
    }
  }

  // The text up to the closing quote; a doubled quote stands for one.
  constexpr bool literal() {
    char utf8[N]{};
    std::size_t length = 0;
    for (;;) {
      if (pos_ >= src_.size() || length >= N) return fail("literal without its closing quote"), false;
      const char c = src_[pos_++];
      if (c == '"') {
        if (pos_ < src_.size() && src_[pos_] == '"') {
          utf8[length++] = '"';
          ++pos_;
          continue;
        }
        break;
      }
      utf8[length++] = c;
    }
    if (length == 0) return fail("empty literal"), false;
    const auto converted = toCodePage(std::string_view(utf8, length), out_.pool + out_.poolSize);
    if (converted.error) return fail(converted.error), false;
    add({Op::literal, static_cast<std::uint16_t>(converted.size), 0, 1, static_cast<std::uint16_t>(out_.poolSize)});
    out_.poolSize += converted.size;
    return true;
  }

  // With items left at the end, the walk starts again at the last outer
  // parenthesised group, or at the start of the layout.
  constexpr void findRestart() {
    out_.restart = 0;
    for (std::size_t i = 0; i < out_.count; ++i) {
      const Descriptor& d = out_.nodes[i];
      if (d.op == Op::groupBegin) {
        if (d.parenthesised) out_.restart = i;
        i = d.offset;  // stay at the outer level
      }
    }
    for (std::size_t i = out_.restart; i < out_.count; ++i) {
      if (isData(out_.nodes[i].op)) out_.restartHasData = true;
    }
  }

  std::string_view src_;
  std::size_t pos_ = 0;
  Layout<N> out_{};
};

}  // namespace layout_parse

// Walks a layout for an operation with `items` items, telling the sink what
// to do, descriptor by descriptor:
//   bool field(const Descriptor&, std::size_t item)   false stops the walk
//   void literal(std::string_view bytes)
//   void skip(std::size_t columns)
//   bool recordEnd()                                  false stops the walk
//   void finish(bool stay)                            ends the last record
// Each item takes the next data descriptor; once the items are used up the
// walk goes on through control descriptors up to the next data descriptor or
// the end.  Items left at the end start a new record at the restart group
// (format reversion, ISO/IEC 1539-1:2010, 10.4).
template <class Sink>
constexpr void walkLayout(const LayoutView& layout, std::size_t items, Sink& sink) {
  struct Level {
    std::size_t begin;
    std::size_t left;
  };
  Level stack[64];  // entries written when their group begins: no zeroing per record
  std::size_t depth = 0;
  std::size_t next = 0;
  bool stay = false;
  std::size_t pc = 0;
  for (;;) {
    if (pc == layout.count) {
      if (next == items || !layout.restartHasData) break;
      if (!sink.recordEnd()) return;
      stay = false;
      pc = layout.restart;
      continue;
    }
    const Descriptor& d = layout.nodes[pc];
    switch (d.op) {
      case Op::groupBegin:
        stack[depth++] = {pc, d.repeat};
        break;
      case Op::groupEnd:
        if (--stack[depth - 1].left > 0) {
          pc = stack[depth - 1].begin;
        } else {
          --depth;
        }
        break;
      case Op::literal:
        sink.literal(layout.literalText(d));
        stay = false;
        break;
      case Op::skip:
        sink.skip(d.width);
        break;
      case Op::recordEnd:
        if (!sink.recordEnd()) return;
        stay = false;
        break;
      case Op::stay:
        stay = true;
        break;
      default:  // data descriptors
        if (next == items) {
          sink.finish(stay);
          return;
        }
        if (!sink.field(d, next++)) return;
        stay = false;
        break;
    }
    ++pc;
  }
  sink.finish(stay);
}

// Parses a layout; a bad one is reported in error/errorAt (for tests).
template <std::size_t N>
constexpr Layout<N> parseLayout(const char (&source)[N]) {
  return layout_parse::Parser<N>(std::string_view(source, N - 1)).run();
}

// Parses a layout at compile time; a malformed layout does not compile.
template <std::size_t N>
consteval Layout<N> layout(const char (&source)[N]) {
  Layout<N> parsed = parseLayout(source);
  if (parsed.error) throw parsed.error;  // not a constant expression: the build stops here
  return parsed;
}

}  // namespace mx::records
