// A file name typed at a prompt of either program: read into a fixed-width
// text field, blank when nothing was typed, refused when the typed line
// holds more than the field takes, and the screens that say an input file
// is not there, is no file of lines, or a name is too long.
#pragma once

#include <algorithm>
#include <span>

#include "record_io.hpp"

namespace mx::inline terminal {

// Nothing but blanks: no name was typed.
inline bool isBlank(std::span<const char> typed) {
  return std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; });
}

enum class NameAnswer { fits, tooLong };

// Reads one typed line into `field` as an A field of the field's width
// reads it.  With the blanks around it dropped, a line that holds more
// characters than the field is tooLong: a name cut to the field would
// denote another file.  A name that fits only without the blanks in front
// of it is taken whole, from the field's first column.
NameAnswer readNameAnswer(TextStream& stream, std::span<char> field);

// The input file the operator named does not open for reading.
inline constexpr auto kNoSuchFile = layout(R"~((/, /,
    "   *** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***", /,
    7X, "(Kilépés a programból:  ^C -vel)"))~");

// The name typed for an input file is a directory, a pipe, a socket or a
// device file: nothing that holds lines to read.
inline constexpr auto kNotAPlainFile = layout(R"~((/, /,
    "   *** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz). ***", /,
    7X, "(Kilépés a programból:  ^C -vel)"))~");

// A typed name longer than its field, with the field's width.
inline constexpr auto kNameTooLong = layout(R"~((/, /,
    "   *** A fájl neve (a meghajtóval és a directory-val együtt) legfeljebb ", I2, " karakter lehet! ***"))~");

}  // namespace mx::terminal
