// The double projections through the Gauss spheres: BES and SZT on the
// Bessel sphere, IUG (and WGS-84) and EOV on the IUGG-67 sphere.
#include "gauss_sphere_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_points.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;
using testing::pointsOf;

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
// One degree of latitude is about 111317 m here, so the 0.0005 m limit used below corresponds to
// about 4.5e-9°.
constexpr double kMetresPerDegree = 6378000.0 * kDegree;  // near enough for ground tolerances

// Runs the steps in the listed order on one set: each takes the workY and workX left by the step
// before it, so neighbours must agree in units (degrees on the ellipsoid, radians on the sphere,
// metres on the plane).
void run(PointSet& points, std::initializer_list<StepFunction> steps) {
  for (StepFunction step : steps) step(points, StepJob{});
}

TEST(GaussSphereSteps, EovFalseOriginLiesOnTheCentralMeridian) {
  auto points = pointsOf({{650000.0, 200000.0}});
  eovToIuggSphere(*points, StepJob{});
  // On the sphere workY is the latitude in radians, so the tolerance of 0.01" is converted too:
  // about 4.8e-8 rad, or 0.3 m on the ground.
  EXPECT_NEAR(points->workY[0], (47.0 + 6.0 / 60.0) * kDegree, 0.01 / 3600.0 * kDegree);  // 47°06'00"
  // The entered Y equals the false easting, so the longitude difference has to be exactly zero and
  // no tolerance is given.
  EXPECT_EQ(points->workX[0], 0.0);
  iuggSphereToEllipsoid(*points, StepJob{});
  // Back on the ellipsoid workX is a full longitude in degrees, no longer a difference:
  // 0.33246029531 rad is about 19.04857°.
  EXPECT_NEAR(points->workX[0], 0.33246029531 / kDegree, 1e-12);  // the sphere's central meridian
  // A little under 3' north of 47°06'.
  EXPECT_GT(points->workY[0], 47.1 + 2.0 / 60.0);
  EXPECT_LT(points->workY[0], 47.1 + 3.0 / 60.0);
}

TEST(GaussSphereSteps, SztOriginLiesOnTheBesselCentralMeridian) {
  auto points = pointsOf({{0.0, 0.0}});
  sztToBesselSphere(*points, StepJob{});
  // The sine is compared, not the angle, because the origin's latitude is given as a sine; it
  // belongs to about 47.4° on the sphere.
  EXPECT_NEAR(std::sin(points->workY[0]), 0.73656006883, 1e-15);
  EXPECT_EQ(points->workX[0], 0.0);
  besselSphereToEllipsoid(*points, StepJob{});
  EXPECT_NEAR(points->workX[0], 19.0 + 2.0 / 60.0 + 57.0 / 3600.0, 1e-6);  // 19°02'57"
}

// +Y west, +X south of the origin at about 47.5° N, 19.05° E.
TEST(GaussSphereSteps, SztAxesPointWestAndSouth) {
  // One point south-west of the origin and one north-east of it, so both axes are checked with
  // both signs.
  auto points = pointsOf({{46.0, 17.0}, {48.0, 21.0}});
  run(*points, {besselToSphere, besselSphereToSzt});
  EXPECT_GT(points->workY[0], 0.0);
  EXPECT_GT(points->workX[0], 0.0);
  EXPECT_LT(points->workY[1], 0.0);
  EXPECT_LT(points->workX[1], 0.0);
}

TEST(GaussSphereSteps, EllipsoidSphereRoundTripsWithin1e13Degrees) {
  const std::vector<Entered> grid = hungaryGrid();
  const struct {
    const char* name;
    // The two steps of a row must belong to the same sphere, otherwise the way back would not undo
    // the way there.
    StepFunction toSphere;
    StepFunction fromSphere;
  } chains[] = {{"Bessel", besselToSphere, besselSphereToEllipsoid}, {"IUGG-67", iuggToSphere, iuggSphereToEllipsoid}};
  for (const auto& chain : chains) {
    auto points = pointsOf(grid);
    run(*points, {chain.toSphere, chain.fromSphere});
    for (std::size_t i = 0; i < grid.size(); ++i) {
      // 1e-13° is about 0.01 micrometres on the ground, and only some fourteen times the spacing
      // of doubles near 47.
      ASSERT_NEAR(points->workY[i], grid[i].y, 1e-13) << chain.name;
      ASSERT_NEAR(points->workX[i], grid[i].x, 1e-13) << chain.name;
    }
  }
}

TEST(GaussSphereSteps, IugEovRoundTripWithinHalfAMillimetre) {
  const std::vector<Entered> grid = hungaryGrid();
  auto points = pointsOf(grid);
  run(*points, {iuggToSphere, iuggSphereToEov, eovToIuggSphere, iuggSphereToEllipsoid});
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const double north = (points->workY[i] - grid[i].y) * kMetresPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude, to about 0.68 of a degree of
    // latitude at 47.5°.
    const double east = (points->workX[i] - grid[i].x) * kMetresPerDegree * std::cos(grid[i].y * kDegree);
    ASSERT_LT(std::hypot(north, east), 0.0005) << grid[i].y << ", " << grid[i].x;
  }
}

TEST(GaussSphereSteps, SztSphereRoundTripWithinAHundredthOfAMillimetre) {
  // The origin itself is tested first; the loops add 11 × 11 points around it. Their offsets of
  // 0.5 and 0.25 m keep them off both axes and are exact in binary, so they add no rounding.
  std::vector<Entered> grid{{0.0, 0.0}};
  for (double y = -250000.0; y <= 250000.0; y += 50000.0) {
    for (double x = -150000.0; x <= 150000.0; x += 30000.0) grid.push_back({y + 0.5, x + 0.25});
  }
  auto points = pointsOf(grid);
  run(*points, {sztToBesselSphere, besselSphereToSzt});
  for (std::size_t i = 0; i < grid.size(); ++i) {
    ASSERT_NEAR(points->workY[i], grid[i].y, 1e-5) << grid[i].y << ", " << grid[i].x;
    ASSERT_NEAR(points->workX[i], grid[i].x, 1e-5) << grid[i].y << ", " << grid[i].x;
  }
}

}  // namespace
}  // namespace mx
