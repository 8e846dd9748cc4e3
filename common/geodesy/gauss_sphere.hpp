// Conformal mapping of an ellipsoid onto its Gauss sphere (C. F. Gauss,
// Untersuchungen über Gegenstände der höheren Geodäsie, 1844), the first
// half of the double projections: the Bessel sphere carries SZT and its family, the
// IUGG-67 sphere carries EOV (and the WGS-84 plane values that EOV_WGS.POL
// relates to EOV).
//
//   tan(π/4 + φs/2) = k · ((1 − e sin φ)/(1 + e sin φ))^(n e/2) · tan(π/4 + φ/2)^n
//   Δλs = n · (λ − λ0)
#pragma once

#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

struct GaussSphere {
  double lambda0;  // central meridian, rad
  double e;        // first eccentricity of the ellipsoid
  double k;
  double n;
};

inline constexpr GaussSphere besselGaussSphere{bessel1841::lambda0, bessel1841::e, bessel1841::k, bessel1841::n};
inline constexpr GaussSphere iuggGaussSphere{iugg67::lambda0, iugg67::e, iugg67::k, iugg67::n};

// Ellipsoidal latitude and longitude (degrees) to the sphere (radians), a
// whole list in place: (lat, lon) becomes (spherical latitude, dLon).
void ellipsoidToSphere(const GaussSphere& sphere, std::span<double> lat, std::span<double> lon);

// The inverse, by iteration on the latitude until two passes agree to
// 1e-12 rad, each point by its own test; bounded at
// angles::maxLatitudePasses passes.
void sphereToEllipsoid(const GaussSphere& sphere, std::span<double> lat, std::span<double> dLon);

// One point of each, as a list of one.
SpherePoint ellipsoidToSphere(const GaussSphere& sphere, GeographicPoint point);
GeographicPoint sphereToEllipsoid(const GaussSphere& sphere, SpherePoint point);

}  // namespace mx::geodesy
