#include "szt_stereographic.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"

namespace mx::inline geodesy {

// With the denominator d = 1 + cos φ0 cos φ cos Δλ + sin φ0 sin φ:
//   Y = −2R cos φ sin Δλ / d,   X = −2R (cos φ0 sin φ − sin φ0 cos φ cos Δλ) / d.
void sphereToSzt(const ObliqueStereographic& plane, std::span<double> lat, std::span<double> dLon) {
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = dLon.data() + begin;
    BatchValues cosLat, sinLat, cosDLon, sinDLon;
    cosineAndSine(first, count, cosLat, sinLat);
    cosineAndSine(second, count, cosDLon, sinDLon);
    for (std::size_t i = 0; i < count; ++i) {
      const double d = 1.0 + plane.cosPhi0 * cosLat[i] * cosDLon[i] + plane.sinPhi0 * sinLat[i];
      first[i] = -2.0 * plane.radius * cosLat[i] * sinDLon[i] / d;
      second[i] = -2.0 * plane.radius * (plane.cosPhi0 * sinLat[i] - plane.sinPhi0 * cosLat[i] * cosDLon[i]) / d;
    }
  });
}

// ρ = √(X² + Y²), the angular distance from the centre δ = 2 atan(ρ / 2R):
//   sin φ = sin δ cos φ0 (−X / ρ) + cos δ sin φ0,   sin Δλ = sin δ (−Y / ρ) / cos φ.
void sztToSphere(const ObliqueStereographic& plane, std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues rho, delta, sinDelta, cosDelta, sinLat, sinDLon, lat;
    for (std::size_t i = 0; i < count; ++i) {
      rho[i] = std::sqrt(second[i] * second[i] + first[i] * first[i]);
      delta[i] = 2.0 * std::atan(rho[i] / 2.0 / plane.radius);
    }
    for (std::size_t i = 0; i < count; ++i) {
      sinDelta[i] = std::sin(delta[i]);
      cosDelta[i] = std::cos(delta[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      sinLat[i] = sinDelta[i] * plane.cosPhi0 * (-second[i] / rho[i]) + cosDelta[i] * plane.sinPhi0;
      sinDLon[i] = longitudeSine(sinDelta[i] * (-first[i] / rho[i]), guardedSqrt(1.0 - sinLat[i] * sinLat[i]));
    }
    // The centre itself: the centre's latitude and longitude 0.
    for (std::size_t i = 0; i < count; ++i) {
      if (rho[i] == 0.0) {
        sinLat[i] = plane.sinPhi0;
        sinDLon[i] = 0.0;
      }
    }
    for (std::size_t i = 0; i < count; ++i) lat[i] = guardedAsin(sinLat[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = lat[i];
      second[i] = rho[i] == 0.0 ? 0.0 : guardedAsin(sinDLon[i]);
    }
  });
}

PlanePoint sphereToSzt(SpherePoint point) {
  return asListOfOne<PlanePoint>(point.lat, point.dLon,
                                 [](std::span<double> lat, std::span<double> dLon) { sphereToSzt(lat, dLon); });
}

SpherePoint sztToSphere(PlanePoint point) {
  return asListOfOne<SpherePoint>(point.y, point.x, [](std::span<double> y, std::span<double> x) { sztToSphere(y, x); });
}

}  // namespace mx::geodesy
