#include "convex_hull.hpp"

#include <algorithm>
#include <cmath>

namespace mx::inline geodesy {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to
// the left of the way from o to a.
double cross(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.y - o.y) * (b.x - o.x) - (a.x - o.x) * (b.y - o.y);
}

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dy = b.y - a.y;
  const double dx = b.x - a.x;
  const double length2 = dy * dy + dx * dx;
  double t = 0.0;
  if (length2 > 0.0) t = std::clamp(((p.y - a.y) * dy + (p.x - a.x) * dx) / length2, 0.0, 1.0);
  return std::hypot(p.y - (a.y + t * dy), p.x - (a.x + t * dx));
}

}  // namespace

// Andrew's monotone chain: the lower and the upper chain of the points
// sorted by Y, then X.
std::vector<PlanePoint> convexHull(std::span<const PlanePoint> points) {
  std::vector<PlanePoint> sorted(points.begin(), points.end());
  const auto before = [](PlanePoint a, PlanePoint b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  const auto same = [](PlanePoint a, PlanePoint b) { return a.y == b.y && a.x == b.x; };
  std::sort(sorted.begin(), sorted.end(), before);
  sorted.erase(std::unique(sorted.begin(), sorted.end(), same), sorted.end());
  if (sorted.size() < 3) return sorted;
  std::vector<PlanePoint> hull(2 * sorted.size());
  std::size_t k = 0;
  for (const PlanePoint& p : sorted) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
    hull[k++] = p;
  }
  const std::size_t lower = k + 1;
  for (std::size_t i = sorted.size() - 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0) --k;
    hull[k++] = sorted[i];
  }
  hull.resize(k - 1);
  return hull;
}

double distanceOutsideHull(std::span<const PlanePoint> hull, PlanePoint point) {
  if (hull.empty()) return 0.0;
  if (hull.size() == 1) return std::hypot(point.y - hull[0].y, point.x - hull[0].x);
  if (hull.size() == 2) return distanceToSegment(point, hull[0], hull[1]);
  bool inside = true;
  double nearest = INFINITY;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const PlanePoint a = hull[i];
    const PlanePoint b = hull[(i + 1) % hull.size()];
    if (cross(a, b, point) < 0.0) inside = false;
    nearest = std::min(nearest, distanceToSegment(point, a, b));
  }
  return inside ? 0.0 : nearest;
}

}  // namespace mx::geodesy
