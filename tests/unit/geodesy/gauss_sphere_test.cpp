// The Gauss spheres of the double projections: BES onto the Bessel sphere,
// which carries SZT, and IUG (and WGS-84) onto the IUGG-67 sphere, which
// carries EOV.
#include "gauss_sphere.hpp"

#include <gtest/gtest.h>

#include "test_points.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;

TEST(GaussSphere, EllipsoidToSphereAndBackWithin1e13Degrees) {
  const struct {
    const char* name;
    const GaussSphere& sphere;
  } spheres[] = {{"Bessel", besselGaussSphere}, {"IUGG-67", iuggGaussSphere}};
  for (const auto& s : spheres) {
    for (const Entered& p : hungaryGrid()) {
      const GeographicPoint back = sphereToEllipsoid(s.sphere, ellipsoidToSphere(s.sphere, {p.y, p.x}));
      ASSERT_NEAR(back.lat, p.y, 1e-13) << s.name;
      ASSERT_NEAR(back.lon, p.x, 1e-13) << s.name;
    }
  }
}

}  // namespace
}  // namespace mx
