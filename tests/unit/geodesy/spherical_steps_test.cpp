// SZT and the cylinder zones HER, HKR, HDR, and the KST exchange.  The
// expected positions come from the geometry: a zone origin lies on the X
// axis of the stereographic frame at the angular distance α from the SZT
// origin, and the SZT origin lies at latitude −α in the zone.
#include "spherical_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_points.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::pointsOf;

constexpr double kR = 6378512.966;           // the Bessel Gauss sphere
constexpr double kEpsilon = 6.44 / 206264.806;  // turn of the SZT frame, 6.44"

struct Zone {
  const char* name;
  StepFunction toSzt;
  StepFunction fromSzt;
  double sinAlpha;  // tilt of the cylinder frame
};

const Zone kZones[] = {
    {"HER", herToSzt, sztToHer, -0.02143130676767},
    {"HKR", hkrToSzt, sztToHkr, 0.005920205627056},
    {"HDR", hdrToSzt, sztToHdr, 0.03326244336559},
};

TEST(ZoneSteps, ZoneOriginLiesOnTheSztXAxisAtTheTiltDistance) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    auto points = pointsOf({{0.0, 0.0}});
    zone.toSzt(*points, StepJob{});
    const double alpha = std::asin(zone.sinAlpha);
    const double distance = 2.0 * kR * std::tan(alpha / 2.0);  // stereographic, signed along +X (south)
    EXPECT_NEAR(points->workX[0], distance, 0.001);
    EXPECT_NEAR(points->workY[0], kEpsilon * distance, 0.001);
    EXPECT_LT(std::abs(points->workY[0]), 10.0);
  }
  // HER's central line runs north of the SZT origin, HKR's and HDR's south of it.
  auto her = pointsOf({{0.0, 0.0}});
  herToSzt(*her, StepJob{});
  EXPECT_LT(her->workX[0], 0.0);
}

TEST(ZoneSteps, SztOriginLiesOnTheZoneXAxis) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    auto points = pointsOf({{0.0, 0.0}});
    zone.fromSzt(*points, StepJob{});
    EXPECT_EQ(points->workY[0], 0.0);
    // Mercator northing of latitude −α.
    EXPECT_NEAR(points->workX[0], kR * std::asinh(std::tan(-std::asin(zone.sinAlpha))), 0.001);
  }
}

std::vector<Entered> planeGrid() {
  std::vector<Entered> grid;
  for (double y = -300000.0; y <= 300000.0; y += 37500.0) {
    for (double x = -200000.0; x <= 200000.0; x += 25000.0) grid.push_back({y + 0.123, x - 0.456});
  }
  return grid;
}

TEST(ZoneSteps, RoundTripsWithinAHundredthOfAMillimetre) {
  const std::vector<Entered> grid = planeGrid();
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    const struct {
      const char* way;
      StepFunction first;
      StepFunction second;
    } ways[] = {{"zone, SZT, zone", zone.toSzt, zone.fromSzt}, {"SZT, zone, SZT", zone.fromSzt, zone.toSzt}};
    for (const auto& way : ways) {
      auto points = pointsOf(grid);
      way.first(*points, StepJob{});
      way.second(*points, StepJob{});
      for (std::size_t i = 0; i < grid.size(); ++i) {
        ASSERT_NEAR(points->workY[i], grid[i].y, 1e-5) << way.way << " at " << grid[i].y << ", " << grid[i].x;
        ASSERT_NEAR(points->workX[i], grid[i].x, 1e-5) << way.way << " at " << grid[i].y << ", " << grid[i].x;
      }
    }
  }
}

// Within 1e-8 m of the SZT Y axis the direction is that of the axis,
// whichever side of it the point lies.
TEST(ZoneSteps, NearTheSztYAxisTheDirectionFollowsTheSignOfY) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    auto points = pointsOf({{25000.0, 5e-9}, {25000.0, -5e-9}, {-25000.0, 9e-9}, {-25000.0, -9e-9}});
    zone.fromSzt(*points, StepJob{});
    EXPECT_EQ(points->workY[0], points->workY[1]);
    EXPECT_EQ(points->workX[0], points->workX[1]);
    EXPECT_EQ(points->workY[2], points->workY[3]);
    EXPECT_EQ(points->workX[2], points->workX[3]);
    EXPECT_GT(points->workY[0], 0.0);
    EXPECT_LT(points->workY[2], 0.0);
  }
}

TEST(KstExchange, ReversesBothAxesAboutTheFalseOrigin) {
  auto points = pointsOf({{0.0, 0.0}, {123456.789, -98765.4321}});
  exchangeKstSzt(*points, StepJob{});
  EXPECT_EQ(points->workY[0], 500000.0);
  EXPECT_EQ(points->workX[0], 500000.0);
  EXPECT_NEAR(points->workY[1], 376543.211, 1e-9);
  EXPECT_NEAR(points->workX[1], 598765.4321, 1e-9);
  exchangeKstSzt(*points, StepJob{});
  EXPECT_NEAR(points->workY[1], 123456.789, 1e-9);
  EXPECT_NEAR(points->workX[1], -98765.4321, 1e-9);
}

}  // namespace
}  // namespace mx
