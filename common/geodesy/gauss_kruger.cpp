#include "gauss_kruger.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "geodetic_constants.hpp"

namespace mx {

using angles::pi;

PlanePoint gaussKrugerForward(double lat, double lon, std::int32_t centralMeridian) {
  using namespace krasovsky;
  const double phi = lat * (pi / angles::degreesInPi);
  const double dLambda = (lon - centralMeridian) * (pi / angles::degreesInPi);
  // Conformal latitude.
  const double t = e * std::sin(phi);
  const double q = std::pow((1.0 - t) / (1.0 + t), e / 2.0);
  const double chi = 2.0 * std::atan(q * std::tan(pi / 4.0 + phi / 2.0)) - pi / 2.0;
  // Transverse Mercator of the conformal sphere.
  const double xi = std::atan(std::tan(chi) / std::cos(dLambda));
  const double s = std::cos(chi) * std::sin(dLambda);
  const double eta = 0.5 * std::log((1.0 + s) / (1.0 - s));
  // Krüger series: the 2ξ' term first, then the 4ξ' and 6ξ' terms.
  const double seriesX = beta1 * std::sin(2.0 * xi) * std::cosh(2.0 * eta) +
                         beta2 * std::sin(4.0 * xi) * std::cosh(4.0 * eta) +
                         beta3 * std::sin(6.0 * xi) * std::cosh(6.0 * eta);
  const double seriesY = beta1 * std::cos(2.0 * xi) * std::sinh(2.0 * eta) +
                         beta2 * std::cos(4.0 * xi) * std::sinh(4.0 * eta) +
                         beta3 * std::cos(6.0 * xi) * std::sinh(6.0 * eta);
  return {A * (eta + seriesY), A * (xi + seriesX)};
}

GeographicPoint gaussKrugerInverse(double y, double x, std::int32_t centralMeridian) {
  using namespace krasovsky;
  const double xi = x / A;
  const double eta = y / A;
  const double xiC = xi - delta1 * std::sin(2.0 * xi) * std::cosh(2.0 * eta) -
                     delta2 * std::sin(4.0 * xi) * std::cosh(4.0 * eta) -
                     delta3 * std::sin(6.0 * xi) * std::cosh(6.0 * eta);
  const double etaC = eta - delta1 * std::cos(2.0 * xi) * std::sinh(2.0 * eta) -
                      delta2 * std::cos(4.0 * xi) * std::sinh(4.0 * eta) -
                      delta3 * std::cos(6.0 * xi) * std::sinh(6.0 * eta);
  // Back from the conformal sphere: conformal latitude and longitude.
  const double chi = guardedAsin(std::sin(xiC) / std::cosh(etaC));
  const double dLambda = std::atan(std::sinh(etaC) / std::cos(xiC));
  // Geodetic latitude from the conformal one.
  const double tanChi = std::tan(pi / 4.0 + chi / 2.0);
  double phi = chi;
  double phiNew = phi;
  for (int pass = 0; pass < angles::maxLatitudePasses; ++pass) {
    const double t = e * std::sin(phi);
    const double q = std::pow((1.0 - t) / (1.0 + t), e / 2.0);
    phiNew = 2.0 * std::atan(tanChi / q) - pi / 2.0;
    if (std::abs(phiNew - phi) < angles::latitudeTolerance) break;
    phi = phiNew;
  }
  return {phiNew * angles::degreesInPi / pi, dLambda * angles::degreesInPi / pi + centralMeridian};
}

}  // namespace mx
