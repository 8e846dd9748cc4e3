// SZT, the Budapest stereographic system: the oblique stereographic
// projection of the Bessel Gauss sphere centred on the SZT origin (the
// Gellért hill point), scale 1 there, both axes reversed: +Y west, +X
// south.  The formulas are the oblique stereographic projection of the
// sphere (Snyder, Map Projections: A Working Manual, USGS PP 1395, §21).
#pragma once

#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

struct ObliqueStereographic {
  double radius;   // Gauss sphere radius, m
  double cosPhi0;  // centre, spherical latitude
  double sinPhi0;
};

inline constexpr ObliqueStereographic sztStereographic{bessel1841::R1, bessel1841::cosPhi0, bessel1841::sinPhi0};

// Gauss sphere (radians) to the plane (metres), a whole list in place:
// (lat, dLon) becomes (y, x).
void sphereToSzt(const ObliqueStereographic& plane, std::span<double> lat, std::span<double> dLon);

// The plane (metres) to the Gauss sphere (radians), in place.  The centre
// itself has no direction and gives the centre's latitude and longitude 0.
void sztToSphere(const ObliqueStereographic& plane, std::span<double> y, std::span<double> x);

// SZT itself: lists, and one point as a list of one.
inline void sphereToSzt(std::span<double> lat, std::span<double> dLon) { sphereToSzt(sztStereographic, lat, dLon); }
inline void sztToSphere(std::span<double> y, std::span<double> x) { sztToSphere(sztStereographic, y, x); }
PlanePoint sphereToSzt(SpherePoint point);
SpherePoint sztToSphere(PlanePoint point);

}  // namespace mx::geodesy
