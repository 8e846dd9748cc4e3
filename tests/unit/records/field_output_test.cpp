// Output fields, worked out by hand from the field rules: right-aligned,
// no zero before the point, 16 significant digits (7 for single precision)
// rounded first and then rounded again to the field.
#include "field_output.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "shortest_decimal.hpp"

namespace mx {
namespace {

struct RealCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

// The value and the field's width and decimals.
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << testing::plainDecimal(c.value) << " in " << c.width << "." << c.decimals;
}

class FixedField : public ::testing::TestWithParam<RealCase> {};

TEST_P(FixedField, WritesTheRoundedDigits) {
  const RealCase& c = GetParam();
  std::string out;
  appendFixed(out, c.value, c.width, c.decimals, 16);
  EXPECT_EQ(out, c.expected) << c.value << " in F" << c.width << "." << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedField,
    ::testing::Values(
        // below 1: no zero before the point; the sign only when a digit shows
        RealCase{0.012, 11, 3, "       .012"}, RealCase{-0.012, 11, 3, "      -.012"},
        RealCase{0.0, 11, 3, "       .000"}, RealCase{-0.0, 8, 3, "    .000"},
        RealCase{-0.0004, 11, 3, "       .000"}, RealCase{-0.0006, 8, 3, "   -.001"},
        RealCase{0.00049, 8, 3, "    .000"}, RealCase{0.0005, 8, 3, "    .001"},
        // no decimals: a lone 0 only when no digit would show
        RealCase{0.3, 5, 0, "   0."}, RealCase{0.5, 5, 0, "   1."}, RealCase{12.0, 5, 0, "  12."},
        RealCase{-0.3, 5, 0, "   0."},
        RealCase{0.5, 7, 4, "  .5000"}, RealCase{23.7654, 7, 4, "23.7654"},
        // carries through the digits and into a new integer digit
        RealCase{9.9996, 6, 3, "10.000"}, RealCase{0.9996, 6, 3, " 1.000"}, RealCase{0.9996, 5, 3, "1.000"},
        RealCase{999.9996, 7, 3, "*******"}, RealCase{-9.9996, 7, 3, "-10.000"},
        // overflow fills the field
        RealCase{100000000.0, 11, 3, "***********"}, RealCase{-1234567.0, 11, 3, "***********"},
        RealCase{1234567.0, 11, 3, "1234567.000"}, RealCase{1e300, 12, 3, "************"},
        // the 16-digit form is what gets rounded, not the exact binary value
        RealCase{2.675, 5, 2, " 2.68"}, RealCase{1.0005, 6, 3, " 1.001"},
        // at most 16 significant digits come from the value
        RealCase{0.1, 20, 18, " .100000000000000000"},
        RealCase{1234567890123456789.0, 25, 3, "  1234567890123457000.000"},
        RealCase{650000.0 + 1.0 / 3.0, 18, 9, "  650000.333333333"},
        RealCase{1e-20, 8, 3, "    .000"}));

TEST(FixedField, SinglePrecisionItemsCarrySevenDigits) {
  struct Case {
    float value;
    int width, decimals;
    const char* expected;
  };
  const Case cases[] = {
      {23.7654f, 7, 4, "23.7654"},
      // 0.1f is 0.100000001490116...; seven digits give .1000000
      {0.1f, 12, 10, " .1000000000"},
      // 2.675f is 2.67499995...; brought to seven digits it is 2.675000 first
      {2.675f, 5, 2, " 2.68"},
      {12.12345f, 7, 4, "12.1235"},
      // 59.99999f is 59.9999885...: seven digits 59.99999, then the field carries
      {59.99999f, 7, 4, "60.0000"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendFixed(out, c.value, c.width, c.decimals, 7);
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

class ExponentField : public ::testing::TestWithParam<RealCase> {};

TEST_P(ExponentField, WritesFractionAndExponent) {
  const RealCase& c = GetParam();
  std::string out;
  appendExponent(out, c.value, c.width, c.decimals, 16);
  EXPECT_EQ(out, c.expected) << c.value << " in D" << c.width << "." << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentField,
    ::testing::Values(
        RealCase{1.0, 24, 16, "   .1000000000000000D+01"}, RealCase{-123.456, 24, 16, "  -.1234560000000000D+03"},
        RealCase{0.0, 24, 16, "   .0000000000000000D+00"}, RealCase{-0.0, 24, 16, "   .0000000000000000D+00"},
        RealCase{2.5e-120, 24, 16, "   .2500000000000000-119"},
        // two exponent digits up to 99, then sign and three digits, no letter
        RealCase{1e-100, 10, 4, " .1000D-99"}, RealCase{1e-101, 10, 4, " .1000-100"},
        RealCase{1e200, 10, 4, " .1000+201"},
        // a carry that turns the fraction into 1 raises the exponent
        RealCase{0.99999, 10, 3, "  .100D+01"}, RealCase{9.9995e-6, 10, 4, " .1000D-04"},
        RealCase{6367558.4969, 24, 16, "   .6367558496900000D+07"},
        RealCase{0.000837611753639492, 24, 16, "   .8376117536394920D-03"},
        RealCase{-1.0, 10, 4, "-.1000D+01"}, RealCase{-1.0, 9, 4, "*********"}));

TEST(IntegerField, RightAlignedWithMinusAndAsterisks) {
  struct Case {
    std::int64_t value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {100, 2, "**"}, {-5, 2, "-5"}, {0, 2, " 0"}, {-10, 2, "**"}, {7, 4, "   7"},
      {2147483647, 10, "2147483647"}, {-2147483648LL, 11, "-2147483648"},
      // automatic point numbers may run past 32 bits
      {4294967296LL, 10, "4294967296"}, {12345678901LL, 10, "**********"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendInteger(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value << " in I" << c.width;
  }
}

TEST(TextField, PadsInFrontOrCutsOnTheRight) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"ABC", 5, "  ABC"}, {"ABCDEF", 3, "ABC"}, {"ABC", 3, "ABC"}, {"ABC", 0, "ABC"}, {"", 2, "  "}, {"", 0, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    appendText(out, c.text, c.width);
    EXPECT_EQ(out, c.expected) << c.text << " in A" << c.width;
  }
}

TEST(FixedField, ValuesThatAreNotNumbersAreShownPlainly) {
  std::string out;
  appendFixed(out, std::numeric_limits<double>::quiet_NaN(), 8, 3, 16);
  appendFixed(out, -std::numeric_limits<double>::infinity(), 5, 3, 16);
  appendExponent(out, std::numeric_limits<double>::infinity(), 2, 1, 16);
  EXPECT_EQ(out, "     NaN -Inf**");
}

}  // namespace
}  // namespace mx

namespace mx {
namespace {

// The digit strings agree with the library's correctly rounded conversion
// across the magnitudes of coordinates, angles, seconds and beyond.
TEST(DecimalDigits, AgreeWithTheCorrectlyRoundedLibraryConversion) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    const int decade = static_cast<int>(next() % 40) - 12;  // 1e-12 .. 1e27
    const double mantissa = 1.0 + static_cast<double>(next() >> 11) * 0x1p-53 * 9.0;
    double value = mantissa * std::pow(10.0, decade);
    if (i % 7 == 0) value = std::nextafter(std::round(value * 1000.0) / 1000.0 + 0.0005, 0.0);  // near ties
    for (const int significant : {16, 7}) {
      const double v = significant == 7 ? static_cast<double>(static_cast<float>(value)) : value;
      char text[40]{};
      *std::to_chars(text, text + sizeof text - 1, v, std::chars_format::scientific, significant - 1).ptr = '\0';
      std::string expected(1, text[0]);
      expected.append(text + 2, static_cast<std::size_t>(significant - 1));
      const int exponent = std::atoi(text + significant + 2) + 1;
      const DecimalDigits d = decimalDigits(v, significant);
      ASSERT_EQ(std::string(d.digits, static_cast<std::size_t>(d.count)), expected) << text;
      ASSERT_EQ(d.exponent, exponent) << text;
    }
  }
}

}  // namespace
}  // namespace mx
