// Far outside the country: the stored rotations are not exactly unit
// (cos² + sin² of the EOV origin is 1.0000000001, of the zone tilts about
// 1 + 2.6e-12), so near the poles of the rotated frames the arguments of
// the square roots and arc sines land a hair beyond 1, and at the poles the
// longitude's sine is 0 / 0.  Such points must still convert to numbers,
// and the latitude iterations must end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "eov_projection.hpp"
#include "gauss_kruger.hpp"
#include "gauss_sphere.hpp"
#include "oblique_cylinders.hpp"

namespace mx {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kR1 = 6378512.966;
constexpr double kR2k0 = 6379743.001 * 0.99993;
constexpr double kEovCosPhi0 = 0.68072086898;
constexpr double kEovSinPhi0 = 0.73254289884;
constexpr double kEpsilon = 3.122200106336e-05;

double mercator(double lat) { return std::log(std::tan(kPi / 4.0 + lat / 2.0)); }

void expectNumbers(const std::string& what, PlanePoint point) {
  EXPECT_FALSE(std::isnan(point.y)) << what;
  EXPECT_FALSE(std::isnan(point.x)) << what;
}

TEST(DomainGuards, EovAtThePolesOfTheSphereAndOfTheCylinder) {
  // The sphere's north pole seen in the EOV cylinder frame.
  const double poleInCylinder = std::atan2(kEovCosPhi0, kEovSinPhi0);
  const SpherePoint pole = eovToSphere({650000.0, kR2k0 * mercator(poleInCylinder) + 200000.0});
  EXPECT_EQ(pole.lat, kPi / 2.0);
  EXPECT_FALSE(std::isnan(pole.dLon));

  // The cylinder's pole seen on the sphere, beyond the sphere's north pole.
  expectNumbers("cylinder pole", sphereToEov({poleInCylinder, kPi}));
}

TEST(DomainGuards, ZonesAtThePolesOfTheStereographicAndCylinderFrames) {
  const struct {
    const char* name;
    CylinderZone zone;
    double cosAlpha;
    double sinAlpha;
  } zones[] = {
      {"HER", CylinderZone::northern, 0.9997703231697, -0.02143130676767},
      {"HKR", CylinderZone::middle, 0.9999824754304, 0.005920205627056},
      {"HDR", CylinderZone::southern, 0.9994466518349, 0.03326244336559},
  };
  for (const auto& zone : zones) {
    // The stereographic frame's pole in the cylinder frame.
    const double lat = std::atan2(zone.cosAlpha, std::abs(zone.sinAlpha));
    const double lon = zone.sinAlpha >= 0.0 ? 0.0 : kPi;
    expectNumbers(std::string(zone.name) + " to SZT", cylinderToSzt(zone.zone, {kR1 * lon, kR1 * mercator(lat)}));
    // The cylinder frame's pole on the SZT plane.
    const double delta = std::atan2(zone.cosAlpha, std::abs(zone.sinAlpha));
    const double theta = (zone.sinAlpha <= 0.0 ? 0.0 : kPi) + kEpsilon;
    const double rho = 2.0 * kR1 * std::tan(delta / 2.0);
    expectNumbers(std::string("SZT to ") + zone.name,
                  sztToCylinder(zone.zone, {rho * std::sin(theta), rho * std::cos(theta)}));
  }
}

// A point that is no number at all must not hold up the run.
TEST(DomainGuards, LatitudeIterationsEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(sphereToEllipsoid(besselGaussSphere, SpherePoint{nan, 0.0}).lat));
  EXPECT_TRUE(std::isnan(sphereToEllipsoid(iuggGaussSphere, SpherePoint{nan, 0.0}).lat));
  EXPECT_TRUE(std::isnan(gaussKrugerInverse(nan, nan, 21).lat));
}

}  // namespace
}  // namespace mx
