// The filter's numbers are read by a short path where the digits allow it
// (one division by an exact power of ten) and by std::from_chars
// otherwise; every text must give std::from_chars's double bit for bit,
// and be taken or refused as the number shape says.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "filter/number_reading.hpp"

namespace mx::filter {
namespace {

// What the text reads as by std::from_chars: the mark made a point and a
// leading plus sign dropped; nullopt-like `false` when it is no number.
bool byFromChars(std::string_view text, double& value) {
  std::string clean;
  for (const char c : text) clean.push_back(c == ',' ? '.' : c);
  if (!clean.empty() && clean[0] == '+') clean.erase(0, 1);
  if (clean.empty() || clean[0] == '+') return false;
  const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  return ec == std::errc() && ptr == clean.data() + clean.size() && std::isfinite(value);
}

void expectSameAsFromChars(std::string_view text) {
  double expected = 0.0;
  ASSERT_TRUE(byFromChars(text, expected)) << text;
  double value = 0.0;
  bool comma = false;
  ASSERT_TRUE(readDecimal(text, true, value, comma)) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
  EXPECT_EQ(comma, text.find(',') != std::string_view::npos) << text;
}

// Texts where a short path goes wrong when it is taken a digit too far:
// integers about 2^53, 19 and 20 digits, powers of ten about 10^22,
// halfway cases between two doubles, zeros with a sign, leading and
// trailing zeros, the mark at either end.
TEST(FilterNumberReading, HardCasesGiveFromCharsDouble) {
  constexpr std::string_view kCases[]{
      "0", "-0", "+0", "0.0", "-0.000", ".5", "5.", "-.5", "+.5", "00012.5000", "0.1", "0.3", "-0.7",
      "9007199254740992", "9007199254740993", "9007199254740994", "9007199254740995", "900719925474099.3",
      "90071992547409.93", "0.9007199254740993", "1844674407370955161", "18446744073709551615",
      "18446744073709551616", "9999999999999999999", "99999999999999999999", "1234567890123456789.5",
      "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000000",
      "0.1000000000000000055511151231257827", "2.0000000000000002220446049250313",
      "2.0000000000000003330669073875470", "2.0000000000000001110223024625157", "650000.123", "47.497700000",
      "19.040235", "-45.000000000000000001", "123456789012345678901234567890", "0.000000000000000000000000000001",
      "4503599627370496.5", "4503599627370497.5",
      "89884656743115795386465259539451236680898848947115"};
  for (const std::string_view text : kCases) expectSameAsFromChars(text);
}

// Millions of numbers of the shapes the filter meets: EOV metres, degrees
// with nine decimals, heights, with a sign or none, with up to 21
// decimals, leading zeros, a decimal comma.
TEST(FilterNumberReading, RandomNumbersGiveFromCharsDouble) {
  std::mt19937_64 random(2027);
  std::uniform_int_distribution<int> wholeDigits(0, 10);
  std::uniform_int_distribution<int> fractionDigits(0, 21);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> choice(0, 7);
  std::string text;
  for (int k = 0; k < 2000000; ++k) {
    text.clear();
    const int sign = choice(random);
    if (sign == 0) text.push_back('-');
    if (sign == 1) text.push_back('+');
    const int whole = wholeDigits(random);
    const int fraction = fractionDigits(random);
    for (int i = 0; i < whole; ++i) text.push_back(static_cast<char>('0' + digit(random)));
    const int mark = choice(random);
    if (mark != 0 || whole == 0) {
      text.push_back(mark == 1 ? ',' : '.');
      for (int i = 0; i < fraction; ++i) text.push_back(static_cast<char>('0' + digit(random)));
    }
    if (text.find_first_of("0123456789") == std::string::npos) text.push_back('7');
    expectSameAsFromChars(text);
    if (testing::Test::HasFailure()) return;
  }
}

// Texts that are no number of the filter's shape, and a comma where the
// line's fields are separated by commas.
TEST(FilterNumberReading, RefusesWhatIsNoNumber) {
  constexpr std::string_view kNoNumbers[]{
      "", "-", "+", ".", "-.", "1.2.3", "1,2.3", "1e5", "1E5", "0x1p3", "nan", "inf", "--1", "+-1", "1-", "1 2",
      "12a", "١٢", "1234567890123456789012345678901234567890123456789012345678901234"};
  for (const std::string_view text : kNoNumbers) {
    double value = 0.0;
    bool comma = false;
    EXPECT_FALSE(readDecimal(text, true, value, comma)) << text;
  }
  double value = 0.0;
  bool comma = false;
  EXPECT_FALSE(readDecimal("12,5", false, value, comma));
  EXPECT_TRUE(readDecimal("12.5", false, value, comma));
  EXPECT_EQ(value, 12.5);
}

// The fraction's digits are read eight at a time where eight follow:
// any other byte at any place of such a window refuses the number, those
// next to the digits in ASCII ('/' and ':') and bytes with the high bit
// among them, and the windows at the end of the text, as long as 8, 16
// and 17 digits.
TEST(FilterNumberReading, EightDigitsAtOnceRefuseEveryOtherByte) {
  constexpr std::string_view kDegrees = "47.4977000019";
  for (std::size_t place = 3; place < kDegrees.size(); ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      if (c >= '0' && c <= '9') continue;
      std::string text(kDegrees);
      text[place] = c;
      double value = 0.0;
      bool comma = false;
      EXPECT_FALSE(readDecimal(text, true, value, comma)) << "byte " << byte << " at " << place;
    }
  }
  constexpr std::string_view kWindows[]{"47.49770000", "-19.0402350012345678", "0.1234567812345678",
                                        "650000.12345678", "7.12345678901234567", "12345678.12345678"};
  for (const std::string_view text : kWindows) expectSameAsFromChars(text);
}

}  // namespace
}  // namespace mx::filter
