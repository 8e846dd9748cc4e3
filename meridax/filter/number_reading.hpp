// A coordinate's or a height's number as the filter reads it: an optional
// sign, digits with at most one decimal mark (a point, or a decimal comma
// where the line's fields are not separated by commas) and at least one
// digit; no exponent.  The value is the nearest double, the one
// std::from_chars gives for the same digits with a point as the mark.
#pragma once

#include <cstddef>
#include <string_view>

namespace mx::filter {

// The longest number text read; a longer field is no number.
inline constexpr std::size_t kLongestNumber = 64;

// False when `text` is no such number or its value is no finite double.
// `comma` is set when the mark is a decimal comma.
bool readDecimal(std::string_view text, bool commaAllowed, double& value, bool& comma);

}  // namespace mx::filter
