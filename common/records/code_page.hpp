// The console code page.  Every text of the programs is written in the
// source as UTF-8 and turned, at compile time, into the single bytes of the
// DOS code page the screens, printers and old files use.  Only the
// Hungarian letters, frame pieces and arrows of the table below exist there;
// any other character in a literal stops the build.
#pragma once

#include <cstddef>
#include <string_view>

namespace mx::inline records {

struct CodePageEntry {
  char32_t unicode;
  unsigned char byte;
};

inline constexpr CodePageEntry kCodePage[] = {
    {U'á', 0xA0}, {U'é', 0x82}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ö', 0x94}, {U'ő', 0x93},
    {U'ú', 0xA3}, {U'ü', 0x81}, {U'ű', 0x96}, {U'Á', 0x8F}, {U'É', 0x90}, {U'Ü', 0x9A},
    // screen frames
    {U'┌', 0xDA}, {U'─', 0xC4}, {U'┐', 0xBF}, {U'│', 0xB3}, {U'└', 0xC0}, {U'┘', 0xD9},
    // menu arrows
    {U'►', 0x10}, {U'↓', 0x19},
};

// Result of turning one UTF-8 text into code-page bytes.
struct CodePageResult {
  std::size_t size = 0;          // bytes written
  const char* error = nullptr;   // null when every character was converted
};

// Converts utf8 into out (room for at least utf8.size() bytes).  Printable
// ASCII passes unchanged; other characters must be in kCodePage.
constexpr CodePageResult toCodePage(std::string_view utf8, char* out) {
  CodePageResult result;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) {
        result.error = "control character in a text";
        return result;
      }
      out[result.size++] = static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) {
      result.error = "malformed UTF-8 in a text";
      return result;
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        result.error = "malformed UTF-8 in a text";
        return result;
      }
      code = (code << 6) | (next & 0x3F);
    }
    bool found = false;
    for (const auto& entry : kCodePage) {
      if (entry.unicode == code) {
        out[result.size++] = static_cast<char>(entry.byte);
        found = true;
        break;
      }
    }
    if (!found) {
      result.error = "character outside the console code page";
      return result;
    }
    i += length;
  }
  return result;
}

// A short fixed text in code-page bytes, made at compile time:
//   constexpr auto kTopLeft = codeText("┌");
template <std::size_t N>
struct CodeText {
  char bytes[N]{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
};

template <std::size_t N>
consteval CodeText<N> codeText(const char (&utf8)[N]) {
  CodeText<N> text;
  const auto result = toCodePage(std::string_view(utf8, N - 1), text.bytes);
  if (result.error) throw result.error;  // not a constant expression: the build stops here
  text.size = result.size;
  return text;
}

}  // namespace mx::records
