// A file name typed at a prompt of either program: read into a fixed-width
// text field, blank when nothing was typed, and the screens that say an
// input file is not there or is no file of lines.
#pragma once

#include <algorithm>
#include <span>

#include "record_io.hpp"

namespace mx {

// Nothing but blanks: no name was typed.
inline bool isBlank(std::span<const char> typed) {
  return std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; });
}

// The input file the operator named does not open for reading.
inline constexpr auto kNoSuchFile = layout(R"~((/, /,
    "   *** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***", /,
    7X, "(Kilépés a programból:  ^C -vel)"))~");

// The name typed for an input file is a directory, a pipe, a socket or a
// device file: nothing that holds lines to read.
inline constexpr auto kNotAPlainFile = layout(R"~((/, /,
    "   *** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz). ***", /,
    7X, "(Kilépés a programból:  ^C -vel)"))~");

}  // namespace mx
