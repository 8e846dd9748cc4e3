#include "field_input.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "exact_decimal.hpp"

namespace mx::inline records {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number of a real field, as digits and a power of ten.
struct DecimalNumber {
  bool negative = false;
  char mantissa[256];
  int digits = 0;
  long exponent = 0;  // value = mantissa × 10^exponent
};

// Exponents beyond this are out of every range; clamping keeps the sums finite.
constexpr long kExponentClamp = 100000;

bool parseDecimal(std::string_view f, int decimals, DecimalNumber& n) {
  std::size_t i = 0;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) n.negative = f[i++] == '-';
  bool point = false;
  int afterPoint = 0;
  for (; i < f.size(); ++i) {
    if (isDigit(f[i])) {
      n.mantissa[n.digits++] = f[i];
      if (point) ++afterPoint;
    } else if (f[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (n.digits == 0) return false;
  long exponent = 0;
  if (i < f.size()) {
    const char c = f[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return false;  // a sign alone also opens an exponent: 1.5+3
    bool negative = false;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) negative = f[i++] == '-';
    if (i == f.size()) return false;
    for (; i < f.size(); ++i) {
      if (!isDigit(f[i])) return false;
      if (exponent < kExponentClamp) exponent = exponent * 10 + (f[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  n.exponent = exponent - (point ? afterPoint : decimals);
  return true;
}

// The nearest value of type T, or false when it lies beyond T's range.
template <class T>
bool nearest(const DecimalNumber& n, T& value) {
  char text[300];
  int size = 0;
  for (int i = 0; i < n.digits; ++i) text[size++] = n.mantissa[i];
  text[size++] = 'e';
  const auto end = std::to_chars(text + size, text + sizeof text, n.exponent).ptr;
  T result{};
  const auto [ptr, ec] = std::from_chars(text, end, result);
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large is bad data.
    bool anyDigit = false;
    for (int i = 0; i < n.digits; ++i) anyDigit |= n.mantissa[i] != '0';
    if (anyDigit && n.exponent + n.digits > 0) return false;
    result = T(0);
  } else if (ec != std::errc() || ptr != end || !std::isfinite(result)) {
    return false;
  }
  value = n.negative ? -result : result;
  return true;
}

// Digits with at most one decimal point, an optional sign in front, no
// exponent, read as one integer over its power of ten (exact_decimal.hpp).
// False (nothing stored) for every other field, which the general path
// then reads or refuses.
constexpr int kMaxPlainDigits = 19;  // any 19 digits fit 64 bits

template <class T>
bool parsePlainDecimal(std::string_view f, int decimals, T& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) negative = f[i++] == '-';
  std::uint64_t mantissa = 0;
  int digits = 0;
  int afterPoint = 0;
  bool point = false;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (isDigit(c)) {
      if (++digits > kMaxPlainDigits) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      afterPoint += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  const int scale = point ? afterPoint : decimals;
  T result{};
  if (digits == 0 || !exactDecimal(mantissa, scale, result)) return false;
  value = negative ? -result : result;
  return true;
}

template <class T>
bool parseRealGeneralAs(std::string_view field, int decimals, T& value) {
  if (field.empty()) {
    value = T(0);
    return true;
  }
  DecimalNumber n;
  if (!parseDecimal(field, decimals, n)) return false;
  return nearest(n, value);
}

}  // namespace

NumericField takeNumericField(std::string_view line, std::size_t& pos, int width) {
  NumericField field;
  for (int taken = 0; taken < width && pos < line.size(); ++taken) {
    const char c = line[pos++];
    if (c == ',') break;
    if (c == ' ' || c == '\t') continue;
    field.chars[field.size++] = c;
  }
  return field;
}

bool parseInteger(std::string_view f, std::int64_t& value) {
  if (f.empty()) {
    value = 0;
    return true;
  }
  std::size_t i = 0;
  const bool negative = f[0] == '-';
  if (f[0] == '+' || f[0] == '-') ++i;
  if (i == f.size()) return false;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
  std::int64_t magnitude = 0;
  for (; i < f.size(); ++i) {
    if (!isDigit(f[i])) return false;
    magnitude = magnitude * 10 + (f[i] - '0');
    if (magnitude > kLimit) return false;  // no field of the programs holds more than 32 bits
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

bool parseRealGeneral(std::string_view field, int decimals, double& value) {
  return parseRealGeneralAs(field, decimals, value);
}
bool parseRealGeneral(std::string_view field, int decimals, float& value) {
  return parseRealGeneralAs(field, decimals, value);
}

bool parseReal(std::string_view field, int decimals, double& value) {
  return parsePlainDecimal(field, decimals, value) || parseRealGeneralAs(field, decimals, value);
}
bool parseReal(std::string_view field, int decimals, float& value) {
  return parsePlainDecimal(field, decimals, value) || parseRealGeneralAs(field, decimals, value);
}

}  // namespace mx::records
