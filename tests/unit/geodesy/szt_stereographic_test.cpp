// SZT, the stereographic projection of the Bessel Gauss sphere: its origin
// on the sphere and on the ellipsoid, the senses of its axes, and the way
// through the sphere and back.
#include "szt_stereographic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gauss_sphere.hpp"

namespace mx {
namespace {

TEST(SztStereographic, OriginLiesOnTheBesselCentralMeridian) {
  const SpherePoint origin = sztToSphere({0.0, 0.0});
  EXPECT_NEAR(std::sin(origin.lat), 0.73656006883, 1e-15);
  EXPECT_EQ(origin.dLon, 0.0);
  const GeographicPoint onEllipsoid = sphereToEllipsoid(besselGaussSphere, origin);
  EXPECT_NEAR(onEllipsoid.lon, 19.0 + 2.0 / 60.0 + 57.0 / 3600.0, 1e-6);  // 19°02'57"
}

// +Y west, +X south of the origin at about 47.5° N, 19.05° E.
TEST(SztStereographic, AxesPointWestAndSouth) {
  const PlanePoint southWest = sphereToSzt(ellipsoidToSphere(besselGaussSphere, {46.0, 17.0}));
  const PlanePoint northEast = sphereToSzt(ellipsoidToSphere(besselGaussSphere, {48.0, 21.0}));
  EXPECT_GT(southWest.y, 0.0);
  EXPECT_GT(southWest.x, 0.0);
  EXPECT_LT(northEast.y, 0.0);
  EXPECT_LT(northEast.x, 0.0);
}

TEST(SztStereographic, ThroughTheSphereAndBackWithinAHundredthOfAMillimetre) {
  std::vector<PlanePoint> grid{{0.0, 0.0}};
  for (double y = -250000.0; y <= 250000.0; y += 50000.0) {
    for (double x = -150000.0; x <= 150000.0; x += 30000.0) grid.push_back({y + 0.5, x + 0.25});
  }
  for (const PlanePoint& p : grid) {
    const PlanePoint back = sphereToSzt(sztToSphere(p));
    ASSERT_NEAR(back.y, p.y, 1e-5) << p.y << ", " << p.x;
    ASSERT_NEAR(back.x, p.x, 1e-5) << p.y << ", " << p.x;
  }
}

}  // namespace
}  // namespace mx
