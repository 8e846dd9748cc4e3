/*
 * Flushes the screen, writes the message to stderr, then exits without unwinding the callers'
 * locals.
 */
#include "run_end.hpp"

#include <cstdio>
#include <cstdlib>

namespace mx {

void endRun(std::string_view message, ExitStatus status) {
  std::fflush(stdout);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputs("\r\n", stderr);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace mx
