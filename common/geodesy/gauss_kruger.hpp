// Gauss-Krüger: transverse Mercator on the Krasovsky ellipsoid, scale 1 on
// the central meridian, no false northing and no false easting (the zone
// number and the 500000 m are put on and taken off outside).  Conformal
// latitude, then the Gauss-Schreiber sphere, then the three-term Krüger
// series to the ellipsoid.
#pragma once

#include <cstdint>
#include <span>

#include "coordinates.hpp"

namespace mx {

// Latitude and longitude (degrees) to (y easting from the central
// meridian, x northing), metres; L0 the central meridian in whole degrees.
PlanePoint gaussKrugerForward(double lat, double lon, std::int32_t centralMeridian);

// (y, x) in metres to latitude and longitude in degrees.  The latitude
// iteration ends when two passes agree to 1e-12 rad; bounded at
// angles::maxLatitudePasses passes.
GeographicPoint gaussKrugerInverse(double y, double x, std::int32_t centralMeridian);

// The same for whole lists, in place, bit for bit as point by point:
// (lat, lon) becomes (y, x), and (y, x) becomes (lat, lon).
void gaussKrugerForward(std::span<double> lat, std::span<double> lon, std::int32_t centralMeridian);
void gaussKrugerInverse(std::span<double> y, std::span<double> x, std::int32_t centralMeridian);

}  // namespace mx
