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

namespace mx {

// Gauss sphere point (radians) to EOV (metres).
PlanePoint sphereToEov(SpherePoint point);

// EOV (metres) to the Gauss sphere (radians).
SpherePoint eovToSphere(PlanePoint point);

// sphereToEov for whole lists, in place: (lat, dLon) becomes (y, x), bit
// for bit as point by point.
void sphereToEov(std::span<double> lat, std::span<double> dLon);
// eovToSphere for whole lists, in place: (y, x) becomes (lat, dLon).
void eovToSphere(std::span<double> y, std::span<double> x);

}  // namespace mx
