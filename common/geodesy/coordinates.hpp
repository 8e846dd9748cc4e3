// The coordinate pairs the projection operations pass between them.
#pragma once

namespace mx::inline geodesy {

// Latitude and longitude east of Greenwich, decimal degrees.
struct GeographicPoint {
  double lat;
  double lon;
};

// A point of a Gauss sphere, radians: spherical latitude and the longitude
// counted east from the sphere's central meridian.
struct SpherePoint {
  double lat;
  double dLon;
};

// Plane coordinates, metres: Y the first member, X the second, with the
// axis senses of the system they belong to.
struct PlanePoint {
  double y;
  double x;
};

}  // namespace mx::geodesy
