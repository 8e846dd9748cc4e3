// The Gauss-Krüger zones of the country's maps: 6° wide, zone z with the
// central meridian 6z − 3 degrees east and the false easting
// z · 1000000 + 500000 m.
#include "gauss_kruger_zones.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GaussKrugerZones, CentralMeridiansAndFalseEastingsOfTheFiveZones) {
  using namespace mx::gaussKrugerZones;
  const int centralMeridians[] = {3, 9, 15, 21, 27};
  const double falseEastings[] = {1500000.0, 2500000.0, 3500000.0, 4500000.0, 5500000.0};
  EXPECT_EQ(firstZone, 1);
  EXPECT_EQ(lastZone, 5);
  for (int zone = 1; zone <= 5; ++zone) {
    EXPECT_EQ(centralMeridianDeg(zone), centralMeridians[zone - 1]) << "zone " << zone;
    EXPECT_EQ(falseEasting(zone), falseEastings[zone - 1]) << "zone " << zone;
  }
}

}  // namespace
