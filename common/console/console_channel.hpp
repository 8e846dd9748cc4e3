// The console channel: the operator's terminal on standard input and
// output.  In the code page the bytes pass as they are.  On a UTF-8
// terminal the screen's bytes are shown as their characters and a typed
// line is taken into the code page; a line with a character the code page
// lacks is not taken: the console says which character it was, asks the
// question again (the lines of it written since the last empty line, at
// most kQuestionLines of them, else the line the answer is typed on) and
// reads the answer anew.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "channel.hpp"

namespace mx::inline terminal {

inline constexpr std::size_t kQuestionLines = 3;

std::unique_ptr<Channel> makeConsoleChannel(std::FILE* in = stdin, std::FILE* out = stdout);

// Writes code-page bytes to the error output: shown as UTF-8 when the
// console speaks UTF-8 and the error output is a terminal too, else as they are.
void putErrorOutput(std::string_view codePage, ConsoleEncoding consoleEncoding);

}  // namespace mx::terminal
