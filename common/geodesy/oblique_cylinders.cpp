#include "oblique_cylinders.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"
#include "polar_angle.hpp"

namespace mx::inline geodesy {

namespace {

using angles::pi;

// The SZT polar angle: full π, a band of 1e-8 m about the Y axis.
constexpr PolarAngles kSztAngles{sztFamily::axisTolerance, pi / 2.0, 1.5 * pi, pi, 2.0 * pi};

// Indexed by CylinderZone.
constexpr const ZoneCylinder* kCylinders[] = {&herCylinder, &hkrCylinder, &hdrCylinder};

}  // namespace

const ZoneCylinder& zoneCylinder(CylinderZone zone) { return *kCylinders[static_cast<int>(zone)]; }

// Latitude φc from the zone's central line and longitude λc along it,
//   φc = 2 atan(exp(x / R)) − π/2,   λc = y / R;
// in the stereographic frame u = sin φ, v = cos φ (≥ 0), w = sin λ and
// q = cos λ (≥ 0) of the point:
//   u = sin α cos φc cos λc + cos α sin φc,   w = cos φc sin λc / v;
// stereographic there, ys = 2R v w / (1 + v q), xs = 2R u / (1 + v q), and
// turned by ε onto the SZT axes.
void cylinderToSzt(const ZoneCylinder& cylinder, std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues expNorthing, phiC, lambdaC, cosPhiC, sinPhiC, cosLambdaC, sinLambdaC;
    for (std::size_t i = 0; i < count; ++i) expNorthing[i] = std::exp(second[i] / cylinder.radius);
    for (std::size_t i = 0; i < count; ++i) phiC[i] = 2.0 * std::atan(expNorthing[i]) - pi * 0.5;
    cosineAndSine(phiC, count, cosPhiC, sinPhiC);
    for (std::size_t i = 0; i < count; ++i) lambdaC[i] = first[i] / cylinder.radius;
    cosineAndSine(lambdaC, count, cosLambdaC, sinLambdaC);
    for (std::size_t i = 0; i < count; ++i) {
      const double u = cylinder.sinAlphaToSzt * cosPhiC[i] * cosLambdaC[i] + cylinder.cosAlpha * sinPhiC[i];
      const double v = guardedSqrt(1.0 - u * u);
      const double w = longitudeSine(cosPhiC[i] * sinLambdaC[i], v);
      const double q = guardedSqrt(1.0 - w * w);
      const double ys = 2.0 * cylinder.radius * v * w / (1.0 + v * q);
      const double xs = 2.0 * cylinder.radius * u / (1.0 + v * q);
      first[i] = cylinder.frameCos * ys + cylinder.frameSin * xs;
      second[i] = cylinder.frameCos * xs - cylinder.frameSin * ys;
    }
  });
}

// The angular distance δ = 2 atan(ρ / 2R) from the SZT origin and the
// direction θ, turned by −ε into the stereographic frame; then
//   φc = asin(cos α sin δ cos θ − sin α cos δ),   λc = asin(sin δ sin θ / cos φc),
// and the Mercator of the cylinder frame, y = R λc, x = R ln tan(π/4 + φc/2).
void sztToCylinder(const ZoneCylinder& cylinder, std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues delta, theta, sinDelta, cosDelta, sinTheta, cosTheta, phiC, cosPhiC, lambdaC, tanHalfPhiC,
        logTanHalfPhiC;
    for (std::size_t i = 0; i < count; ++i) {
      const double rho = std::sqrt(first[i] * first[i] + second[i] * second[i]);
      delta[i] = 2.0 * std::atan(rho / 2.0 / cylinder.radius);
    }
    for (std::size_t i = 0; i < count; ++i) {
      theta[i] = polarAngle(first[i], second[i], kSztAngles) - cylinder.frameRotation;
    }
    for (std::size_t i = 0; i < count; ++i) {
      sinDelta[i] = std::sin(delta[i]);
      cosDelta[i] = std::cos(delta[i]);
    }
    cosineAndSine(theta, count, cosTheta, sinTheta);
    for (std::size_t i = 0; i < count; ++i) {
      phiC[i] = guardedAsin(cylinder.cosAlpha * sinDelta[i] * cosTheta[i] + cylinder.sinAlphaFromSzt * cosDelta[i]);
    }
    for (std::size_t i = 0; i < count; ++i) cosPhiC[i] = std::cos(phiC[i]);
    for (std::size_t i = 0; i < count; ++i) lambdaC[i] = guardedAsin(sinDelta[i] * sinTheta[i] / cosPhiC[i]);
    for (std::size_t i = 0; i < count; ++i) tanHalfPhiC[i] = std::tan(pi / 4.0 + phiC[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) logTanHalfPhiC[i] = std::log(tanHalfPhiC[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = cylinder.radius * lambdaC[i];
      second[i] = cylinder.radius * logTanHalfPhiC[i];
    }
  });
}

PlanePoint cylinderToSzt(CylinderZone zone, PlanePoint point) {
  return asListOfOne<PlanePoint>(point.y, point.x,
                                 [zone](std::span<double> y, std::span<double> x) { cylinderToSzt(zone, y, x); });
}

PlanePoint sztToCylinder(CylinderZone zone, PlanePoint point) {
  return asListOfOne<PlanePoint>(point.y, point.x,
                                 [zone](std::span<double> y, std::span<double> x) { sztToCylinder(zone, y, x); });
}

}  // namespace mx::geodesy
