/*
 * Checks the geodetic constants digit by digit, since a plain comparison of doubles would pass a
 * decimal with a surplus or missing digit that rounds to the same double. Each row's value is
 * printed by shortest, and significantDigits brings that text and the row's literal to one form,
 * so that notation alone cannot make them differ. The two pairs must then agree in digits and in
 * magnitude.
 */
#include "geodetic_constants.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "shortest_decimal.hpp"

namespace {

using mx::testing::shortest;

// A positive decimal reduced to its significant digits and the power of
// ten of the first of them: "0.0001" and "1e-04" both give ("1", -4),
// "650000.0" and "650000" give ("65", 5).
std::pair<std::string, int> significantDigits(std::string_view text) {
  std::string digits;
  int pointAt = -1;
  int exponent = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // The point's place is the count of digits before it, leading zeros included: 1 in "0.0001", 7
    // in "6378512.966".
    if (ch == '.') {
      pointAt = static_cast<int>(digits.size());
    } else if (ch == 'e') {
      // The copy gives atoi the terminated string that a string_view does not promise. Sign and
      // leading zero are read too: "-04" gives -4.
      exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
      break;
    } else {
      // Whatever is neither point nor 'e' is kept as a digit, even a sign, so the text must be a
      // positive number.
      digits += ch;
    }
  }
  // Without a point, as in "1e-04", the point stands after the last digit.
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  const std::size_t first = digits.find_first_not_of('0');
  // Zero has no first significant digit, so every spelling of it gets one fixed pair; substr would
  // throw on npos.
  if (first == std::string::npos) return {"0", 0};
  const std::size_t last = digits.find_last_not_of('0');
  // "0.0001" collects "00001" with the point at 1 and the first significant digit at 4: 1 - 1 - 4
  // + 0 = -4. "1e-04" gives 1 - 1 - 0 - 4, the same.
  return {digits.substr(first, last - first + 1), pointAt - 1 - static_cast<int>(first) + exponent};
}

// Each stored value, printed in its shortest exact form, reads as the
// decimal of the constants table: no digit more, none less, none other.
TEST(GeodeticConstants, StoredAsTheTabledDecimals) {
  using namespace mx;
  const struct {
    const char* name;
    double value;
    const char* decimal;
  } table[] = {
      {"Bessel e", bessel1841::e, "0.081696831215"},
      {"Bessel lambda0", bessel1841::lambda0, "0.3324706782"},
      {"Bessel k", bessel1841::k, "1.003016135133"},
      {"Bessel n", bessel1841::n, "1.000751489594"},
      {"Bessel R1", bessel1841::R1, "6378512.966"},
      {"Bessel cos phi0", bessel1841::cosPhi0, "0.676372135"},
      {"Bessel sin phi0", bessel1841::sinPhi0, "0.73656006883"},
      {"IUGG-67 e", iugg67::e, "0.0818205679"},
      {"IUGG-67 lambda0", iugg67::lambda0, "0.33246029531"},
      {"IUGG-67 k", iugg67::k, "1.0031100083"},
      {"IUGG-67 n", iugg67::n, "1.0007197049"},
      {"IUGG-67 R2", iugg67::R2, "6379743.001"},
      {"EOV k0", iugg67::k0, "0.99993"},
      {"EOV cos phi0", iugg67::cosPhi0, "0.68072086898"},
      {"EOV sin phi0", iugg67::sinPhi0, "0.73254289884"},
      {"EOV Y0", iugg67::Y0, "650000.0"},
      {"EOV X0", iugg67::X0, "200000.0"},
      {"Krasovsky e", krasovsky::e, "0.0818133340227513"},
      {"Krasovsky A", krasovsky::A, "6367558.4969"},
      {"Krasovsky beta1", krasovsky::beta1, "0.000837611753639492"},
      {"Krasovsky beta2", krasovsky::beta2, "7.60634614370146e-07"},
      {"Krasovsky beta3", krasovsky::beta3, "1.19712282457446e-09"},
      {"Krasovsky delta1", krasovsky::delta1, "0.000837612100541606"},
      {"Krasovsky delta2", krasovsky::delta2, "5.90416857190175e-08"},
      {"Krasovsky delta3", krasovsky::delta3, "1.67276834018082e-10"},
      {"WGS-84 a", wgs84::a, "6378137.0"},
      {"WGS-84 b", wgs84::b, "6356752.314"},
      {"WGS-84 e2", wgs84::e2, "0.006694380066764699"},
      {"WGS-84 e'2", wgs84::ep2, "0.006739496819936103"},
      {"pi", angles::pi, "3.141592653589793"},
      {"degrees in pi", angles::degreesInPi, "180.0"},
      {"degrees per radian", angles::degreesPerRadian, "57.2957795130822"},
      {"pi/2", angles::halfPi, "1.5707963267948"},
      {"3pi/2", angles::threeHalvesPi, "4.7123889803845"},
      {"pi, 14 digits", angles::pi14, "3.1415926535897"},
      {"2pi, 14 digits", angles::twoPi14, "6.2831853071794"},
      {"latitude tolerance", angles::latitudeTolerance, "1e-12"},
      {"axis tolerance", angles::axisTolerance, "0.0001"},
  };
  for (const auto& row : table) {
    const std::string printed = shortest(row.value);
    EXPECT_EQ(significantDigits(printed), significantDigits(row.decimal))
        << row.name << " prints as " << printed << ", tabled as " << row.decimal;
  }
}

}  // namespace
