/*
 * Works on the bytes of names and fields: takes CSV quoting off, checks UTF-8, counts columns in
 * characters and converts names to the code page. The UTF-8 checks rest on characterAt, which
 * accepts one well-formed character at a time. readAsUtf8 decides for both columnAt and
 * codePageName whether bytes are taken as UTF-8 or one byte per character, so the two agree on the
 * same text and encoding.
 */
#include "name_text.hpp"

#include "utf8_code_page.hpp"
#include "visible_text.hpp"

namespace mx::filter {

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr char kQuote = '"';

constexpr bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes of a UTF-8 sequence from its first byte; 0 for none.
constexpr std::size_t sequenceLength(unsigned char lead) {
  // 80 to BF only continue a character, C0 and C1 could only start an overlong form, and F5
  // upwards would lie beyond U+10FFFF; all of them give 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// The second byte a lead byte allows, where it allows fewer than every
// continuation byte: no shorter form of a character, no surrogate, nothing
// beyond U+10FFFF.
struct SecondByteRange {
  unsigned char lead;
  unsigned char low;
  unsigned char high;
};
constexpr SecondByteRange kNarrowSecondBytes[]{{0xE0, 0xA0, 0xBF}, {0xED, 0x80, 0x9F}, {0xF0, 0x90, 0xBF}, {0xF4, 0x80, 0x8F}};

// For example E0 9F is refused as an overlong form and ED A0 as a surrogate, though both second
// bytes are continuation bytes.
bool secondByteFits(unsigned char lead, unsigned char second) {
  for (const SecondByteRange& r : kNarrowSecondBytes) {
    if (r.lead == lead) return second >= r.low && second <= r.high;
  }
  return true;
}

// The length of the UTF-8 character at `i`, 0 where none begins there.
std::size_t characterAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = sequenceLength(lead);
  // A character cut off by the end of the text is no character; the test also keeps the reads
  // below inside the text. `i` itself must be within it.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  if (length > 1 && !secondByteFits(lead, static_cast<unsigned char>(text[i + 1]))) return 0;
  return length;
}

// Whether a line's bytes are read as UTF-8.
bool readAsUtf8(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    // Plain ASCII comes out as not UTF-8 here, which changes no column, as each of its characters
    // is one byte either way.
    case TextEncoding::bytesTell: return isUtf8Text(text);
    case TextEncoding::utf8: return true;
    case TextEncoding::codePage: return false;
  }
  return false;
}

}  // namespace

std::string fieldValue(std::string_view field) {
  if (!field.starts_with(kQuote)) return std::string(field);
  std::string value;
  bool quoted = false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c != kQuote) {
      // Text after the closing quote is kept too, so "a"b gives ab.
      value.push_back(c);
    } else if (quoted && i + 1 < field.size() && field[i + 1] == kQuote) {
      // Only inside quotes do two quotes stand for one: "a""b" gives a"b, while a field of just
      // two quotes opens and closes and gives an empty value.
      value.push_back(kQuote);
      ++i;
    } else {
      quoted = !quoted;
    }
  }
  return value;
}

std::optional<char> controlByte(std::string_view name) {
  for (const char c : name) {
    if (isControlByte(c)) return c;
  }
  return std::nullopt;
}

bool isUtf8Text(std::string_view text) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = characterAt(text, i);
    if (length == 0) return false;
    beyondAscii = beyondAscii || static_cast<unsigned char>(text[i]) >= kFirstNonAscii;
    i += length;
  }
  // True needs at least one character beyond ASCII, so an empty or pure ASCII text gives false
  // even though it is valid UTF-8.
  return beyondAscii;
}

std::optional<std::size_t> firstNonUtf8Byte(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = characterAt(text, i);
    // In the bytes 41 E9 the answer is 1: E9 announces three bytes and the text ends first. ASCII
    // alone gives nullopt.
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

std::size_t nameColumns(std::string_view name, TextEncoding encoding) {
  return columnAt(name, name.size(), encoding);
}

std::size_t columnAt(std::string_view line, std::size_t offset, TextEncoding encoding) {
  // The whole line decides the encoding, not just the part before the offset, so bytes further on
  // can change how the earlier ones are counted.
  if (!readAsUtf8(line, encoding)) return offset;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
    // Counting the bytes that begin a character gives the columns: in C3 A9 31 offset 2 is column
    // 1 and offset 3 is column 2.
    if (!isContinuation(static_cast<unsigned char>(line[i]))) ++columns;
  }
  return columns;
}

CodePageName codePageName(std::string_view name, TextEncoding encoding) {
  // A name not read as UTF-8 is passed on byte for byte, with no character reported as lacking.
  if (!readAsUtf8(name, encoding)) return {std::string(name), std::nullopt};
  CodePageName out;
  const TypedLine typed = codePageFromUtf8(name, out.bytes, name.size());
  if (typed.status == TypedLine::Status::refusedCharacter) out.lacking = typed.refused;
  return out;
}

std::string utf8Character(char32_t character) {
  std::string text;
  appendUtf8Character(character, text);
  return text;
}

}  // namespace mx::filter
