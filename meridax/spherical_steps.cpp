#include "spherical_steps.hpp"

#include <cmath>

#include "coordinates.hpp"
#include "domain_guards.hpp"
#include "geodetic_constants.hpp"

namespace mx {

namespace {

using angles::pi;
using bessel1841::R1;
using namespace sztFamily;

// Tilt of a cylinder zone: cos α and the sine its direction uses.
struct ZoneTilt {
  double cosAlpha;
  double sinAlpha;
};

constexpr ZoneTilt kHerToSzt{herCos, herSin};
constexpr ZoneTilt kHkrToSzt{hkrCos, hkrSin};
constexpr ZoneTilt kHdrToSzt{hdrCos, hdrSin};
constexpr ZoneTilt kSztToHer{herCos, herSinInverse};
constexpr ZoneTilt kSztToHkr{hkrCos, hkrSinInverse};
constexpr ZoneTilt kSztToHdr{hdrCos, hdrSinInverse};

PlanePoint zoneToSzt(const ZoneTilt& zone, double yZone, double xZone) {
  // Latitude from the zone's central line, longitude along it.
  const double phiC = 2.0 * std::atan(std::exp(xZone / R1)) - pi * 0.5;
  const double lambdaC = yZone / R1;
  const double cosPhiC = std::cos(phiC);
  // Sine and cosine of latitude and longitude in the stereographic frame;
  // the longitude's cosine is the non-negative root.
  const double u = zone.sinAlpha * cosPhiC * std::cos(lambdaC) + zone.cosAlpha * std::sin(phiC);
  const double v = guardedSqrt(1.0 - u * u);
  const double w = longitudeSine(cosPhiC * std::sin(lambdaC), v);
  const double q = guardedSqrt(1.0 - w * w);
  const double y = 2.0 * R1 * v * w / (1.0 + v * q);
  const double x = 2.0 * R1 * u / (1.0 + v * q);
  return {frameCos * y + frameSin * x, frameCos * x - frameSin * y};
}

// Direction of (Y, X) from the +X axis towards +Y, in [0, 2π).
double polarAngle(double y, double x) {
  if (std::abs(x) < axisTolerance) return y >= 0.0 ? pi / 2.0 : 1.5 * pi;
  const double t = std::atan(y / x);
  if (x < 0.0) return t + pi;
  if (y < 0.0) return t + 2.0 * pi;
  return t;
}

PlanePoint sztToZone(const ZoneTilt& zone, double ySzt, double xSzt) {
  const double rho = std::sqrt(ySzt * ySzt + xSzt * xSzt);
  const double delta = 2.0 * std::atan(rho / 2.0 / R1);  // angular distance from the SZT origin
  const double theta = polarAngle(ySzt, xSzt) - frameRotation;
  const double sinDelta = std::sin(delta);
  const double phiC = guardedAsin(zone.cosAlpha * sinDelta * std::cos(theta) + zone.sinAlpha * std::cos(delta));
  const double lambdaC = guardedAsin(sinDelta * std::sin(theta) / std::cos(phiC));
  return {R1 * lambdaC, R1 * std::log(std::tan(pi / 4.0 + phiC / 2.0))};
}

void zoneToSzt(PointSet& points, const ZoneTilt& zone) {
  transformWorkingPairs(points, [&zone](double y, double x) { return zoneToSzt(zone, y, x); });
}

void sztToZone(PointSet& points, const ZoneTilt& zone) {
  transformWorkingPairs(points, [&zone](double y, double x) { return sztToZone(zone, y, x); });
}

}  // namespace

void herToSzt(PointSet& points, const StepJob&) { zoneToSzt(points, kHerToSzt); }
void sztToHer(PointSet& points, const StepJob&) { sztToZone(points, kSztToHer); }
void hkrToSzt(PointSet& points, const StepJob&) { zoneToSzt(points, kHkrToSzt); }
void sztToHkr(PointSet& points, const StepJob&) { sztToZone(points, kSztToHkr); }
void hdrToSzt(PointSet& points, const StepJob&) { zoneToSzt(points, kHdrToSzt); }
void sztToHdr(PointSet& points, const StepJob&) { sztToZone(points, kSztToHdr); }

void exchangeKstSzt(PointSet& points, const StepJob&) {
  transformWorkingPairs(points, [](double y, double x) { return PlanePoint{kstOffset - y, kstOffset - x}; });
}

}  // namespace mx
