/*
 * Carries the working pairs along two separate chains, one over the Bessel sphere to SZT and one
 * over the IUGG-67 sphere to EOV, and back. Each step hands its result on in the working pair, so
 * neighbouring steps of a chain must use the same sphere. The SZT formulas are written out here;
 * the others are called.
 */
#include "gauss_sphere_steps.hpp"

#include <cmath>

#include "coordinates.hpp"
#include "domain_guards.hpp"
#include "eov_projection.hpp"
#include "gauss_sphere.hpp"
#include "geodetic_constants.hpp"

namespace mx {

namespace {

using bessel1841::cosPhi0;
using bessel1841::R1;
using bessel1841::sinPhi0;

// Oblique stereographic projection centred on the SZT origin, scale 1
// there, both axes reversed: +Y west, +X south.
PlanePoint sphereToSzt(double lat, double dLon) {
  const double cosLat = std::cos(lat);
  const double sinLat = std::sin(lat);
  const double cosDLon = std::cos(dLon);
  // d is 1 plus the cosine of the angular distance from the origin: 2 at the origin, where both
  // coordinates come out 0, and 0 at the opposite point, which has no image.
  const double d = 1.0 + cosPhi0 * cosLat * cosDLon + sinPhi0 * sinLat;
  return {-2.0 * R1 * cosLat * std::sin(dLon) / d, -2.0 * R1 * (cosPhi0 * sinLat - sinPhi0 * cosLat * cosDLon) / d};
}

SpherePoint sztToSphere(double y, double x) {
  const double rho = std::sqrt(x * x + y * y);
  // The origin itself has no direction.
  if (rho == 0.0) return {guardedAsin(sinPhi0), 0.0};
  // Undoes rho = 2 R1 tan(delta / 2), delta being the angular distance from the origin: rho = 2 R1
  // gives 90°.
  const double delta = 2.0 * std::atan(rho / 2.0 / R1);
  const double sinDelta = std::sin(delta);
  // The minus signs on x here and y below take back the reversed axes of sphereToSzt; change them
  // only together.
  const double sinLat = sinDelta * cosPhi0 * (-x / rho) + std::cos(delta) * sinPhi0;
  const double sinDLon = longitudeSine(sinDelta * (-y / rho), guardedSqrt(1.0 - sinLat * sinLat));
  return {guardedAsin(sinLat), guardedAsin(sinDLon)};
}

void ellipsoidToSphereAll(PointSet& points, const GaussSphere& sphere) {
  transformWorkingPairs(points, [&sphere](double lat, double lon) {
    return ellipsoidToSphere(sphere, GeographicPoint{lat, lon});
  });
}

void sphereToEllipsoidAll(PointSet& points, const GaussSphere& sphere) {
  transformWorkingPairs(points, [&sphere](double lat, double dLon) {
    return sphereToEllipsoid(sphere, SpherePoint{lat, dLon});
  });
}

}  // namespace

void besselSphereToSzt(PointSet& points, const StepJob&) { transformWorkingPairs(points, sphereToSzt); }
void sztToBesselSphere(PointSet& points, const StepJob&) { transformWorkingPairs(points, sztToSphere); }
void besselToSphere(PointSet& points, const StepJob&) { ellipsoidToSphereAll(points, besselGaussSphere); }
void besselSphereToEllipsoid(PointSet& points, const StepJob&) { sphereToEllipsoidAll(points, besselGaussSphere); }
void iuggToSphere(PointSet& points, const StepJob&) { ellipsoidToSphereAll(points, iuggGaussSphere); }
void iuggSphereToEllipsoid(PointSet& points, const StepJob&) { sphereToEllipsoidAll(points, iuggGaussSphere); }

void iuggSphereToEov(PointSet& points, const StepJob&) {
  transformWorkingPairs(points, [](double lat, double dLon) { return sphereToEov(SpherePoint{lat, dLon}); });
}

void eovToIuggSphere(PointSet& points, const StepJob&) {
  transformWorkingPairs(points, [](double y, double x) { return eovToSphere(PlanePoint{y, x}); });
}

}  // namespace mx
