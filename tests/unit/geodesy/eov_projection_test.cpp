// EOV, the oblique cylinder on the IUGG-67 Gauss sphere: its false origin
// on the sphere and on the ellipsoid, and IUG through EOV and back.
#include "eov_projection.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "gauss_sphere.hpp"
#include "test_points.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
constexpr double kMetresPerDegree = 6378000.0 * kDegree;  // near enough for ground tolerances

TEST(EovProjection, FalseOriginLiesOnTheCentralMeridian) {
  const SpherePoint onSphere = eovToSphere({650000.0, 200000.0});
  EXPECT_NEAR(onSphere.lat, (47.0 + 6.0 / 60.0) * kDegree, 0.01 / 3600.0 * kDegree);  // 47°06'00"
  EXPECT_EQ(onSphere.dLon, 0.0);
  const GeographicPoint onEllipsoid = sphereToEllipsoid(iuggGaussSphere, onSphere);
  EXPECT_NEAR(onEllipsoid.lon, 0.33246029531 / kDegree, 1e-12);  // the sphere's central meridian
  // A little under 3' north of 47°06'.
  EXPECT_GT(onEllipsoid.lat, 47.1 + 2.0 / 60.0);
  EXPECT_LT(onEllipsoid.lat, 47.1 + 3.0 / 60.0);
}

TEST(EovProjection, IugThroughEovAndBackWithinHalfAMillimetre) {
  for (const Entered& p : hungaryGrid()) {
    const PlanePoint eov = sphereToEov(ellipsoidToSphere(iuggGaussSphere, {p.y, p.x}));
    const GeographicPoint back = sphereToEllipsoid(iuggGaussSphere, eovToSphere(eov));
    const double north = (back.lat - p.y) * kMetresPerDegree;
    const double east = (back.lon - p.x) * kMetresPerDegree * std::cos(p.y * kDegree);
    ASSERT_LT(std::hypot(north, east), 0.0005) << p.y << ", " << p.x;
  }
}

}  // namespace
}  // namespace mx
