/*
 * Takes points of the Gauss sphere to plane metres and back by turning between the sphere's own
 * latitude and longitude and those of the tilted cylinder frame, where the plain Mercator formula
 * holds. The turn works on sines and cosines, and the angles come back through guarded arc sines.
 * The list forms do the same arithmetic in place, a batch at a time in short loops. An edit to a
 * point form must be mirrored in its list form, or the two stop agreeing bit for bit.
 */
#include "eov_projection.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "geodetic_constants.hpp"
#include "point_batch.hpp"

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
  // At the origin, latitude phi0 and dLon 0, both frame angles are 0 and log(tan(π/4)) is 0, so
  // the false origin (650000, 200000) results, up to rounding.
  return {R2 * k0 * lambdaC + iugg67::Y0, R2 * k0 * std::log(std::tan(pi / 4.0 + phiC / 2.0)) + iugg67::X0};
}

SpherePoint eovToSphere(PlanePoint point) {
  const double y = point.y - iugg67::Y0;
  const double x = point.x - iugg67::X0;
  // Inverts the logarithm of the forward formula: x = 0 gives exp(0) = 1, then 2 · π/4 − π/2 = 0,
  // the cylinder's equator.
  const double phiC = 2.0 * std::atan(std::exp(x / R2 / k0)) - pi / 2.0;
  const double lambdaC = y / R2 / k0;
  const double cosPhiC = std::cos(phiC);
  const double sinLat = std::cos(lambdaC) * cosPhiC * sinPhi0 + std::sin(phiC) * cosPhi0;
  const double sinDLon = longitudeSine(std::sin(lambdaC) * cosPhiC, guardedSqrt(1.0 - sinLat * sinLat));
  return {guardedAsin(sinLat), guardedAsin(sinDLon)};
}

void sphereToEov(std::span<double> lat, std::span<double> dLon) {
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = dLon.data() + begin;
    BatchValues cosLat, sinLat, cosDLon, sinDLon, phiC, lambdaC;
    cosineAndSine(first, count, cosLat, sinLat);
    cosineAndSine(second, count, cosDLon, sinDLon);
    for (std::size_t i = 0; i < count; ++i) {
      const double sinPhiC = sinLat[i] * cosPhi0 - cosLat[i] * sinPhi0 * cosDLon[i];
      // phiC and lambdaC hold sines until the arc sine loops below turn them into angles.
      phiC[i] = sinPhiC;
      lambdaC[i] = longitudeSine(cosLat[i] * sinDLon[i], guardedSqrt(1.0 - sinPhiC * sinPhiC));
    }
    for (std::size_t i = 0; i < count; ++i) phiC[i] = guardedAsin(phiC[i]);
    for (std::size_t i = 0; i < count; ++i) lambdaC[i] = guardedAsin(lambdaC[i]);
    // cosLat is scratch from here on, first for the tangent and then for its logarithm; the
    // latitude cosines were last read in the loop above.
    for (std::size_t i = 0; i < count; ++i) cosLat[i] = std::tan(pi / 4.0 + phiC[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) cosLat[i] = std::log(cosLat[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = R2 * k0 * lambdaC[i] + iugg67::Y0;
      second[i] = R2 * k0 * cosLat[i] + iugg67::X0;
    }
  });
}

void eovToSphere(std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues phiC, lambdaC, cosPhiC, sinPhiC, cosLambdaC, sinLambdaC, sinLat;
    for (std::size_t i = 0; i < count; ++i) {
      const double xs = second[i] - iugg67::X0;
      // phiC holds the exponential first and becomes the latitude in the next loop.
      phiC[i] = std::exp(xs / R2 / k0);
      lambdaC[i] = (first[i] - iugg67::Y0) / R2 / k0;
    }
    for (std::size_t i = 0; i < count; ++i) phiC[i] = 2.0 * std::atan(phiC[i]) - pi / 2.0;
    cosineAndSine(phiC, count, cosPhiC, sinPhiC);
    cosineAndSine(lambdaC, count, cosLambdaC, sinLambdaC);
    // lambdaC keeps the longitude's sine from here on.
    for (std::size_t i = 0; i < count; ++i) {
      sinLat[i] = cosLambdaC[i] * cosPhiC[i] * sinPhi0 + sinPhiC[i] * cosPhi0;
      lambdaC[i] = longitudeSine(sinLambdaC[i] * cosPhiC[i], guardedSqrt(1.0 - sinLat[i] * sinLat[i]));
    }
    for (std::size_t i = 0; i < count; ++i) first[i] = guardedAsin(sinLat[i]);
    for (std::size_t i = 0; i < count; ++i) second[i] = guardedAsin(lambdaC[i]);
  });
}

}  // namespace mx
