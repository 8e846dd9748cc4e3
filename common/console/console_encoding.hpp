// How the console's terminal writes its letters: in the code page, byte for
// byte, or in UTF-8.  The console speaks UTF-8 when
//
//   --utf8 is among the program's arguments, or
//   MERIDAX_ENCODING is utf-8 (or utf8, any case), or
//   MERIDAX_ENCODING is not set, standard input and output are both
//   terminals and the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8;
//
// any other value of MERIDAX_ENCODING (cp437, say) keeps the code page.
// Files, printouts and everything piped stay in the code page.
#pragma once

namespace mx::inline terminal {

enum class ConsoleEncoding { codePage, utf8 };

inline constexpr const char* kUtf8Argument = "--utf8";
inline constexpr const char* kEncodingVariable = "MERIDAX_ENCODING";

// The choice from the arguments, the value of MERIDAX_ENCODING (null when
// not set) and whether the console is a UTF-8 terminal.  Other arguments
// are left alone.
ConsoleEncoding consoleEncodingFrom(int argc, const char* const* argv, const char* variable, bool utf8Terminal);

// Standard input and output are terminals and the locale's character set
// is UTF-8.  The program's own locale stays "C".
bool consoleIsUtf8Terminal();

// Sets the console's encoding for the run, before its first screen.
void startConsole(int argc, const char* const* argv);

}  // namespace mx::terminal
