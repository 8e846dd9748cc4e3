#include "gauss_sphere.hpp"

#include <cmath>

namespace mx {

using angles::pi;

SpherePoint ellipsoidToSphere(const GaussSphere& sphere, GeographicPoint point) {
  const double phi = point.lat * (pi / angles::degreesInPi);
  const double lambda = point.lon * (pi / angles::degreesInPi);
  const double dLambda = sphere.n * (lambda - sphere.lambda0);
  const double eSinPhi = sphere.e * std::sin(phi);
  const double t = sphere.k * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), sphere.n * sphere.e / 2.0) *
                   std::pow(std::tan(pi / 4.0 + phi / 2.0), sphere.n);
  return {2.0 * (std::atan(t) - pi / 4.0), dLambda};
}

GeographicPoint sphereToEllipsoid(const GaussSphere& sphere, SpherePoint point) {
  const double lambda = point.dLon / sphere.n + sphere.lambda0;
  const double tanSphere = std::tan(pi / 4.0 + point.lat / 2.0);
  double phi = point.lat;
  double phiNew = phi;
  for (int pass = 0; pass < angles::maxLatitudePasses; ++pass) {
    const double eSinPhi = sphere.e * std::sin(phi);
    const double q = std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), sphere.n * sphere.e / 2.0);
    phiNew = 2.0 * std::atan(std::pow(tanSphere / (sphere.k * q), 1.0 / sphere.n)) - pi / 2.0;
    if (std::abs(phiNew - phi) < angles::latitudeTolerance) break;
    phi = phiNew;
  }
  return {phiNew * angles::degreesInPi / pi, lambda * angles::degreesInPi / pi};
}

}  // namespace mx
