// The cylinder zones HER, HKR, HDR and SZT.  The expected positions come
// from the geometry: a zone origin lies on the X axis of the stereographic
// frame at the angular distance α from the SZT origin, and the SZT origin
// lies at latitude −α in the zone.
#include "oblique_cylinders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mx {
namespace {

constexpr double kR = 6378512.966;           // the Bessel Gauss sphere
constexpr double kEpsilon = 6.44 / 206264.806;  // turn of the SZT frame, 6.44"

struct Zone {
  const char* name;
  CylinderZone zone;
  double sinAlpha;  // tilt of the cylinder frame
};

const Zone kZones[] = {
    {"HER", CylinderZone::northern, -0.02143130676767},
    {"HKR", CylinderZone::middle, 0.005920205627056},
    {"HDR", CylinderZone::southern, 0.03326244336559},
};

TEST(ObliqueCylinders, ZoneOriginLiesOnTheSztXAxisAtTheTiltDistance) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    const PlanePoint origin = cylinderToSzt(zone.zone, {0.0, 0.0});
    const double alpha = std::asin(zone.sinAlpha);
    const double distance = 2.0 * kR * std::tan(alpha / 2.0);  // stereographic, signed along +X (south)
    EXPECT_NEAR(origin.x, distance, 0.001);
    EXPECT_NEAR(origin.y, kEpsilon * distance, 0.001);
    EXPECT_LT(std::abs(origin.y), 10.0);
  }
  // HER's central line runs north of the SZT origin, HKR's and HDR's south of it.
  EXPECT_LT(cylinderToSzt(CylinderZone::northern, {0.0, 0.0}).x, 0.0);
}

TEST(ObliqueCylinders, SztOriginLiesOnTheZoneXAxis) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    const PlanePoint sztOrigin = sztToCylinder(zone.zone, {0.0, 0.0});
    EXPECT_EQ(sztOrigin.y, 0.0);
    // Mercator northing of latitude −α.
    EXPECT_NEAR(sztOrigin.x, kR * std::asinh(std::tan(-std::asin(zone.sinAlpha))), 0.001);
  }
}

std::vector<PlanePoint> planeGrid() {
  std::vector<PlanePoint> grid;
  for (double y = -300000.0; y <= 300000.0; y += 37500.0) {
    for (double x = -200000.0; x <= 200000.0; x += 25000.0) grid.push_back({y + 0.123, x - 0.456});
  }
  return grid;
}

TEST(ObliqueCylinders, RoundTripsWithinAHundredthOfAMillimetre) {
  const std::vector<PlanePoint> grid = planeGrid();
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    const CylinderZone z = zone.zone;
    for (const PlanePoint& p : grid) {
      const PlanePoint viaSzt = sztToCylinder(z, cylinderToSzt(z, p));
      ASSERT_NEAR(viaSzt.y, p.y, 1e-5) << "zone, SZT, zone at " << p.y << ", " << p.x;
      ASSERT_NEAR(viaSzt.x, p.x, 1e-5) << "zone, SZT, zone at " << p.y << ", " << p.x;
      const PlanePoint viaZone = cylinderToSzt(z, sztToCylinder(z, p));
      ASSERT_NEAR(viaZone.y, p.y, 1e-5) << "SZT, zone, SZT at " << p.y << ", " << p.x;
      ASSERT_NEAR(viaZone.x, p.x, 1e-5) << "SZT, zone, SZT at " << p.y << ", " << p.x;
    }
  }
}

// Within 1e-8 m of the SZT Y axis the direction is that of the axis,
// whichever side of it the point lies.
TEST(ObliqueCylinders, NearTheSztYAxisTheDirectionFollowsTheSignOfY) {
  for (const Zone& zone : kZones) {
    SCOPED_TRACE(zone.name);
    // +Y west, +X south: two points west of the origin and two east of it,
    // each pair a hair south and north of the Y axis.
    const PlanePoint westSouth = sztToCylinder(zone.zone, {25000.0, 5e-9});
    const PlanePoint westNorth = sztToCylinder(zone.zone, {25000.0, -5e-9});
    const PlanePoint eastSouth = sztToCylinder(zone.zone, {-25000.0, 9e-9});
    const PlanePoint eastNorth = sztToCylinder(zone.zone, {-25000.0, -9e-9});
    EXPECT_EQ(westSouth.y, westNorth.y);
    EXPECT_EQ(westSouth.x, westNorth.x);
    EXPECT_EQ(eastSouth.y, eastNorth.y);
    EXPECT_EQ(eastSouth.x, eastNorth.x);
    EXPECT_GT(westSouth.y, 0.0);
    EXPECT_LT(eastSouth.y, 0.0);
  }
}

}  // namespace
}  // namespace mx
