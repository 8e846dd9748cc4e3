#include "geocentric.hpp"

#include <cmath>

#include "geodetic_constants.hpp"

namespace mx {

using angles::degreesPerRadian;
using wgs84::a;
using wgs84::b;
using wgs84::e2;
using wgs84::ep2;

GeodeticPoint geocentricToGeodetic(GeocentricPoint point) {
  const double x = point.x;
  const double y = point.y;
  const double z = point.z;
  const double p = std::sqrt(x * x + y * y);
  double lat;
  double h;
  if (p == 0.0) {
    lat = std::copysign(angles::pi / 2.0, z);
    h = std::abs(z) - b;
  } else {
    const double theta = std::atan(z * a / b / p);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    lat = std::atan((z + ep2 * b * (sinTheta * sinTheta * sinTheta)) /
                    (p - e2 * a * (cosTheta * cosTheta * cosTheta)));
    const double sinLat = std::sin(lat);
    h = p / std::cos(lat) - a / std::sqrt(1.0 - e2 * (sinLat * sinLat));
  }
  // atan(Y/X) covers the longitudes within 90° of Greenwich, the country
  // among them; X <= 0 takes the full-circle value.
  const double lon = x > 0.0 ? std::atan(y / x) : std::atan2(y, x);
  return {lat * degreesPerRadian, lon * degreesPerRadian, h};
}

GeocentricPoint geodeticToGeocentric(GeodeticPoint point) {
  const double lat = point.lat / degreesPerRadian;
  const double lon = point.lon / degreesPerRadian;
  const double h = point.h;
  const double sinLat = std::sin(lat);
  const double cosLat = std::cos(lat);
  const double n = a / std::sqrt(1.0 - e2 * (sinLat * sinLat));  // prime vertical radius
  return {(h + n) * std::cos(lon) * cosLat, (h + n) * std::sin(lon) * cosLat, (h + (1.0 - e2) * n) * sinLat};
}

}  // namespace mx
