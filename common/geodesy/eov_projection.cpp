#include "eov_projection.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"

namespace mx::inline geodesy {

using angles::pi;

// Latitude and longitude in the cylinder frame, whose equator runs through
// the origin at right angles to the central meridian:
//   sin φc = sin φ cos φ0 − cos φ sin φ0 cos Δλ,   sin λc = cos φ sin Δλ / cos φc;
// then the Mercator of that frame, Y = R k0 λc + Y0, X = R k0 ln tan(π/4 + φc/2) + X0.
void sphereToEov(const ObliqueMercator& cylinder, std::span<double> lat, std::span<double> dLon) {
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = dLon.data() + begin;
    BatchValues cosLat, sinLat, cosDLon, sinDLon, sinPhiC, sinLambdaC, phiC, lambdaC, tanHalfPhiC, logTanHalfPhiC;
    cosineAndSine(first, count, cosLat, sinLat);
    cosineAndSine(second, count, cosDLon, sinDLon);
    for (std::size_t i = 0; i < count; ++i) {
      sinPhiC[i] = sinLat[i] * cylinder.cosPhi0 - cosLat[i] * cylinder.sinPhi0 * cosDLon[i];
      sinLambdaC[i] = longitudeSine(cosLat[i] * sinDLon[i], guardedSqrt(1.0 - sinPhiC[i] * sinPhiC[i]));
    }
    for (std::size_t i = 0; i < count; ++i) phiC[i] = guardedAsin(sinPhiC[i]);
    for (std::size_t i = 0; i < count; ++i) lambdaC[i] = guardedAsin(sinLambdaC[i]);
    for (std::size_t i = 0; i < count; ++i) tanHalfPhiC[i] = std::tan(pi / 4.0 + phiC[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) logTanHalfPhiC[i] = std::log(tanHalfPhiC[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = cylinder.radius * cylinder.k0 * lambdaC[i] + cylinder.falseEasting;
      second[i] = cylinder.radius * cylinder.k0 * logTanHalfPhiC[i] + cylinder.falseNorthing;
    }
  });
}

// φc = 2 atan(exp(x / R k0)) − π/2, λc = y / R k0, then back to the sphere:
//   sin φ = cos λc cos φc sin φ0 + sin φc cos φ0,   sin Δλ = sin λc cos φc / cos φ.
void eovToSphere(const ObliqueMercator& cylinder, std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues expNorthing, phiC, lambdaC, cosPhiC, sinPhiC, cosLambdaC, sinLambdaC, sinLat, sinDLon;
    for (std::size_t i = 0; i < count; ++i) {
      const double xs = second[i] - cylinder.falseNorthing;
      expNorthing[i] = std::exp(xs / cylinder.radius / cylinder.k0);
      lambdaC[i] = (first[i] - cylinder.falseEasting) / cylinder.radius / cylinder.k0;
    }
    for (std::size_t i = 0; i < count; ++i) phiC[i] = 2.0 * std::atan(expNorthing[i]) - pi / 2.0;
    cosineAndSine(phiC, count, cosPhiC, sinPhiC);
    cosineAndSine(lambdaC, count, cosLambdaC, sinLambdaC);
    for (std::size_t i = 0; i < count; ++i) {
      sinLat[i] = cosLambdaC[i] * cosPhiC[i] * cylinder.sinPhi0 + sinPhiC[i] * cylinder.cosPhi0;
      sinDLon[i] = longitudeSine(sinLambdaC[i] * cosPhiC[i], guardedSqrt(1.0 - sinLat[i] * sinLat[i]));
    }
    for (std::size_t i = 0; i < count; ++i) first[i] = guardedAsin(sinLat[i]);
    for (std::size_t i = 0; i < count; ++i) second[i] = guardedAsin(sinDLon[i]);
  });
}

PlanePoint sphereToEov(SpherePoint point) {
  return asListOfOne<PlanePoint>(point.lat, point.dLon,
                                 [](std::span<double> lat, std::span<double> dLon) { sphereToEov(lat, dLon); });
}

SpherePoint eovToSphere(PlanePoint point) {
  return asListOfOne<SpherePoint>(point.y, point.x, [](std::span<double> y, std::span<double> x) { eovToSphere(y, x); });
}

}  // namespace mx::geodesy
