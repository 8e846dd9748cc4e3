// Ending a run on a fault that the dialogue does not handle: an unreadable
// record, a damaged coefficient file, the end of the console input.
#pragma once

#include <string_view>

namespace mx {

// Exit statuses of both programs.
enum ExitStatus : int {
  exitNormal = 0,
  exitFault = 1,         // a read, open or write the run could not go on from
  exitInputEnded = 2,    // the console input ended before the dialogue did
};

// Writes out the console, sends `message` (code-page bytes, one line) to the
// error output and ends the program with `status`.
[[noreturn]] void endRun(std::string_view message, ExitStatus status = exitFault);

}  // namespace mx
