// Geocentric XYZ and WGS-84 latitude, longitude and height.
#include "geocentric_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_points.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;
using testing::pointsOf;

// Semi-axes of the WGS-84 ellipsoid in metres, the minor one to the millimetre. They give the
// expected values at the equator and at the poles.
constexpr double kA = 6378137.0;
constexpr double kB = 6356752.314;
constexpr double kDegree = 3.141592653589793 / 180.0;

TEST(GeocentricSteps, GreenwichAndTheEquator) {
  // Entered as latitude, longitude and height. The step leaves geocentric X in workX, Y in workY
  // and Z in workH.
  auto points = pointsOf({{47.5, 0.0, 250.0}, {0.0, 0.0, 100.0}});
  wgsToGeocentric(*points, StepJob{});
  // The sine of longitude 0 is exactly 0, and so is that of latitude 0, which allows exact
  // comparison of Y and Z.
  EXPECT_EQ(points->workY[0], 0.0);
  EXPECT_EQ(points->workH[1], 0.0);
  EXPECT_EQ(points->workY[1], 0.0);
  EXPECT_EQ(points->workX[1], kA + 100.0);
}

// One metre more height moves the point one metre along the normal.
TEST(GeocentricSteps, HeightMovesAlongTheNormal) {
  auto low = pointsOf({{47.25, 18.75, 120.0}});
  auto high = pointsOf({{47.25, 18.75, 121.0}});
  wgsToGeocentric(*low, StepJob{});
  wgsToGeocentric(*high, StepJob{});
  const double phi = 47.25 * kDegree;
  const double lambda = 18.75 * kDegree;
  // The expected differences are the components of the unit normal, here about 0.6428, 0.2182 and
  // 0.7343. Subtracting coordinates of several million metres leaves rounding near 1e-9 m, which
  // the 1e-8 tolerance covers.
  EXPECT_NEAR(high->workX[0] - low->workX[0], std::cos(phi) * std::cos(lambda), 1e-8);
  EXPECT_NEAR(high->workY[0] - low->workY[0], std::cos(phi) * std::sin(lambda), 1e-8);
  EXPECT_NEAR(high->workH[0] - low->workH[0], std::sin(phi), 1e-8);
}

// The third input of both steps is the entered coordinate, not workH.
TEST(GeocentricSteps, ThirdInputIsTheEnteredCoordinate) {
  auto points = pointsOf({{47.0, 19.0, 300.0}});
  // A height 1000 km below the ellipsoid, put in after the set is built: a step reading workH
  // would land far from the reference.
  points->workH[0] = -1.0e6;
  wgsToGeocentric(*points, StepJob{});
  auto reference = pointsOf({{47.0, 19.0, 300.0}});
  wgsToGeocentric(*reference, StepJob{});
  EXPECT_EQ(points->workX[0], reference->workX[0]);
  EXPECT_EQ(points->workH[0], reference->workH[0]);

  // As a job from XYZ enters them: Y, X, and Z as the third coordinate.
  auto xyz = pointsOf({{reference->workY[0], reference->workX[0], reference->workH[0]}});
  // With workH cleared, Z is left in srcH alone; taking Z as 0 would put the point on the equator
  // instead of at 47°.
  xyz->workH[0] = 0.0;
  geocentricToWgs(*xyz, StepJob{});
  EXPECT_NEAR(xyz->workY[0], 47.0, 1e-12);
  EXPECT_NEAR(xyz->workH[0], 300.0, 1e-6);
}

TEST(GeocentricSteps, RoundTripWithin1e12DegreesAndAMicrometre) {
  std::vector<Entered> grid = hungaryGrid();
  // Heights run from -100 m to 2861 m in steps of 47 m and start again after 64 points, so they
  // vary independently of the tolerance checks.
  for (std::size_t i = 0; i < grid.size(); ++i) grid[i].h = -100.0 + 47.0 * static_cast<double>(i % 64);
  auto points = pointsOf(grid);
  wgsToGeocentric(*points, StepJob{});
  // The way back reads its third input from srcH, which still holds the ellipsoidal height.
  // Without this copy that height would be taken for Z.
  for (std::size_t i = 0; i < grid.size(); ++i) points->srcH[i] = points->workH[i];  // Z as entered
  geocentricToWgs(*points, StepJob{});
  for (std::size_t i = 0; i < grid.size(); ++i) {
    ASSERT_NEAR(points->workY[i], grid[i].y, 1e-12);
    ASSERT_NEAR(points->workX[i], grid[i].x, 1e-12);
    ASSERT_NEAR(points->workH[i], grid[i].h, 1e-6);
  }
}

// Away from the country: longitudes beyond ±90° and the rotation axis.
TEST(GeocentricSteps, FullCircleLongitudeAndThePoles) {
  const std::vector<Entered> far = {{30.0, 150.0, 100.0}, {-35.0, -120.0, 10.0}, {10.0, 180.0, 0.0}};
  auto points = pointsOf(far);
  wgsToGeocentric(*points, StepJob{});
  for (std::size_t i = 0; i < far.size(); ++i) points->srcH[i] = points->workH[i];
  geocentricToWgs(*points, StepJob{});
  for (std::size_t i = 0; i < far.size(); ++i) {
    EXPECT_NEAR(points->workY[i], far[i].y, 1e-9);
    // Longitude 180° may come back as -180°. The difference of -360° then has remainder 0, so both
    // count as the same meridian.
    EXPECT_NEAR(std::remainder(points->workX[i] - far[i].x, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(points->workH[i], far[i].h, 1e-6);
  }

  // Entered as Y, X, Z on the rotation axis. The distance from the axis is zero, so the height has
  // to come from Z: |Z| less the minor semi-axis, 100 m and 20 m. Longitude has no meaning there
  // and is not checked.
  auto poles = pointsOf({{0.0, 0.0, kB + 100.0}, {0.0, 0.0, -kB - 20.0}});
  geocentricToWgs(*poles, StepJob{});
  EXPECT_NEAR(poles->workY[0], 90.0, 1e-9);
  EXPECT_NEAR(poles->workH[0], 100.0, 1e-6);
  EXPECT_NEAR(poles->workY[1], -90.0, 1e-9);
  EXPECT_NEAR(poles->workH[1], 20.0, 1e-6);
}

}  // namespace
}  // namespace mx
