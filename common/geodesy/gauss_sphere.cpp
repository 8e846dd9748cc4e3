/*
 * Carries latitude and longitude in degrees to the Gauss sphere in radians and back, for single
 * points and for lists in place. The forward way is a closed formula; the way back has the
 * ellipsoidal latitude on both sides of that formula and so repeats it until the value settles.
 * The list versions split the same arithmetic into one loop per function call, keeping the order
 * of operations so that the results match the point versions bit for bit.
 */
#include "gauss_sphere.hpp"

#include <cmath>

#include "point_batch.hpp"

namespace mx {

using angles::pi;

SpherePoint ellipsoidToSphere(const GaussSphere& sphere, GeographicPoint point) {
  const double phi = point.lat * (pi / angles::degreesInPi);
  const double lambda = point.lon * (pi / angles::degreesInPi);
  const double dLambda = sphere.n * (lambda - sphere.lambda0);
  const double eSinPhi = sphere.e * std::sin(phi);
  // With the Bessel constants the equator gives t = k = 1.003016, so the spherical latitude is
  // about 0.00301 rad, not 0.
  const double t = sphere.k * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), sphere.n * sphere.e / 2.0) *
                   std::pow(std::tan(pi / 4.0 + phi / 2.0), sphere.n);
  return {2.0 * (std::atan(t) - pi / 4.0), dLambda};
}

GeographicPoint sphereToEllipsoid(const GaussSphere& sphere, SpherePoint point) {
  const double lambda = point.dLon / sphere.n + sphere.lambda0;
  const double tanSphere = std::tan(pi / 4.0 + point.lat / 2.0);
  // The spherical latitude differs little from the ellipsoidal one, which makes it a good first
  // guess for the factor q.
  double phi = point.lat;
  double phiNew = phi;
  for (int pass = 0; pass < angles::maxLatitudePasses; ++pass) {
    const double eSinPhi = sphere.e * std::sin(phi);
    const double q = std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), sphere.n * sphere.e / 2.0);
    phiNew = 2.0 * std::atan(std::pow(tanSphere / (sphere.k * q), 1.0 / sphere.n)) - pi / 2.0;
    // The break leaves the newer value in phiNew, which is what gets returned; phi is one pass
    // behind. A NaN fails this test, runs to the pass limit and comes back as NaN.
    if (std::abs(phiNew - phi) < angles::latitudeTolerance) break;
    phi = phiNew;
  }
  return {phiNew * angles::degreesInPi / pi, lambda * angles::degreesInPi / pi};
}

void ellipsoidToSphere(const GaussSphere& sphere, std::span<double> lat, std::span<double> lon) {
  // The length of lat sets the number of points, so lon must be at least as long.
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* latOut = lat.data() + begin;
    double* lonOut = lon.data() + begin;
    BatchValues phi, eSinPhi, q, tanHalf;
    for (std::size_t i = 0; i < count; ++i) phi[i] = latOut[i] * (pi / angles::degreesInPi);
    for (std::size_t i = 0; i < count; ++i) eSinPhi[i] = sphere.e * std::sin(phi[i]);
    for (std::size_t i = 0; i < count; ++i) {
      q[i] = std::pow((1.0 - eSinPhi[i]) / (1.0 + eSinPhi[i]), sphere.n * sphere.e / 2.0);
    }
    for (std::size_t i = 0; i < count; ++i) tanHalf[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) tanHalf[i] = std::pow(tanHalf[i], sphere.n);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = sphere.k * q[i] * tanHalf[i];
      const double lambda = lonOut[i] * (pi / angles::degreesInPi);
      latOut[i] = 2.0 * (std::atan(t) - pi / 4.0);
      lonOut[i] = sphere.n * (lambda - sphere.lambda0);
    }
  });
}

// Each pass over the points still iterating; a point leaves by its own
// test and keeps the value of its last pass.
void sphereToEllipsoid(const GaussSphere& sphere, std::span<double> lat, std::span<double> dLon) {
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* latOut = lat.data() + begin;
    double* lonOut = dLon.data() + begin;
    BatchValues tanSphere, phi, phiNew, work;
    std::array<std::size_t, pointBatch> active;
    for (std::size_t i = 0; i < count; ++i) {
      tanSphere[i] = std::tan(pi / 4.0 + latOut[i] / 2.0);
      phi[i] = latOut[i];
      phiNew[i] = phi[i];
      active[i] = i;
    }
    std::size_t left = count;
    for (int pass = 0; pass < angles::maxLatitudePasses && left > 0; ++pass) {
      // work holds e sin φ, then the eccentricity factor, then the tangent of the half angle,
      // indexed by point and not by place in active.
      for (std::size_t a = 0; a < left; ++a) work[active[a]] = sphere.e * std::sin(phi[active[a]]);
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        work[i] = std::pow((1.0 - work[i]) / (1.0 + work[i]), sphere.n * sphere.e / 2.0);
      }
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        work[i] = std::pow(tanSphere[i] / (sphere.k * work[i]), 1.0 / sphere.n);
      }
      std::size_t still = 0;
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        phiNew[i] = 2.0 * std::atan(work[i]) - pi / 2.0;
        if (std::abs(phiNew[i] - phi[i]) < angles::latitudeTolerance) continue;
        phi[i] = phiNew[i];
        // Packs the unfinished indices to the front; still never exceeds a, so no unread entry is
        // overwritten. If point 1 of 0, 1, 2, 3 finishes, active starts 0, 2, 3 and left becomes
        // 3.
        active[still++] = i;
      }
      left = still;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const double lambda = lonOut[i] / sphere.n + sphere.lambda0;
      latOut[i] = phiNew[i] * angles::degreesInPi / pi;
      lonOut[i] = lambda * angles::degreesInPi / pi;
    }
  });
}

}  // namespace mx
