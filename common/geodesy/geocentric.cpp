#include "geocentric.hpp"

#include <cmath>

#include "geodetic_constants.hpp"
#include "point_batch.hpp"

namespace mx::inline geodesy {

using angles::degreesPerRadian;
using wgs84::a;
using wgs84::b;
using wgs84::e2;
using wgs84::ep2;

// Bowring's closed form: the parametric latitude θ = atan(z a / (b p)), then
//   φ = atan((z + e'² b sin³ θ) / (p − e² a cos³ θ)),   h = p / cos φ − N.
// On the rotation axis (p = 0) the pole of z's sign, h = |z| − b.
void geocentricToGeodetic(GeocentricLists from, GeodeticLists to) {
  forEachBatch(from.x.size(), [&](std::size_t begin, std::size_t count) {
    BatchValues x, y, z, p, theta, sinTheta, cosTheta, lat, sinLat, cosLat, lon, h;
    for (std::size_t i = 0; i < count; ++i) {
      x[i] = from.x[begin + i];
      y[i] = from.y[begin + i];
      z[i] = from.z[begin + i];
    }
    for (std::size_t i = 0; i < count; ++i) p[i] = std::sqrt(x[i] * x[i] + y[i] * y[i]);
    for (std::size_t i = 0; i < count; ++i) theta[i] = p[i] == 0.0 ? 0.0 : std::atan(z[i] * a / b / p[i]);
    // A sine and a cosine of one angle in one loop: the library's pair call.
    for (std::size_t i = 0; i < count; ++i) {
      sinTheta[i] = std::sin(theta[i]);
      cosTheta[i] = std::cos(theta[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      lat[i] = std::atan((z[i] + ep2 * b * (sinTheta[i] * sinTheta[i] * sinTheta[i])) /
                         (p[i] - e2 * a * (cosTheta[i] * cosTheta[i] * cosTheta[i])));
    }
    for (std::size_t i = 0; i < count; ++i) {
      sinLat[i] = std::sin(lat[i]);
      cosLat[i] = std::cos(lat[i]);
    }
    for (std::size_t i = 0; i < count; ++i) h[i] = p[i] / cosLat[i] - a / std::sqrt(1.0 - e2 * (sinLat[i] * sinLat[i]));
    // atan(Y/X) covers the longitudes within 90° of Greenwich, the country
    // among them; X <= 0 takes the full-circle value.
    for (std::size_t i = 0; i < count; ++i) lon[i] = x[i] > 0.0 ? std::atan(y[i] / x[i]) : std::atan2(y[i], x[i]);
    for (std::size_t i = 0; i < count; ++i) {
      if (p[i] == 0.0) {
        lat[i] = std::copysign(angles::pi / 2.0, z[i]);
        h[i] = std::abs(z[i]) - b;
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      to.lat[begin + i] = lat[i] * degreesPerRadian;
      to.lon[begin + i] = lon[i] * degreesPerRadian;
      to.h[begin + i] = h[i];
    }
  });
}

// Through the prime vertical radius N = a / √(1 − e² sin² φ):
//   X = (h + N) cos λ cos φ,   Y = (h + N) sin λ cos φ,   Z = (h + (1 − e²) N) sin φ.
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

GeodeticPoint geocentricToGeodetic(GeocentricPoint point) {
  GeodeticPoint out{};
  geocentricToGeodetic({{&point.x, 1}, {&point.y, 1}, {&point.z, 1}}, {{&out.lat, 1}, {&out.lon, 1}, {&out.h, 1}});
  return out;
}

GeocentricPoint geodeticToGeocentric(GeodeticPoint point) {
  GeocentricPoint out{};
  geodeticToGeocentric({{&point.lat, 1}, {&point.lon, 1}, {&point.h, 1}}, {{&out.x, 1}, {&out.y, 1}, {&out.z, 1}});
  return out;
}

}  // namespace mx::geodesy
