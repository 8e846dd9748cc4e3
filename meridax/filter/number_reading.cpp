#include "number_reading.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "exact_decimal.hpp"

namespace mx::filter {

namespace {

// The digits a 64-bit integer surely holds.
constexpr std::size_t kDigitsHeld = 19;

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Eight characters as one little-endian word, the first in its lowest byte.
constexpr std::size_t kWordDigits = 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kZeros = '0' * kEveryByte;
constexpr std::uint64_t kHighNibbles = 0xF0 * kEveryByte;
constexpr std::uint64_t kHundredMillion = 100000000;

// Every byte a digit: its high nibble 3, and still 3 with 6 added (the
// first test keeps every byte below 3A + 6, so no carry crosses bytes).
constexpr bool eightDigits(std::uint64_t word) {
  return (word & kHighNibbles) == kZeros && ((word + 6 * kEveryByte) & kHighNibbles) == kZeros;
}

// The eight digits' value: neighbours joined into pairs, pairs into
// fours, fours into the eight, each step one multiplication.
constexpr std::uint64_t eightDigitsValue(std::uint64_t word) {
  constexpr std::uint64_t kEvenLanes = 0x000000FF000000FF;
  constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10000} << 32);
  std::uint64_t v = word - kZeros;
  v = v * 10 + (v >> 8);
  return ((v & kEvenLanes) * kHundredAndMillion + ((v >> 16) & kEvenLanes) * kOneAndTenThousand) >> 32;
}

// The digits from `p` on into `digits`, eight at a time while eight
// digits follow; `p` left at the first that is none.  The integer wraps
// around as the digit by digit sum would.
void readDigits(const char*& p, const char* end, std::uint64_t& digits) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= static_cast<std::ptrdiff_t>(kWordDigits)) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, kWordDigits);
      if (!eightDigits(word)) break;
      digits = digits * kHundredMillion + eightDigitsValue(word);
      p += kWordDigits;
    }
  }
  while (p != end && isDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
}

// The digits as std::from_chars reads them, with a point as the mark and
// no plus sign.
bool readByFromChars(std::string_view text, double& value) {
  std::array<char, kLongestNumber> clean;  // written before it is read
  std::size_t size = 0;
  for (const char c : text) {
    if (c == '+') continue;
    clean[size++] = c == ',' ? '.' : c;
  }
  double result = 0.0;
  const char* end = clean.data() + size;
  const auto [ptr, ec] = std::from_chars(clean.data(), end, result);
  if (ec != std::errc() || ptr != end || !std::isfinite(result)) return false;
  value = result;
  return true;
}

}  // namespace

// The digits as one integer and the count of those after the mark, read
// exactly where both fit a double (exact_decimal.hpp); every other text
// is read by std::from_chars itself.
bool readDecimal(std::string_view text, bool commaAllowed, double& value, bool& comma) {
  if (text.empty() || text.size() >= kLongestNumber) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // Past 19 digits the integer wraps around; such a text is read by
  // std::from_chars, and the integer is not used.
  std::uint64_t digits = 0;
  const char* const wholeBegin = p;
  while (p != end && isDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  const auto whole = static_cast<std::size_t>(p - wholeBegin);
  std::size_t afterMark = 0;
  const bool mark = p != end && (*p == '.' || (*p == ',' && commaAllowed));
  if (mark) {
    const bool commaMark = *p++ == ',';
    const char* const fractionBegin = p;
    // Degrees are written with nine decimals and more: eight read at once.
    readDigits(p, end, digits);
    afterMark = static_cast<std::size_t>(p - fractionBegin);
    comma = commaMark;
  }
  if (p != end || whole + afterMark == 0) return false;
  double magnitude = 0.0;
  if (whole + afterMark <= kDigitsHeld && exactDecimal(digits, static_cast<int>(afterMark), magnitude)) {
    value = negative ? -magnitude : magnitude;
    return true;
  }
  return readByFromChars(text, value);
}

}  // namespace mx::filter
