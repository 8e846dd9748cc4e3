// A piece of text laid out as printf lays it out, for the reports and the
// picture of the command line (at most 511 bytes a piece).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace mx::inline koefax {

[[gnu::format(printf, 1, 2)]] inline std::string formatted(const char* pattern, ...) {
  char buffer[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

}  // namespace mx::koefax
