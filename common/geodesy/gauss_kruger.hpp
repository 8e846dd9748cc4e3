// Gauss-Krüger: transverse Mercator on the Krasovsky ellipsoid, scale 1 on
// the central meridian, no false northing and no false easting (the zone
// number and the 500000 m are put on and taken off outside).  Conformal
// latitude, then the Gauss-Schreiber sphere, then the three-term Krüger
// series to the ellipsoid.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

struct TransverseMercator {
  double e;                             // first eccentricity of the ellipsoid
  double A;                             // rectifying radius, m
  std::array<double, 3> forwardSeries;  // Krüger series to the plane, 2ξ', 4ξ', 6ξ' terms
  std::array<double, 3> inverseSeries;  // Krüger series back, 2ξ, 4ξ, 6ξ terms
  double centralMeridian;               // degrees
};

// Gauss-Krüger on the Krasovsky ellipsoid about the central meridian L0,
// whole degrees.
constexpr TransverseMercator krasovskyGaussKruger(std::int32_t centralMeridian) {
  using namespace krasovsky;
  return {e, A, {beta1, beta2, beta3}, {delta1, delta2, delta3}, static_cast<double>(centralMeridian)};
}

// Latitude and longitude (degrees) to (y easting from the central
// meridian, x northing), metres, a whole list in place.
void gaussKrugerForward(const TransverseMercator& projection, std::span<double> lat, std::span<double> lon);

// (y, x) in metres to latitude and longitude in degrees, in place.  The
// latitude iteration ends when two passes agree to 1e-12 rad, each point by
// its own test; bounded at angles::maxLatitudePasses passes.
void gaussKrugerInverse(const TransverseMercator& projection, std::span<double> y, std::span<double> x);

// Krasovsky Gauss-Krüger about L0: lists, and one point as a list of one.
inline void gaussKrugerForward(std::span<double> lat, std::span<double> lon, std::int32_t centralMeridian) {
  gaussKrugerForward(krasovskyGaussKruger(centralMeridian), lat, lon);
}
inline void gaussKrugerInverse(std::span<double> y, std::span<double> x, std::int32_t centralMeridian) {
  gaussKrugerInverse(krasovskyGaussKruger(centralMeridian), y, x);
}
PlanePoint gaussKrugerForward(double lat, double lon, std::int32_t centralMeridian);
GeographicPoint gaussKrugerInverse(double y, double x, std::int32_t centralMeridian);

}  // namespace mx::geodesy
