// Geocentric X, Y, Z and WGS-84 latitude, longitude and ellipsoidal height.
// Z points to the north pole, X lies in the Greenwich meridian, Y towards
// 90° east.
#pragma once

#include <span>

namespace mx::inline geodesy {

struct GeocentricPoint {
  double x;  // metres
  double y;
  double z;
};

// Latitude and longitude in decimal degrees, height in metres.
struct GeodeticPoint {
  double lat;
  double lon;
  double h;
};

// Whole lists.  Every point's inputs are read before its outputs are
// written, so an output list may be an input list (the working coordinates
// of meridax).
struct GeocentricLists {
  std::span<double> x, y, z;
};
struct GeodeticLists {
  std::span<double> lat, lon, h;
};

// Closed form from the parametric latitude (B. R. Bowring, "Transformation
// from spatial to geographical coordinates", Survey Review 23(181), 1976),
// no iteration.  On the rotation axis: a pole, the height along the axis.
void geocentricToGeodetic(GeocentricLists from, GeodeticLists to);

// Through the prime vertical radius N = a / √(1 − e² sin² φ).
void geodeticToGeocentric(GeodeticLists from, GeocentricLists to);

// One point of each, as a list of one.
GeodeticPoint geocentricToGeodetic(GeocentricPoint point);
GeocentricPoint geodeticToGeocentric(GeodeticPoint point);

}  // namespace mx::geodesy
