// Lines as a disk file or a documentation holds them: each ended by CR LF.
#pragma once

#include <string>
#include <vector>

namespace mx::testing {

inline std::string crlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace mx::testing
