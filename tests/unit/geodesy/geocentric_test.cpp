// Geocentric XYZ and WGS-84 latitude, longitude and height.
#include "geocentric.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "step_table.hpp"
#include "test_points.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;
using testing::pointsOf;

constexpr double kA = 6378137.0;
constexpr double kB = 6356752.314;
constexpr double kDegree = 3.141592653589793 / 180.0;

TEST(Geocentric, GreenwichAndTheEquator) {
  EXPECT_EQ(geodeticToGeocentric({47.5, 0.0, 250.0}).y, 0.0);
  const GeocentricPoint onEquator = geodeticToGeocentric({0.0, 0.0, 100.0});
  EXPECT_EQ(onEquator.z, 0.0);
  EXPECT_EQ(onEquator.y, 0.0);
  EXPECT_EQ(onEquator.x, kA + 100.0);
}

// One metre more height moves the point one metre along the normal.
TEST(Geocentric, HeightMovesAlongTheNormal) {
  const GeocentricPoint low = geodeticToGeocentric({47.25, 18.75, 120.0});
  const GeocentricPoint high = geodeticToGeocentric({47.25, 18.75, 121.0});
  const double phi = 47.25 * kDegree;
  const double lambda = 18.75 * kDegree;
  EXPECT_NEAR(high.x - low.x, std::cos(phi) * std::cos(lambda), 1e-8);
  EXPECT_NEAR(high.y - low.y, std::cos(phi) * std::sin(lambda), 1e-8);
  EXPECT_NEAR(high.z - low.z, std::sin(phi), 1e-8);
}

TEST(Geocentric, RoundTripWithin1e12DegreesAndAMicrometre) {
  std::vector<Entered> grid = hungaryGrid();
  for (std::size_t i = 0; i < grid.size(); ++i) grid[i].h = -100.0 + 47.0 * static_cast<double>(i % 64);
  for (const Entered& p : grid) {
    const GeodeticPoint back = geocentricToGeodetic(geodeticToGeocentric({p.y, p.x, p.h}));
    ASSERT_NEAR(back.lat, p.y, 1e-12);
    ASSERT_NEAR(back.lon, p.x, 1e-12);
    ASSERT_NEAR(back.h, p.h, 1e-6);
  }
}

// Away from the country: longitudes beyond ±90° and the rotation axis.
TEST(Geocentric, FullCircleLongitudeAndThePoles) {
  const GeodeticPoint far[] = {{30.0, 150.0, 100.0}, {-35.0, -120.0, 10.0}, {10.0, 180.0, 0.0}};
  for (const GeodeticPoint& p : far) {
    const GeodeticPoint back = geocentricToGeodetic(geodeticToGeocentric(p));
    EXPECT_NEAR(back.lat, p.lat, 1e-9);
    EXPECT_NEAR(std::remainder(back.lon - p.lon, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(back.h, p.h, 1e-6);
  }

  const GeodeticPoint north = geocentricToGeodetic({0.0, 0.0, kB + 100.0});
  EXPECT_NEAR(north.lat, 90.0, 1e-9);
  EXPECT_NEAR(north.h, 100.0, 1e-6);
  const GeodeticPoint south = geocentricToGeodetic({0.0, 0.0, -kB - 20.0});
  EXPECT_NEAR(south.lat, -90.0, 1e-9);
  EXPECT_NEAR(south.h, 20.0, 1e-6);
}

// Both steps take the working third coordinate, which a route starts from
// the entered one: the height of a WGS-84 point, the Z of a geocentric
// one; the geocentric pair stands Y first, as the point files have it.
TEST(GeocentricSteps, ThirdCoordinateIsTheHeightOrZ) {
  auto points = pointsOf({{47.0, 19.0, 300.0}});
  copyEnteredToWorking(*points);
  runStep(steps::wgsToGeocentric, *points, StepJob{});
  const GeocentricPoint expected = geodeticToGeocentric({47.0, 19.0, 300.0});
  EXPECT_EQ(points->workX[0], expected.x);
  EXPECT_EQ(points->workY[0], expected.y);
  EXPECT_EQ(points->workH[0], expected.z);

  // As a job from XYZ enters them: Y, X, and Z as the third coordinate.
  auto xyz = pointsOf({{expected.y, expected.x, expected.z}});
  copyEnteredToWorking(*xyz);
  runStep(steps::geocentricToWgs, *xyz, StepJob{});
  EXPECT_NEAR(xyz->workY[0], 47.0, 1e-12);
  EXPECT_NEAR(xyz->workH[0], 300.0, 1e-6);
}

}  // namespace
}  // namespace mx
