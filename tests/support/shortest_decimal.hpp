// A double as its shortest decimal that reads back to the same value: how
// the tests name numbers, in their checks and in the names of their cases.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace mx::testing {

inline std::string shortest(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// For the name of a case: without an exponent (1000000, not 1e+06), unless
// the value is too large or too small to be read that way.
inline std::string plainDecimal(double value) {
  const double size = std::fabs(value);
  if (size != 0.0 && (size < 1e-5 || size >= 1e16)) return shortest(value);
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

}  // namespace mx::testing
