/*
 * Carries latitudes and longitudes between an ellipsoid and its Gauss sphere, batch by batch and
 * in place. The way to the sphere is a closed formula; the way back solves for the latitude by
 * repeated passes, because the eccentricity term depends on the latitude being sought. The
 * one-point overloads wrap the list versions, so both give results by the same arithmetic. Angles
 * are degrees on the ellipsoid side and radians on the sphere side.
 */
#include "gauss_sphere.hpp"

#include <cmath>

#include "point_batch.hpp"

namespace mx::inline geodesy {

using angles::pi;

SpherePoint ellipsoidToSphere(const GaussSphere& sphere, GeographicPoint point) {
  return asListOfOne<SpherePoint>(point.lat, point.lon, [&sphere](std::span<double> lat, std::span<double> lon) {
    ellipsoidToSphere(sphere, lat, lon);
  });
}

GeographicPoint sphereToEllipsoid(const GaussSphere& sphere, SpherePoint point) {
  return asListOfOne<GeographicPoint>(point.lat, point.dLon, [&sphere](std::span<double> lat, std::span<double> dLon) {
    sphereToEllipsoid(sphere, lat, dLon);
  });
}

void ellipsoidToSphere(const GaussSphere& sphere, std::span<double> lat, std::span<double> lon) {
  // Batches are counted from lat alone, so lon must hold at least as many values.
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* latOut = lat.data() + begin;
    double* lonOut = lon.data() + begin;
    BatchValues phi, eSinPhi, q, tanHalfPhi, tanHalfPhiPower;
    for (std::size_t i = 0; i < count; ++i) phi[i] = latOut[i] * (pi / angles::degreesInPi);
    for (std::size_t i = 0; i < count; ++i) eSinPhi[i] = sphere.e * std::sin(phi[i]);
    for (std::size_t i = 0; i < count; ++i) {
      q[i] = std::pow((1.0 - eSinPhi[i]) / (1.0 + eSinPhi[i]), sphere.n * sphere.e / 2.0);
    }
    for (std::size_t i = 0; i < count; ++i) tanHalfPhi[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) tanHalfPhiPower[i] = std::pow(tanHalfPhi[i], sphere.n);
    for (std::size_t i = 0; i < count; ++i) {
      // At the equator q and the tangent power are both 1, up to rounding, so t is k alone.
      const double t = sphere.k * q[i] * tanHalfPhiPower[i];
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
    BatchValues tanSphere, phi, phiNew, eSinPhi, q, tanHalfPhi;
    std::array<std::size_t, pointBatch> active;
    for (std::size_t i = 0; i < count; ++i) {
      // Stays fixed through the iteration; only q changes from pass to pass.
      tanSphere[i] = std::tan(pi / 4.0 + latOut[i] / 2.0);
      phi[i] = latOut[i];
      phiNew[i] = phi[i];
      active[i] = i;
    }
    std::size_t left = count;
    for (int pass = 0; pass < angles::maxLatitudePasses && left > 0; ++pass) {
      for (std::size_t a = 0; a < left; ++a) eSinPhi[active[a]] = sphere.e * std::sin(phi[active[a]]);
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        q[i] = std::pow((1.0 - eSinPhi[i]) / (1.0 + eSinPhi[i]), sphere.n * sphere.e / 2.0);
      }
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        // The forward formula solved for the tangent of the ellipsoidal latitude, with q taken
        // from the previous estimate.
        tanHalfPhi[i] = std::pow(tanSphere[i] / (sphere.k * q[i]), 1.0 / sphere.n);
      }
      std::size_t still = 0;
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        phiNew[i] = 2.0 * std::atan(tanHalfPhi[i]) - pi / 2.0;
        // A NaN difference fails this test, so such a point stays active until the pass limit ends
        // the loop.
        if (std::abs(phiNew[i] - phi[i]) < angles::latitudeTolerance) continue;
        phi[i] = phiNew[i];
        // Closes up the index list in place: still never runs ahead of a, so only entries already
        // read are overwritten. If point 1 of 0, 1, 2 has settled, the list becomes 0, 2 and left
        // becomes 2.
        active[still++] = i;
      }
      left = still;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Longitude is linear in both directions, so it is undone in one step, outside the
      // iteration.
      const double lambda = lonOut[i] / sphere.n + sphere.lambda0;
      latOut[i] = phiNew[i] * angles::degreesInPi / pi;
      lonOut[i] = lambda * angles::degreesInPi / pi;
    }
  });
}

}  // namespace mx::geodesy
