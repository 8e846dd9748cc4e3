#include "country_border.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "border_cells.hpp"
#include "gauss_kruger_zones.hpp"
#include "route_tree.hpp"
#include "step_table.hpp"

namespace mx::inline engine {

namespace {

namespace zones = gaussKrugerZones;

// Each system with the ellipsoid its formulas reach without a polynomial
// link: the old plane systems through the SZT's Bessel sphere, EOV its
// IUGG-67 sphere, Gauss-Krüger its Krasovsky ellipsoid, XYZ WGS-84.
struct LatLonRoute {
  Node system;
  Node ellipsoid;
};
constexpr LatLonRoute kLatLonRoutes[]{
    {Node::szt, Node::bes}, {Node::her, Node::bes}, {Node::hkr, Node::bes}, {Node::hdr, Node::bes},
    {Node::kst, Node::bes}, {Node::eov, Node::iug}, {Node::gak, Node::kra}, {Node::xyz, Node::wgs},
};

constexpr double kDegree = std::numbers::pi / 180.0;

// The ellipsoid a system's formulas reach.
SystemCode ellipsoidOf(SystemCode system) {
  const Node node = nodeOf(system);
  Node ellipsoid = node;
  for (const LatLonRoute& r : kLatLonRoutes) {
    if (r.system == node) ellipsoid = r.ellipsoid;
  }
  return static_cast<SystemCode>(ellipsoid);
}

}  // namespace

LatLon borderLatLonOf(SystemCode system, double y, double x, double h) {
  if (systemKind(system) == SystemKind::ellipsoidal) return {y, x};
  const SystemCode ellipsoid = ellipsoidOf(system);
  std::int32_t meridian = zones::polynomialMeridianDeg;
  if (isZoned(system)) {
    const double zone = zones::zonePrefix(y);
    if (!(zone >= zones::firstZone && zone <= zones::lastZone)) return {NAN, NAN};
    meridian = zones::centralMeridianDeg(static_cast<int>(zone));
    y = zones::withoutFalseEasting(y, meridian);
  }
  std::array<double, 1> first{y}, second{x}, third{h};
  std::array<GridStatus, 1> grid{GridStatus::none};
  runSteps(buildRoute(system, ellipsoid), {first, second, third, grid}, StepContext{nullptr, nullptr, meridian});
  return {first[0], second[0]};
}

PlanePoint planePointOf(SystemCode system, double lat, double lon) {
  std::array<double, 1> first{lat}, second{lon}, third{0.0};
  std::array<GridStatus, 1> grid{GridStatus::none};
  runSteps(buildRoute(ellipsoidOf(system), system), {first, second, third, grid},
           StepContext{nullptr, nullptr, zones::polynomialMeridianDeg});
  return {first[0], second[0]};
}

bool insidePolygon(double lat, double lon) {
  bool inside = false;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const BorderCorner& a = borderCorners[i];
    const BorderCorner& b = borderCorners[j];
    if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) {
      inside = !inside;
    }
  }
  return inside;
}

double kmToSide(double lat, double lon, const BorderCorner& from, const BorderCorner& to, double kmPerDegreeLon) {
  const double ax = (from.lon - lon) * kmPerDegreeLon;
  const double ay = (from.lat - lat) * kmPerDegreeLat;
  const double bx = (to.lon - lon) * kmPerDegreeLon;
  const double by = (to.lat - lat) * kmPerDegreeLat;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::fmax(0.0, std::fmin(1.0, -(ax * dx + ay * dy) / length2)) : 0.0;
  return std::hypot(ax + t * dx, ay + t * dy);
}

double kmPerDegreeLonAt(double lat) { return kmPerDegreeLat * std::cos(lat * kDegree); }

bool withinBorderMargin(double lat, double lon) {
  if (insidePolygon(lat, lon)) return true;
  // The distance in kilometres to the nearest side, on a plane tangent at the point.
  const double kmPerDegreeLon = kmPerDegreeLonAt(lat);
  double nearest = INFINITY;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    nearest = std::fmin(nearest, kmToSide(lat, lon, borderCorners[j], borderCorners[i], kmPerDegreeLon));
  }
  return nearest <= borderMarginKm;
}

bool insideBorder(SystemCode system, double y, double x, double h) {
  if (!isSystemCode(system)) return false;
  // A plane system's own cells spare the formulas to latitude and longitude.
  if (hasPlaneCells(system)) {
    switch (planeBorderCellOf(system, y, x)) {
      case BorderCell::inside: return true;
      case BorderCell::outside: return false;
      case BorderCell::unknown:
      case BorderCell::undecided: break;
    }
  }
  const LatLon p = borderLatLonOf(system, y, x, h);
  if (!std::isfinite(p.lat) || !std::isfinite(p.lon)) return false;
  switch (borderCellOf(p.lat, p.lon)) {
    case BorderCell::inside: return true;
    case BorderCell::outside: return false;
    case BorderCell::unknown:
    case BorderCell::undecided: break;
  }
  return withinBorderMargin(p.lat, p.lon);
}

bool insideBorderPointByPoint(SystemCode system, double y, double x, double h) {
  if (!isSystemCode(system)) return false;
  const LatLon p = borderLatLonOf(system, y, x, h);
  if (!std::isfinite(p.lat) || !std::isfinite(p.lon)) return false;
  return withinBorderMargin(p.lat, p.lon);
}

}  // namespace mx::engine
