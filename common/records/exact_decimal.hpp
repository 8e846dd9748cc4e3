// A decimal number read as its digits in one integer and the count of
// digits after the decimal point.  Where the integer and ten to that count
// are both exact in T, one division rounds to the nearest T as the decimal
// number itself would be rounded: the value std::from_chars gives for the
// same digits, without its general path.
#pragma once

#include <cstdint>

namespace mx::inline records {

// The integers and powers of ten that T holds as they are.
template <class T>
struct ExactRange;
template <>
struct ExactRange<double> {
  static constexpr std::uint64_t mantissa = std::uint64_t{1} << 53;
  static constexpr int power = 22;
};
template <>
struct ExactRange<float> {
  static constexpr std::uint64_t mantissa = std::uint64_t{1} << 24;
  static constexpr int power = 10;
};

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa / 10^scale, or false (nothing stored) outside the exact range.
template <class T>
constexpr bool exactDecimal(std::uint64_t mantissa, int scale, T& magnitude) {
  if (mantissa > ExactRange<T>::mantissa || scale < 0 || scale > ExactRange<T>::power) return false;
  magnitude = static_cast<T>(mantissa) / static_cast<T>(kExactPowersOfTen[scale]);
  return true;
}

}  // namespace mx::records
