// The tests' texts, written in UTF-8, as the console code-page bytes the
// programs and their files hold.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "code_page.hpp"

namespace mx::testing {

inline std::string cp(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  const CodePageResult r = toCodePage(utf8, out.data());
  if (r.error) throw std::invalid_argument(r.error);
  out.resize(r.size);
  return out;
}

}  // namespace mx::testing
