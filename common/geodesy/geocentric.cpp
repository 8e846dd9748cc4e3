/*
 * Converts between WGS-84 geocentric coordinates and latitude, longitude and height, for single
 * points and for lists. Neither direction iterates. The list versions copy a batch into local
 * arrays, run the point formulas loop by loop in the same order of operations, and write the
 * results last; a point on the rotation axis is handed back to the point version.
 */
#include "geocentric.hpp"

#include <cmath>

#include "geodetic_constants.hpp"
#include "point_batch.hpp"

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
  // On the axis the general branch would divide by p = 0. The sign of z picks the pole, and a zero
  // z still counts by its sign bit, giving a pole with height -b.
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
    // For x = 6378237, y = z = 0 the latitude is 0, the cosine 1, and h = 6378237 - 6378137 = 100
    // m.
    h = p / std::cos(lat) - a / std::sqrt(1.0 - e2 * (sinLat * sinLat));
  }
  // atan(Y/X) covers the longitudes within 90° of Greenwich, the country
  // among them; X <= 0 takes the full-circle value.
  const double lon = x > 0.0 ? std::atan(y / x) : std::atan2(y, x);
  return {lat * degreesPerRadian, lon * degreesPerRadian, h};
}

GeocentricPoint geodeticToGeocentric(GeodeticPoint point) {
  // Divides by the same stored constant that the other direction multiplies by, so a round trip
  // brings in no scale difference.
  const double lat = point.lat / degreesPerRadian;
  const double lon = point.lon / degreesPerRadian;
  const double h = point.h;
  const double sinLat = std::sin(lat);
  const double cosLat = std::cos(lat);
  const double n = a / std::sqrt(1.0 - e2 * (sinLat * sinLat));  // prime vertical radius
  // At a pole (1 - e2) * n comes to the semi-minor axis b, so z is h + b, in agreement with the
  // axis branch of the inverse.
  return {(h + n) * std::cos(lon) * cosLat, (h + n) * std::sin(lon) * cosLat, (h + (1.0 - e2) * n) * sinLat};
}

void geocentricToGeodetic(GeocentricLists from, GeodeticLists to) {
  forEachBatch(from.x.size(), [&](std::size_t begin, std::size_t count) {
    BatchValues x, y, z, p, theta, sinTheta, cosTheta, lat, lon, h;
    // These copies let an output list coincide with an input list. A list overlapping at a shifted
    // position would still spoil the input of a later batch.
    for (std::size_t i = 0; i < count; ++i) {
      x[i] = from.x[begin + i];
      y[i] = from.y[begin + i];
      z[i] = from.z[begin + i];
    }
    for (std::size_t i = 0; i < count; ++i) p[i] = std::sqrt(x[i] * x[i] + y[i] * y[i]);
    // A point on the axis takes the point formula's own branch; the others
    // run its general one.
    for (std::size_t i = 0; i < count; ++i) theta[i] = p[i] == 0.0 ? 0.0 : std::atan(z[i] * a / b / p[i]);
    // A sine and a cosine of one angle in one loop: the library's pair call.
    for (std::size_t i = 0; i < count; ++i) {
      sinTheta[i] = std::sin(theta[i]);
      cosTheta[i] = std::cos(theta[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      // An axis point passes through here with theta 0 and the denominator -e2 * a, so nothing
      // divides by zero; its values are dropped at the end.
      lat[i] = std::atan((z[i] + ep2 * b * (sinTheta[i] * sinTheta[i] * sinTheta[i])) /
                         (p[i] - e2 * a * (cosTheta[i] * cosTheta[i] * cosTheta[i])));
    }
    // The arrays change meaning: from here they hold the sine and cosine of the latitude, no
    // longer those of theta.
    for (std::size_t i = 0; i < count; ++i) {
      sinTheta[i] = std::sin(lat[i]);
      cosTheta[i] = std::cos(lat[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      h[i] = p[i] / cosTheta[i] - a / std::sqrt(1.0 - e2 * (sinTheta[i] * sinTheta[i]));
    }
    for (std::size_t i = 0; i < count; ++i) lon[i] = x[i] > 0.0 ? std::atan(y[i] / x[i]) : std::atan2(y[i], x[i]);
    for (std::size_t i = 0; i < count; ++i) {
      if (p[i] == 0.0) {
        // Uses the local copies, since the lists themselves may already hold results.
        const GeodeticPoint axis = geocentricToGeodetic({x[i], y[i], z[i]});
        to.lat[begin + i] = axis.lat;
        to.lon[begin + i] = axis.lon;
        to.h[begin + i] = axis.h;
        continue;
      }
      to.lat[begin + i] = lat[i] * degreesPerRadian;
      to.lon[begin + i] = lon[i] * degreesPerRadian;
      to.h[begin + i] = h[i];
    }
  });
}

void geodeticToGeocentric(GeodeticLists from, GeocentricLists to) {
  forEachBatch(from.lat.size(), [&](std::size_t begin, std::size_t count) {
    BatchValues lat, lon, h, sinLat, cosLat, n, cosLon, sinLon;
    for (std::size_t i = 0; i < count; ++i) {
      lat[i] = from.lat[begin + i] / degreesPerRadian;
      lon[i] = from.lon[begin + i] / degreesPerRadian;
      h[i] = from.h[begin + i];
    }
    // A sine and a cosine of one angle in one loop: the library's pair call.
    for (std::size_t i = 0; i < count; ++i) {
      sinLat[i] = std::sin(lat[i]);
      cosLat[i] = std::cos(lat[i]);
    }
    for (std::size_t i = 0; i < count; ++i) n[i] = a / std::sqrt(1.0 - e2 * (sinLat[i] * sinLat[i]));
    cosineAndSine(lon, count, cosLon, sinLon);
    for (std::size_t i = 0; i < count; ++i) {
      // Same grouping as in the point version; multiplying the two cosines first could change the
      // last bits.
      to.x[begin + i] = (h[i] + n[i]) * cosLon[i] * cosLat[i];
      to.y[begin + i] = (h[i] + n[i]) * sinLon[i] * cosLat[i];
      to.z[begin + i] = (h[i] + (1.0 - e2) * n[i]) * sinLat[i];
    }
  });
}

}  // namespace mx
