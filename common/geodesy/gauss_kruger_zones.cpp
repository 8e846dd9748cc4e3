/*
 * Finds the zone of an easting and brings points of the other zones into the 21° zone by
 * unprojecting and projecting again.
 */
#include "gauss_kruger_zones.hpp"

#include "gauss_kruger.hpp"

namespace mx::inline geodesy::gaussKrugerZones {

int zoneOfEasting(double easting) {
  for (int k = firstZone; k <= lastZone; ++k) {
    // Both bounds are strict: 4 500 000 gives 4, while exactly 4 000 000 fits no band and, like
    // NaN, ends as 0.
    if (k * zoneWidth < easting && easting < (k + 1) * zoneWidth) return k;
  }
  return 0;
}

PlanePoint toZone21(double easting, double northing) {
  const int zone = zoneOfEasting(easting);
  if (zone == 0) return {easting, northing};
  const double y = easting - falseEasting(zone);
  const int meridian = centralMeridianDeg(zone);
  if (meridian == polynomialMeridianDeg) return {y, northing};
  const GeographicPoint onEllipsoid = gaussKrugerInverse(y, northing, meridian);
  return gaussKrugerForward(onEllipsoid.lat, onEllipsoid.lon, polynomialMeridianDeg);
}

}  // namespace mx::geodesy::gaussKrugerZones
