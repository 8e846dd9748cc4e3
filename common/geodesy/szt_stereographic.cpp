#include "szt_stereographic.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "geodetic_constants.hpp"

namespace mx {

using bessel1841::cosPhi0;
using bessel1841::R1;
using bessel1841::sinPhi0;

PlanePoint sphereToSzt(SpherePoint point) {
  const double cosLat = std::cos(point.lat);
  const double sinLat = std::sin(point.lat);
  const double cosDLon = std::cos(point.dLon);
  const double d = 1.0 + cosPhi0 * cosLat * cosDLon + sinPhi0 * sinLat;
  return {-2.0 * R1 * cosLat * std::sin(point.dLon) / d,
          -2.0 * R1 * (cosPhi0 * sinLat - sinPhi0 * cosLat * cosDLon) / d};
}

SpherePoint sztToSphere(PlanePoint point) {
  const double x = point.x;
  const double y = point.y;
  const double rho = std::sqrt(x * x + y * y);
  if (rho == 0.0) return {guardedAsin(sinPhi0), 0.0};
  const double delta = 2.0 * std::atan(rho / 2.0 / R1);  // angular distance from the origin
  const double sinDelta = std::sin(delta);
  const double sinLat = sinDelta * cosPhi0 * (-x / rho) + std::cos(delta) * sinPhi0;
  const double sinDLon = longitudeSine(sinDelta * (-y / rho), guardedSqrt(1.0 - sinLat * sinLat));
  return {guardedAsin(sinLat), guardedAsin(sinDLon)};
}

}  // namespace mx
