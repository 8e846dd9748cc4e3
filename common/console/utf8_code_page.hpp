// The console code page on a UTF-8 terminal.  The code page is CP437 with
// the Hungarian letters at three of its bytes (93 ő for ô, 96 ű for û,
// 8F Á for Å) and the menu arrows ► and ↓ at 10 and 19; every byte above
// 7F stands for one character, the bytes below 80 are ASCII and line
// control.  A screen's bytes are shown as those characters; a typed
// character is taken as its byte, and a character the code page lacks
// (€, Ő, ô) has no byte and is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mx::inline terminal {

// The character a code-page byte shows on a UTF-8 screen.
char32_t shownCharacter(unsigned char byte);

// The code-page byte of a typed character; none when the code page lacks it.
std::optional<unsigned char> codePageByte(char32_t character);

// Appends code-page bytes to `utf8` as the characters they show.
void appendAsUtf8(std::string_view codePage, std::string& utf8);

// Appends one character in UTF-8.
void appendUtf8Character(char32_t character, std::string& utf8);

// What became of a typed UTF-8 line.
struct TypedLine {
  enum class Status { taken, refusedCharacter, malformed };
  Status status = Status::taken;
  char32_t refused = 0;  // the first character the code page lacks
  bool taken() const { return status == Status::taken; }
};

// Turns a typed UTF-8 line into code-page bytes in `codePage`, keeping the
// first `kept` of them, as a line of the code page keeps its first columns;
// the characters after those are not looked at.  A refused or malformed
// line leaves in `codePage` what was taken before it.
TypedLine codePageFromUtf8(std::string_view utf8, std::string& codePage, std::size_t kept);

}  // namespace mx::terminal
