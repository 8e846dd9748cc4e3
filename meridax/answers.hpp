// One-line answers at the console: letters, waits for Enter.
#pragma once

#include <array>

#include "record_io.hpp"

namespace mx::inline dialogue {

// A1 answer: the first character of the typed line.
inline char readLetter() {
  static constexpr auto kLetter = layout(R"((A1))");
  std::array<char, 1> answer{};
  (void)read<kLetter>(console(), answer);  // an A field always reads
  return answer[0];
}

// Asks with `prompt` until the answer begins with one of the two letters
// offered (capital or small); true for the first ("I", "D"), false for the
// second ("N", "B").
template <const auto& Prompt>
bool askLetters(char first, char second) {
  const auto small = [](char c) { return static_cast<char>(c - 'A' + 'a'); };
  for (;;) {
    write<Prompt>(console());
    const char answer = readLetter();
    if (answer == first || answer == small(first)) return true;
    if (answer == second || answer == small(second)) return false;
  }
}

// Waits for one typed line; what it holds is of no matter.
inline void waitForEnter() { (void)readLetter(); }

}  // namespace mx::dialogue
