// Geocentric X, Y, Z and WGS-84 latitude, longitude and ellipsoidal height.
// Z points to the north pole, X lies in the Greenwich meridian, Y towards
// 90° east.
#pragma once

namespace mx {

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

// Closed form from the parametric latitude (B. R. Bowring, "Transformation
// from spatial to geographical coordinates", Survey Review 23(181), 1976),
// no iteration.  On the rotation axis: a pole, the height along the axis.
GeodeticPoint geocentricToGeodetic(GeocentricPoint point);

// Through the prime vertical radius N = a / √(1 − e² sin² φ).
GeocentricPoint geodeticToGeocentric(GeodeticPoint point);

}  // namespace mx
