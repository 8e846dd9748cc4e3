// The fields of one CSV line as RFC 4180 has them, the quotes kept.
#pragma once

#include <string>
#include <vector>

namespace mx::testing {

inline std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

}  // namespace mx::testing
