// Text a user gave (a title, a point name, a file name, a field of a line)
// as screens, printouts and messages show it: a control byte (00-1F, 7F)
// would move the cursor, clear the screen or retitle the terminal, so it is
// shown as one stand-in, the same everywhere.  Files keep the bytes they
// were given.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mx::inline records {

// What a control byte is shown as.
inline constexpr char kControlStandIn = '?';

constexpr bool isControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

constexpr char visibleByte(char c) { return isControlByte(c) ? kControlStandIn : c; }

inline std::string visibleText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) c = visibleByte(c);
  return shown;
}

template <std::size_t N>
constexpr std::array<char, N> visibleText(const std::array<char, N>& text) {
  std::array<char, N> shown{};
  for (std::size_t i = 0; i < N; ++i) shown[i] = visibleByte(text[i]);
  return shown;
}

}  // namespace mx::records
