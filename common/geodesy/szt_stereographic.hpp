// SZT, the Budapest stereographic system: the oblique stereographic
// projection of the Bessel Gauss sphere centred on the SZT origin (the
// Gellért hill point), scale 1 there, both axes reversed: +Y west, +X
// south.  The formulas are the oblique stereographic projection of the
// sphere (Snyder, Map Projections: A Working Manual, USGS PP 1395, §21).
#pragma once

#include <span>

#include "coordinates.hpp"

namespace mx {

// Gauss sphere (radians) to SZT (metres).
PlanePoint sphereToSzt(SpherePoint point);

// SZT (metres) to the Gauss sphere (radians).  The origin itself has no
// direction and gives the origin's latitude and longitude 0.
SpherePoint sztToSphere(PlanePoint point);
// Both for whole lists, in place ((lat, dLon) and (y, x)), bit for bit as
// point by point.
void sphereToSzt(std::span<double> lat, std::span<double> dLon);
void sztToSphere(std::span<double> y, std::span<double> x);

}  // namespace mx
