// Whether a tool the tests lean on (PROJ's cs2cs, tmux, luit, perl) is
// installed: the tests that need one skip where it is not.
#pragma once

#include <cstdlib>
#include <string>

namespace mx::testing {

inline bool haveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace mx::testing
