// EOV: the oblique conformal cylinder on the IUGG-67 Gauss sphere.  The
// cylinder's equator passes through the origin (spherical latitude about
// 47°06', on the central meridian) at right angles to the central meridian;
// scale k0 on that line, false easting 650000 m, false northing 200000 m.
// Y is positive east, X positive north.  The formulas are the oblique
// Mercator of the sphere (Snyder, Map Projections: A Working Manual, USGS
// PP 1395, §9).
#pragma once

#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

struct ObliqueMercator {
  double radius;         // Gauss sphere radius, m
  double k0;             // scale on the cylinder's equator
  double cosPhi0;        // origin, spherical latitude
  double sinPhi0;
  double falseEasting;   // m
  double falseNorthing;  // m
};

inline constexpr ObliqueMercator eovCylinder{iugg67::R2,      iugg67::k0, iugg67::cosPhi0,
                                             iugg67::sinPhi0, iugg67::Y0, iugg67::X0};

// Gauss sphere (radians) to the plane (metres), a whole list in place:
// (lat, dLon) becomes (y, x).
void sphereToEov(const ObliqueMercator& cylinder, std::span<double> lat, std::span<double> dLon);

// The plane (metres) to the Gauss sphere (radians), in place: (y, x)
// becomes (lat, dLon).
void eovToSphere(const ObliqueMercator& cylinder, std::span<double> y, std::span<double> x);

// EOV itself: lists, and one point as a list of one.
inline void sphereToEov(std::span<double> lat, std::span<double> dLon) { sphereToEov(eovCylinder, lat, dLon); }
inline void eovToSphere(std::span<double> y, std::span<double> x) { eovToSphere(eovCylinder, y, x); }
PlanePoint sphereToEov(SpherePoint point);
SpherePoint eovToSphere(PlanePoint point);

}  // namespace mx::geodesy
