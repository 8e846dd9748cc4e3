// Input of single numeric fields: what a field of w columns holds, and the
// number it stands for.  Blanks and tabs count for nothing; without a
// decimal point the last d digits are decimals (millimetres, ten-thousandths
// of a second), so 1245 in F8.2 is 12.45.
#pragma once

#include <cstdint>
#include <string_view>

namespace mx::inline records {

// The characters of a numeric field of `width` columns starting at `pos` in
// `line`, blanks and tabs removed.  The field ends early at the end of the
// line or at a comma, which is consumed.  `pos` is moved past the field.
struct NumericField {
  char chars[256];
  int size = 0;
  std::string_view view() const { return {chars, static_cast<std::size_t>(size)}; }
};
NumericField takeNumericField(std::string_view line, std::size_t& pos, int width);

// Each returns false on bad data and then leaves `value` untouched.
// An empty field reads as 0.
bool parseInteger(std::string_view field, std::int64_t& value);
bool parseReal(std::string_view field, int decimals, double& value);
bool parseReal(std::string_view field, int decimals, float& value);
// The same reading by way of the decimal text and the library's
// conversion, for every field; parseReal takes an exact integer path for
// plain decimals and stores the same value.
bool parseRealGeneral(std::string_view field, int decimals, double& value);
bool parseRealGeneral(std::string_view field, int decimals, float& value);

}  // namespace mx::records
