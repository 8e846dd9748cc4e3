// Output of single fields: the decimal digits of a value with their
// rounding, and the laying out of those digits in a field of fixed width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mx::inline records {

// A value as significant decimal digits: value = ±0.d1 d2 ... dn × 10^exponent.
// Zero has all digits 0 and exponent 0.
struct DecimalDigits {
  static constexpr int maxDigits = 17;
  char digits[maxDigits]{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// The value rounded to nearest to `significant` digits (16 for a double
// item, 7 for a single-precision one).  The value must be finite.
DecimalDigits decimalDigits(double value, int significant);

// Rounds the digit string to its first `keep` digits, a first dropped digit
// of 5 or more raising the last kept one; a carry out of the first digit
// raises the exponent.  keep may be 0 or negative (nothing kept).
void roundDigits(DecimalDigits& value, int keep);

// Each appends exactly `width` characters to out: the text right-aligned,
// or `width` asterisks when it does not fit.
void appendInteger(std::string& out, std::int64_t value, int width);
void appendFixed(std::string& out, double value, int width, int decimals, int significant);
// The same field by way of the digit string of decimalDigits, for every
// value; appendFixed takes an exact integer path where the value allows it
// and gives the same bytes.
void appendFixedGeneral(std::string& out, double value, int width, int decimals, int significant);
// Dw.d: .ddd with the exponent D+nn, or +nnn without the letter once the
// exponent needs three digits (ISO/IEC 1539-1:2010, 10.7.2.3.2).
void appendExponent(std::string& out, double value, int width, int decimals, int significant);

// The value with `decimals` decimals exactly as std::to_chars writes it in
// the fixed notation (the binary value rounded to nearest, ties to even, a
// 0 before the point, the sign of a negative value even when it rounds to
// zero), at its own length: an exact integer path for the values of
// coordinates, to_chars for the rest.
void appendCorrectlyRounded(std::string& out, double value, int decimals);

// Aw: the text right-aligned in `width` columns, or its first `width`
// characters.  A (width 0): the text at its own length.
void appendText(std::string& out, std::string_view text, int width);

}  // namespace mx::records
