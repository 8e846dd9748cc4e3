// A point name as the filter read it: UTF-8 text or the bytes of the code
// page the dialogue's files hold (CP437 with ő, ű and Á at three of its
// bytes).  --encoding settles which for the whole run, or each line tells
// by its bytes: valid UTF-8 with a letter beyond ASCII is UTF-8.  Columns
// are counted in characters; the dialogue's layout takes the name in its
// code page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mx::filter {

// How the bytes of a line are read.
enum class TextEncoding {
  bytesTell,  // UTF-8 where the bytes are UTF-8 with a letter beyond ASCII, else the code page
  utf8,       // every line UTF-8; a line that is not is refused
  codePage,   // a byte is a character, also where the bytes happen to be UTF-8
};

// A CSV field's value: a quoted field without its quotes, each doubled
// quote inside it one quote; any other field as it stands.
std::string fieldValue(std::string_view field);

// A control byte of the name (a line end, a tab), which a fixed-column
// record cannot hold.
std::optional<char> controlByte(std::string_view name);

// Valid UTF-8 with at least one character beyond ASCII.
bool isUtf8Text(std::string_view text);

// The offset of the first byte that begins no UTF-8 character, or none
// when the whole text is UTF-8 (plain ASCII is).
std::optional<std::size_t> firstNonUtf8Byte(std::string_view text);

// The columns the name takes: its characters in UTF-8, else its bytes.
std::size_t nameColumns(std::string_view name, TextEncoding encoding);

// The columns before byte `offset` of a line, counted as nameColumns does.
std::size_t columnAt(std::string_view line, std::size_t offset, TextEncoding encoding);

// The name in the code page, or the first character the code page lacks.
struct CodePageName {
  std::string bytes;
  std::optional<char32_t> lacking;
};
CodePageName codePageName(std::string_view name, TextEncoding encoding);

// One character in UTF-8, as a message shows it.
std::string utf8Character(char32_t character);

}  // namespace mx::filter
