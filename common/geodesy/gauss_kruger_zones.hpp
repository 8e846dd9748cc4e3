// The Gauss-Krüger zones of the country's maps: 6° wide, zone z with the
// central meridian 6z − 3 degrees east, and eastings written with the zone
// number in front of a false easting of 500000 m, so that the millions of
// the easting name the zone (4 500 000 is the central meridian of zone 4,
// 21° E).  Zones 1..5 (3° to 27° E) are the ones the programs know; the
// country lies in zones 3 and 4.
#pragma once

#include <cmath>
#include <cstdint>

#include "coordinates.hpp"

namespace mx::inline geodesy::gaussKrugerZones {

inline constexpr int firstZone = 1;
inline constexpr int lastZone = 5;
inline constexpr double zoneWidth = 1000000.0;  // m of easting per zone number

constexpr int centralMeridianDeg(int zone) { return 6 * zone - 3; }
constexpr double falseEasting(int zone) { return zone * 1000000.0 + 500000.0; }

// The zone of a central meridian that is one of the zones' (3, 9, ..., 27).
constexpr int zoneOfMeridian(std::int32_t centralMeridian) { return (centralMeridian + 3) / 6; }
constexpr double falseEastingOfMeridian(std::int32_t centralMeridian) {
  return falseEasting(zoneOfMeridian(centralMeridian));
}
constexpr bool isZoneMeridian(std::int32_t degrees) {
  for (int zone = firstZone; zone <= lastZone; ++zone) {
    if (centralMeridianDeg(zone) == degrees) return true;
  }
  return false;
}
// The two central meridians of the country's own zones.
constexpr bool isHungarianMeridian(std::int32_t degrees) { return degrees == 15 || degrees == 21; }

// The zone the EOV_GAK.POL polynomials are fitted in.
inline constexpr int polynomialMeridianDeg = 21;

// meridax's zone test of an entered point: the zone prefix is the millions
// of the easting, truncated toward zero.
inline double zonePrefix(double easting) { return std::trunc(easting / zoneWidth); }
inline bool inZoneOfMeridian(double easting, std::int32_t centralMeridian) {
  const double zone = zoneOfMeridian(centralMeridian);
  return zonePrefix(easting) == zone;
}
// meridax's easting of a point of the central meridian's zone without its
// zone number and false easting, and back (a Gauss-Krüger target).
inline double withoutFalseEasting(double easting, std::int32_t centralMeridian) {
  return easting - falseEastingOfMeridian(centralMeridian);
}
inline double withFalseEasting(double easting, std::int32_t centralMeridian) {
  return easting + falseEastingOfMeridian(centralMeridian);
}
// What a point of another zone becomes in meridax: both coordinates are
// set to this mark, far outside every system, so that its results show it.
inline constexpr double outsideZoneMark = 10000000.0;

// koefax's zone of a common point's easting: k for k·1000000 < y <
// (k + 1)·1000000, k = 1..5, the bounds excluded; 0 outside the five bands.
int zoneOfEasting(double easting);

// A Gauss-Krüger point of koefax's common-point file (easting with zone
// number and false easting, northing) in the 21° zone without false
// easting: a point of the 21° zone only loses its false easting, one of
// another zone goes through latitude and longitude on the Krasovsky
// ellipsoid, a point of no zone stays as read.
PlanePoint toZone21(double easting, double northing);

}  // namespace mx::geodesy::gaussKrugerZones
