// Screens, and the files written like them, compared byte for byte with
// what was worked out by hand.  A difference is reported where a reader
// can find it: the line and column of the first byte that differs, and
// that line as wanted and as got, the code page's letters shown as the
// letters they are and the line ends and other control bytes by name.
//
//   EXPECT_BYTES(t.bytes(), run.out) << "after the second job";
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "code_page.hpp"

namespace mx::testing {

namespace screen_diff_detail {

inline std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// One byte as a failure shows it.
inline std::string shown(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  for (const CodePageEntry& entry : kCodePage) {
    if (entry.byte == byte) return utf8(entry.unicode);
  }
  switch (byte) {
    case '\r': return "<CR>";
    case '\n': return "<LF>";
    case '\f': return "<FF>";
    case '\b': return "<BS>";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "<x%02X>", byte);
      return text;
    }
  }
}

// Characters on the terminal, not bytes: a letter may take two.
inline std::size_t width(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Up to 60 bytes either side of `at` on its line, from `lineStart`; the
// caret's column in what is returned goes to `caret`.
inline std::string excerpt(const std::string& bytes, std::size_t lineStart, std::size_t at, std::size_t& caret) {
  constexpr std::size_t kReach = 60;
  const std::size_t from = at - lineStart > kReach ? at - kReach : lineStart;
  std::string text = from > lineStart ? "..." : "";
  for (std::size_t i = from; i < at; ++i) text += shown(static_cast<unsigned char>(bytes[i]));
  caret = width(text);
  bool lineEnded = false;
  std::size_t i = at;
  for (; i < bytes.size() && i < at + kReach && !lineEnded; ++i) {
    text += shown(static_cast<unsigned char>(bytes[i]));
    lineEnded = bytes[i] == '\n';
  }
  if (!lineEnded) text += i == bytes.size() ? "<end>" : "...";
  return text;
}

// The byte at `at` in hexadecimal, for files that are not text.
inline std::string hex(const std::string& bytes, std::size_t at) {
  if (at == bytes.size()) return "nothing";
  char text[8];
  std::snprintf(text, sizeof text, "x%02X", static_cast<unsigned char>(bytes[at]));
  return text;
}

}  // namespace screen_diff_detail

// Empty when the two are the same bytes; otherwise where they part.
inline std::string screenDifference(const std::string& want, const std::string& got) {
  using namespace screen_diff_detail;
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  if (at == want.size() && at == got.size()) return "";
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (want[i] == '\n') ++line, lineStart = i + 1;
  }
  std::size_t caret = 0;
  const std::string wanted = excerpt(want, lineStart, at, caret);
  const std::string gotten = excerpt(got, lineStart, at, caret);
  return "first difference at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) +
         " (byte " + std::to_string(at) + ": wanted " + hex(want, at) + ", got " + hex(got, at) + "; " +
         std::to_string(want.size()) + " bytes wanted, " + std::to_string(got.size()) + " got)\n  want \"" + wanted +
         "\"\n  got  \"" + gotten + "\"\n" + std::string(8 + caret, ' ') + "^";
}

inline ::testing::AssertionResult sameBytes(const char* wantText, const char* gotText, const std::string& want,
                                            const std::string& got) {
  const std::string difference = screenDifference(want, got);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wantText << " and " << gotText << " differ:\n" << difference;
}

}  // namespace mx::testing

#define EXPECT_BYTES(want, got) EXPECT_PRED_FORMAT2(::mx::testing::sameBytes, want, got)
