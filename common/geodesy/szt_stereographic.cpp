/*
 * Projects points of the Gauss sphere onto a plane about a fixed origin and back again. The
 * inverse gets the angular distance from the radius and the direction from x and y over that
 * radius, then solves for latitude before longitude, which needs the latitude's cosine. The list
 * versions repeat the point formulas in batches, so a change to one form must be made in the other
 * as well.
 */
#include "szt_stereographic.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "geodetic_constants.hpp"
#include "point_batch.hpp"

namespace mx {

using bessel1841::cosPhi0;
using bessel1841::R1;
using bessel1841::sinPhi0;

PlanePoint sphereToSzt(SpherePoint point) {
  const double cosLat = std::cos(point.lat);
  const double sinLat = std::sin(point.lat);
  const double cosDLon = std::cos(point.dLon);
  // One plus the cosine of the angular distance from the origin: 2 at the origin itself, and 0 at
  // the opposite point, which has no image in the plane.
  const double d = 1.0 + cosPhi0 * cosLat * cosDLon + sinPhi0 * sinLat;
  return {-2.0 * R1 * cosLat * std::sin(point.dLon) / d,
          -2.0 * R1 * (cosPhi0 * sinLat - sinPhi0 * cosLat * cosDLon) / d};
}

SpherePoint sztToSphere(PlanePoint point) {
  const double x = point.x;
  const double y = point.y;
  const double rho = std::sqrt(x * x + y * y);
  // Without this exit x / rho and y / rho would be 0 / 0.
  if (rho == 0.0) return {guardedAsin(sinPhi0), 0.0};
  const double delta = 2.0 * std::atan(rho / 2.0 / R1);  // angular distance from the origin
  const double sinDelta = std::sin(delta);
  // x runs south and y west, so -x / rho and -y / rho are the northward and eastward parts of the
  // direction.
  const double sinLat = sinDelta * cosPhi0 * (-x / rho) + std::cos(delta) * sinPhi0;
  const double sinDLon = longitudeSine(sinDelta * (-y / rho), guardedSqrt(1.0 - sinLat * sinLat));
  return {guardedAsin(sinLat), guardedAsin(sinDLon)};
}

void sphereToSzt(std::span<double> lat, std::span<double> dLon) {
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = dLon.data() + begin;
    BatchValues cosLat, sinLat, cosDLon, sinDLon;
    cosineAndSine(first, count, cosLat, sinLat);
    cosineAndSine(second, count, cosDLon, sinDLon);
    for (std::size_t i = 0; i < count; ++i) {
      const double d = 1.0 + cosPhi0 * cosLat[i] * cosDLon[i] + sinPhi0 * sinLat[i];
      // The inputs can be overwritten here because their sines and cosines are already in the
      // batch arrays.
      first[i] = -2.0 * R1 * cosLat[i] * sinDLon[i] / d;
      second[i] = -2.0 * R1 * (cosPhi0 * sinLat[i] - sinPhi0 * cosLat[i] * cosDLon[i]) / d;
    }
  });
}

void sztToSphere(std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues rho, delta, sinDelta, cosDelta, sinLat;
    for (std::size_t i = 0; i < count; ++i) {
      rho[i] = std::sqrt(second[i] * second[i] + first[i] * first[i]);
      delta[i] = 2.0 * std::atan(rho[i] / 2.0 / R1);
    }
    for (std::size_t i = 0; i < count; ++i) {
      sinDelta[i] = std::sin(delta[i]);
      cosDelta[i] = std::cos(delta[i]);
    }
    // delta keeps the longitude's sine from here on.
    for (std::size_t i = 0; i < count; ++i) {
      // For a point at the origin the quotient is NaN, and the loop below replaces what comes of
      // it.
      sinLat[i] = sinDelta[i] * cosPhi0 * (-second[i] / rho[i]) + cosDelta[i] * sinPhi0;
      delta[i] = longitudeSine(sinDelta[i] * (-first[i] / rho[i]), guardedSqrt(1.0 - sinLat[i] * sinLat[i]));
    }
    // The origin itself: the origin's latitude and longitude 0.
    for (std::size_t i = 0; i < count; ++i) {
      if (rho[i] == 0.0) {
        sinLat[i] = sinPhi0;
        delta[i] = 0.0;
      }
    }
    for (std::size_t i = 0; i < count; ++i) sinLat[i] = guardedAsin(sinLat[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = sinLat[i];
      second[i] = rho[i] == 0.0 ? 0.0 : guardedAsin(delta[i]);
    }
  });
}

}  // namespace mx
