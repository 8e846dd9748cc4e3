// The border of Hungary as the filter tests its points against: the
// corners of examples/border_of_hungary.txt (longitude and latitude in HD72
// degrees), compiled in so that which points are refused never hangs on a
// file that may be missing or another; a unit test holds the two alike.
// A point passes within a margin of a few kilometres outside the line:
// the corners are rough, and the datums of the country's ellipsoids lie
// within some hundred metres of HD72 there.
#pragma once

#include "system_registry.hpp"

namespace mx::inline engine {

struct BorderCorner {
  double lon;
  double lat;
};

inline constexpr BorderCorner borderCorners[]{
    {16.11, 46.87}, {16.30, 47.00}, {16.45, 47.40}, {16.43, 47.68}, {16.62, 47.76}, {16.75, 47.85},
    {17.07, 48.00}, {17.25, 48.02}, {17.60, 47.82}, {17.80, 47.74}, {18.10, 47.76}, {18.50, 47.76},
    {18.75, 47.80}, {18.85, 47.82}, {19.00, 48.07}, {19.30, 48.08}, {19.60, 48.22}, {19.90, 48.17},
    {20.30, 48.26}, {20.55, 48.55}, {21.00, 48.52}, {21.42, 48.58}, {21.66, 48.41}, {22.17, 48.40},
    {22.90, 48.00}, {22.60, 47.77}, {22.00, 47.55}, {21.90, 47.12}, {21.65, 46.95}, {21.40, 46.70},
    {21.20, 46.40}, {21.00, 46.28}, {20.50, 46.18}, {20.15, 46.17}, {19.55, 46.18}, {19.30, 46.00},
    {18.95, 45.95}, {18.80, 45.87}, {18.40, 45.78}, {18.20, 45.79}, {17.45, 45.96}, {17.20, 46.20},
    {16.75, 46.43}, {16.40, 46.63},
};

inline constexpr double borderMarginKm = 5.0;
// Kilometres a degree of latitude, on the plane tangent at a point.
inline constexpr double kmPerDegreeLat = 111.2;

// Whether a point of the system lies inside the border or within the
// margin of it.  Plane systems reach their ellipsoid by formulas alone,
// without coefficient files.
bool insideBorder(SystemCode system, double y, double x, double h);
// The same answer, the point always taken to its ellipsoid: what
// insideBorder answers for a whole square of a plane system at once.
bool insideBorderPointByPoint(SystemCode system, double y, double x, double h);

// insideBorder without the grids of cells (border_cells.hpp), which must
// answer as it does for every point.
bool insideBorderPointByPoint(SystemCode system, double y, double x, double h);

struct LatLon {
  double lat;
  double lon;
};

// The point's latitude and longitude on the ellipsoid its system's
// formulas reach (the old plane systems Bessel's, EOV IUGG-67's,
// Gauss-Krüger Krasovsky's, XYZ WGS-84's); NaN where they give none.
LatLon borderLatLonOf(SystemCode system, double y, double x, double h);

struct PlanePoint {
  double y;
  double x;
};

// A point of that ellipsoid in a plane system that has no zones.
PlanePoint planePointOf(SystemCode system, double lat, double lon);

// The test of insideBorder point by point, in HD72 degrees: inside the
// corners' polygon (the crossings of a ray to the east), or within the
// margin of its nearest side.  insideBorder asks it only of points whose
// cell of the border's grid (border_cells.hpp) cannot answer for them.
bool withinBorderMargin(double lat, double lon);

// Inside the corners' polygon alone.
bool insidePolygon(double lat, double lon);

// The distance in kilometres from the point to the side from one corner to
// the next, on a plane where a degree of longitude is `kmPerDegreeLon`.
double kmToSide(double lat, double lon, const BorderCorner& from, const BorderCorner& to, double kmPerDegreeLon);

// A degree of longitude in kilometres at the latitude, on the tangent plane.
double kmPerDegreeLonAt(double lat);

}  // namespace mx::engine
