#include "eov_projection.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "geodetic_constants.hpp"

namespace mx {

using angles::pi;
using iugg67::cosPhi0;
using iugg67::k0;
using iugg67::R2;
using iugg67::sinPhi0;

PlanePoint sphereToEov(SpherePoint point) {
  const double cosLat = std::cos(point.lat);
  // Latitude and longitude in the cylinder frame.
  const double sinPhiC = std::sin(point.lat) * cosPhi0 - cosLat * sinPhi0 * std::cos(point.dLon);
  const double sinLambdaC = longitudeSine(cosLat * std::sin(point.dLon), guardedSqrt(1.0 - sinPhiC * sinPhiC));
  const double phiC = guardedAsin(sinPhiC);
  const double lambdaC = guardedAsin(sinLambdaC);
  return {R2 * k0 * lambdaC + iugg67::Y0, R2 * k0 * std::log(std::tan(pi / 4.0 + phiC / 2.0)) + iugg67::X0};
}

SpherePoint eovToSphere(PlanePoint point) {
  const double y = point.y - iugg67::Y0;
  const double x = point.x - iugg67::X0;
  const double phiC = 2.0 * std::atan(std::exp(x / R2 / k0)) - pi / 2.0;
  const double lambdaC = y / R2 / k0;
  const double cosPhiC = std::cos(phiC);
  const double sinLat = std::cos(lambdaC) * cosPhiC * sinPhi0 + std::sin(phiC) * cosPhi0;
  const double sinDLon = longitudeSine(std::sin(lambdaC) * cosPhiC, guardedSqrt(1.0 - sinLat * sinLat));
  return {guardedAsin(sinLat), guardedAsin(sinDLon)};
}

}  // namespace mx
