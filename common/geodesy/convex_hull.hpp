// The convex hull of a set of plane points, and how far a point lies
// outside it: the area that common points enclose, where a fitted
// polynomial interpolates and beyond which it extrapolates.
#pragma once

#include <span>
#include <vector>

#include "coordinates.hpp"

namespace mx::inline geodesy {

// The vertices of the hull, counter-clockwise in the (Y, X) plane (Y to the
// right, X up), the lowest-Y (then lowest-X) vertex first, none repeated.
// Points on an edge are not vertices.  Fewer than three vertices when the
// points are at one place (one vertex) or on one line (its two ends).
std::vector<PlanePoint> convexHull(std::span<const PlanePoint> points);

// Distance in metres from a point outside the hull to its nearest edge or
// vertex; 0 inside or on the boundary.  An empty hull gives 0.
double distanceOutsideHull(std::span<const PlanePoint> hull, PlanePoint point);

}  // namespace mx::geodesy
