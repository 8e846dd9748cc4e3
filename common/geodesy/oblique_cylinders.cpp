/*
 * Converts between SZT plane coordinates and the three tilted-cylinder zones by going through the
 * sphere. Towards SZT, a zone point becomes latitude and longitude in its cylinder frame, is
 * tilted into the stereographic frame, projected and turned by the frame angle. The way back takes
 * polar coordinates in SZT, subtracts the turn and tilts in one step. Each direction exists for a
 * point and for lists, and the two forms must keep the same operations in the same order for their
 * results to agree bit for bit.
 */
#include "oblique_cylinders.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"
#include "geodetic_constants.hpp"
#include "polar_angle.hpp"

namespace mx {

namespace {

using angles::pi;
using bessel1841::R1;
using namespace sztFamily;

// Tilt of a cylinder frame: cos α and the sine each direction uses.
struct ZoneTilt {
  double cosAlpha;
  double sinAlpha;
};

// The two directions take their sine from separate constants, so a caller must pick the member for
// its own direction.
struct ZoneTilts {
  ZoneTilt toSzt;
  ZoneTilt fromSzt;
};

// Indexed by CylinderZone.
constexpr ZoneTilts kTilts[] = {
    {{herCos, herSin}, {herCos, herSinInverse}},
    {{hkrCos, hkrSin}, {hkrCos, hkrSinInverse}},
    {{hdrCos, hdrSin}, {hdrCos, hdrSinInverse}},
};

// The SZT polar angle: full π, a band of 1e-8 m about the Y axis.
constexpr PolarAngles kSztAngles{axisTolerance, pi / 2.0, 1.5 * pi, pi, 2.0 * pi};

const ZoneTilts& tilts(CylinderZone zone) { return kTilts[static_cast<int>(zone)]; }

}  // namespace

PlanePoint cylinderToSzt(CylinderZone zone, PlanePoint point) {
  const ZoneTilt& tilt = tilts(zone).toSzt;
  // Latitude from the zone's central line, longitude along it.
  const double phiC = 2.0 * std::atan(std::exp(point.x / R1)) - pi * 0.5;
  const double lambdaC = point.y / R1;
  const double cosPhiC = std::cos(phiC);
  // Sine and cosine of latitude and longitude in the stereographic frame;
  // the longitude's cosine is the non-negative root.
  const double u = tilt.sinAlpha * cosPhiC * std::cos(lambdaC) + tilt.cosAlpha * std::sin(phiC);
  // Rounding can lift u · u just above 1 near a pole of the frame, where a plain square root would
  // give NaN.
  const double v = guardedSqrt(1.0 - u * u);
  const double w = longitudeSine(cosPhiC * std::sin(lambdaC), v);
  const double q = guardedSqrt(1.0 - w * w);
  // v and q are the cosines of latitude and longitude, neither of them negative, so the divisor is
  // at least 1.
  const double y = 2.0 * R1 * v * w / (1.0 + v * q);
  const double x = 2.0 * R1 * u / (1.0 + v * q);
  return {frameCos * y + frameSin * x, frameCos * x - frameSin * y};
}

PlanePoint sztToCylinder(CylinderZone zone, PlanePoint point) {
  const ZoneTilt& tilt = tilts(zone).fromSzt;
  const double rho = std::sqrt(point.y * point.y + point.x * point.x);
  const double delta = 2.0 * std::atan(rho / 2.0 / R1);  // angular distance from the SZT origin
  // The difference may be negative, which does no harm as only its sine and cosine are used. At
  // the SZT origin the axis band yields π/2, but sin δ = 0 cancels the direction.
  const double theta = polarAngle(point.y, point.x, kSztAngles) - frameRotation;
  const double sinDelta = std::sin(delta);
  const double phiC = guardedAsin(tilt.cosAlpha * sinDelta * std::cos(theta) + tilt.sinAlpha * std::cos(delta));
  const double lambdaC = guardedAsin(sinDelta * std::sin(theta) / std::cos(phiC));
  // At φ = 0 the tangent is 1 and its logarithm 0, which puts the zone's central line at x = 0.
  return {R1 * lambdaC, R1 * std::log(std::tan(pi / 4.0 + phiC / 2.0))};
}

void cylinderToSzt(CylinderZone zone, std::span<double> y, std::span<double> x) {
  const ZoneTilt& tilt = tilts(zone).toSzt;
  // Batches are counted from y alone, so x must hold at least as many values.
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues phiC, lambdaC, cosPhiC, sinPhiC, cosLambdaC, sinLambdaC;
    // phiC holds the exponential first and becomes the latitude only in the next loop.
    for (std::size_t i = 0; i < count; ++i) phiC[i] = std::exp(second[i] / R1);
    for (std::size_t i = 0; i < count; ++i) phiC[i] = 2.0 * std::atan(phiC[i]) - pi * 0.5;
    cosineAndSine(phiC, count, cosPhiC, sinPhiC);
    for (std::size_t i = 0; i < count; ++i) lambdaC[i] = first[i] / R1;
    cosineAndSine(lambdaC, count, cosLambdaC, sinLambdaC);
    for (std::size_t i = 0; i < count; ++i) {
      const double u = tilt.sinAlpha * cosPhiC[i] * cosLambdaC[i] + tilt.cosAlpha * sinPhiC[i];
      const double v = guardedSqrt(1.0 - u * u);
      const double w = longitudeSine(cosPhiC[i] * sinLambdaC[i], v);
      const double q = guardedSqrt(1.0 - w * w);
      const double ys = 2.0 * R1 * v * w / (1.0 + v * q);
      const double xs = 2.0 * R1 * u / (1.0 + v * q);
      first[i] = frameCos * ys + frameSin * xs;
      second[i] = frameCos * xs - frameSin * ys;
    }
  });
}

void sztToCylinder(CylinderZone zone, std::span<double> y, std::span<double> x) {
  const ZoneTilt& tilt = tilts(zone).fromSzt;
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues delta, theta, sinDelta, cosDelta, sinTheta, cosTheta, phiC, work;
    for (std::size_t i = 0; i < count; ++i) {
      const double rho = std::sqrt(first[i] * first[i] + second[i] * second[i]);
      delta[i] = 2.0 * std::atan(rho / 2.0 / R1);
    }
    for (std::size_t i = 0; i < count; ++i) theta[i] = polarAngle(first[i], second[i], kSztAngles) - frameRotation;
    for (std::size_t i = 0; i < count; ++i) {
      sinDelta[i] = std::sin(delta[i]);
      cosDelta[i] = std::cos(delta[i]);
    }
    cosineAndSine(theta, count, cosTheta, sinTheta);
    for (std::size_t i = 0; i < count; ++i) {
      phiC[i] = guardedAsin(tilt.cosAlpha * sinDelta[i] * cosTheta[i] + tilt.sinAlpha * cosDelta[i]);
    }
    // work holds the latitude's cosine here and the longitude after the next loop.
    for (std::size_t i = 0; i < count; ++i) work[i] = std::cos(phiC[i]);
    for (std::size_t i = 0; i < count; ++i) work[i] = guardedAsin(sinDelta[i] * sinTheta[i] / work[i]);
    // delta can be reused, since its sine and cosine are already stored: it takes the tangent,
    // then its logarithm.
    for (std::size_t i = 0; i < count; ++i) delta[i] = std::tan(pi / 4.0 + phiC[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) delta[i] = std::log(delta[i]);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = R1 * work[i];
      second[i] = R1 * delta[i];
    }
  });
}

}  // namespace mx
