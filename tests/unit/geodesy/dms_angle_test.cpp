#include "dms_angle.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using mx::DmsAngle;
using mx::DmsAngle64;

// Seconds as the F7.4 field of a listing shows them.
std::string fourDecimals(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(seconds));
  return text;
}

// Expected sums worked out in exact arithmetic, the two fractions added
// first.  46-6-51.1554 and 48-18-2.2533 come out one unit in the last place
// different when the whole degrees are added first.
TEST(DmsAngle, DmsToDegreesAddsTheFractionsFirst) {
  const struct {
    DmsAngle angle;
    double degrees;
  } cases[] = {
      {{47, 30, 23.7654f}, 0x1.7c0d851654321p+5},
      {{19, 35, 12.1234f}, 0x1.3963208789abdp+4},
      {{46, 6, 51.1554f}, 0x1.70e9e6d851eb8p+5},
      {{48, 18, 2.2533f}, 0x1.8267ae8f82d83p+5},
      {{47, 75, 0.0f}, 48.25},                        // not normalised: 75 minutes simply added
      {{47, 0, 3600.0f}, 48.0},
      {{-19, -35, -12.1234f}, -0x1.3963208789abdp+4},  // every field carries the sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle.degrees) + "-" + std::to_string(c.angle.minutes));
    EXPECT_EQ(mx::dmsToDegrees(c.angle), c.degrees);
  }
}

// koefax keeps the typed seconds as a double, which gives another angle
// than the same seconds rounded to single precision.
TEST(DmsAngle, DoubleSecondsEnterUnrounded) {
  EXPECT_EQ(mx::dmsToDegrees(DmsAngle64{47, 30, 23.7654}), 0x1.7c0d851654d62p+5);
  EXPECT_EQ(mx::dmsToDegrees(DmsAngle64{19, 35, 12.1234}), 0x1.396320878ebd4p+4);
}

// A typed angle comes back as it was typed, to the four decimals of the
// listing; the seconds themselves carry the single-precision minutes.
TEST(DmsAngle, RoundTripOfTypedAngles) {
  const struct {
    DmsAngle typed;
    float seconds;  // degreesToDms exactly
    const char* shown;
  } cases[] = {
      {{47, 30, 23.7654f}, 0x1.7c3ef8p+4f, "23.7654"},
      {{19, 35, 12.1234f}, 0x1.83f3p+3f, "12.1234"},
      {{46, 6, 51.1554f}, 0x1.993e44p+5f, "51.1554"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed.degrees) + "-" + std::to_string(c.typed.minutes));
    const DmsAngle back = mx::degreesToDms(mx::dmsToDegrees(c.typed));
    EXPECT_EQ(back.degrees, c.typed.degrees);
    EXPECT_EQ(back.minutes, c.typed.minutes);
    EXPECT_EQ(back.seconds, c.seconds);
    EXPECT_EQ(fourDecimals(back.seconds), c.shown);
  }
}

// Minutes and seconds come from one single-precision value and nothing is
// carried: just below a whole degree the minutes round up to 60.
TEST(DmsAngle, DegreesToDmsWithoutCarry) {
  const struct {
    double degrees;
    DmsAngle expected;
    const char* shown;
  } cases[] = {
      {48.0, {48, 0, 0.0f}, "0.0000"},
      {47.99999999, {47, 60, 0.0f}, "0.0000"},  // 1e-8 below 48
      {47.99999997, {47, 60, 0.0f}, "0.0000"},  // 3e-8 below, still inside the float step
      {47.99999995, {47, 59, 0x1.dfff88p+5f}, "59.9998"},
      {19.099999996, {19, 5, 0x1.dffffp+5f}, "60.0000"},  // seconds just below 60 print as 60
      {-0x1.3963208789abdp+4, {-19, -35, -0x1.83f3p+3f}, "-12.1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees));
    const DmsAngle got = mx::degreesToDms(c.degrees);
    EXPECT_EQ(got.degrees, c.expected.degrees);
    EXPECT_EQ(got.minutes, c.expected.minutes);
    EXPECT_EQ(got.seconds, c.expected.seconds);
    EXPECT_EQ(fourDecimals(got.seconds), c.shown);
  }
}

}  // namespace
