// A point name as the filter read it: UTF-8 text (valid UTF-8 with a
// letter beyond ASCII) or the bytes of the code page the dialogue's files
// hold.  Columns are counted in characters; the dialogue's layout takes
// the name in its code page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mx::filter {

// A CSV field's value: a quoted field without its quotes, each doubled
// quote inside it one quote; any other field as it stands.
std::string fieldValue(std::string_view field);

// A control byte of the name (a line end, a tab), which a fixed-column
// record cannot hold.
std::optional<char> controlByte(std::string_view name);

// Valid UTF-8 with at least one character beyond ASCII.
bool isUtf8Text(std::string_view text);

// The columns the name takes: its characters in UTF-8, else its bytes.
std::size_t nameColumns(std::string_view name);

// The columns before byte `offset` of a line, counted as nameColumns does.
std::size_t columnAt(std::string_view line, std::size_t offset);

// The name in the code page, or the first character the code page lacks.
struct CodePageName {
  std::string bytes;
  std::optional<char32_t> lacking;
};
CodePageName codePageName(std::string_view name);

// One character in UTF-8, as a message shows it.
std::string utf8Character(char32_t character);

}  // namespace mx::filter
