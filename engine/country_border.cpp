#include "country_border.hpp"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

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

constexpr double kKmPerDegreeLat = 111.2;
constexpr double kDegree = std::numbers::pi / 180.0;

struct LatLon {
  double lat;
  double lon;
};

// The point's latitude and longitude; NaN where the formulas give none.
LatLon latLonOf(SystemCode system, double y, double x, double h) {
  if (systemKind(system) == SystemKind::ellipsoidal) return {y, x};
  const Node node = nodeOf(system);
  Node ellipsoid = node;
  for (const LatLonRoute& r : kLatLonRoutes) {
    if (r.system == node) ellipsoid = r.ellipsoid;
  }
  std::int32_t meridian = zones::polynomialMeridianDeg;
  if (isZoned(system)) {
    const double zone = zones::zonePrefix(y);
    if (!(zone >= zones::firstZone && zone <= zones::lastZone)) return {NAN, NAN};
    meridian = zones::centralMeridianDeg(static_cast<int>(zone));
    y = zones::withoutFalseEasting(y, meridian);
  }
  std::array<double, 1> first{y}, second{x}, third{h};
  std::array<GridStatus, 1> grid{GridStatus::none};
  runSteps(buildRoute(system, static_cast<SystemCode>(ellipsoid)), {first, second, third, grid},
           StepContext{nullptr, nullptr, meridian});
  return {first[0], second[0]};
}

// Inside the polygon of the corners, by the crossings of a ray to the east.
bool insidePolygon(const LatLon& p) {
  bool inside = false;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const BorderCorner& a = borderCorners[i];
    const BorderCorner& b = borderCorners[j];
    if ((a.lat > p.lat) != (b.lat > p.lat) &&
        p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon) {
      inside = !inside;
    }
  }
  return inside;
}

// The distance in kilometres from the point to the nearest side, on a
// plane tangent at the point.
double kmToBorder(const LatLon& p) {
  const double kmPerDegreeLon = kKmPerDegreeLat * std::cos(p.lat * kDegree);
  double nearest = INFINITY;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double ax = (borderCorners[j].lon - p.lon) * kmPerDegreeLon;
    const double ay = (borderCorners[j].lat - p.lat) * kKmPerDegreeLat;
    const double bx = (borderCorners[i].lon - p.lon) * kmPerDegreeLon;
    const double by = (borderCorners[i].lat - p.lat) * kKmPerDegreeLat;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::fmax(0.0, std::fmin(1.0, -(ax * dx + ay * dy) / length2)) : 0.0;
    nearest = std::fmin(nearest, std::hypot(ax + t * dx, ay + t * dy));
  }
  return nearest;
}

bool insideOrNear(const LatLon& p) { return insidePolygon(p) || kmToBorder(p) <= borderMarginKm; }

// The answer for a plane system's point is settled a square of its plane
// at a time, from the square's centre, once for the first point that falls
// in it: a square wholly inside the border or its margin, or wholly beyond
// both, answers for every point in it without taking the point to its
// ellipsoid; only the squares about the margin's outer line are answered
// point by point.  A point of a square lies within half its diagonal
// (0.71 km) of the centre in the plane, and so within kSquareReachKm on
// the plane tangent at the centre: the projections' scale and the
// tangent plane's degrees of 111.2 km stay within 1 % of the distances on
// the ellipsoid in the country's area.  A centre inside the border (or
// nearer the margin's line than the reach) puts every point of its square
// inside the border or within reach of it; a centre outside and farther
// than the margin and the reach puts every point beyond both.  The
// answers are those of the point's own test, for every point.
constexpr double kSquareKm = 1.0;
constexpr double kSquareReachKm = 1.0;
constexpr double kMetresPerKm = 1000.0;

enum class SquareAnswer : std::uint8_t { unsettled, inside, outside, pointByPoint };

// The squares of a plane system over its area of the dialogue's test, in
// kilometres of Y and X.
class PlaneSquares {
 public:
  explicit PlaneSquares(const AreaBounds& area)
      : yMinKm_(area.yMin),
        xMinKm_(area.xMin),
        columns_(along(area.yMin, area.yMax)),
        rows_(along(area.xMin, area.xMax)),
        answers_(columns_ * rows_) {}

  // The square of a point, none outside the area (or for a point not finite).
  std::optional<std::size_t> squareOf(double y, double x) const {
    const double column = std::floor((y / kMetresPerKm - yMinKm_) / kSquareKm);
    const double row = std::floor((x / kMetresPerKm - xMinKm_) / kSquareKm);
    if (!(column >= 0.0 && column < static_cast<double>(columns_) && row >= 0.0 &&
          row < static_cast<double>(rows_))) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column);
  }

  // Settled once; threads that settle a square at the same time settle it alike.
  SquareAnswer answer(SystemCode system, std::size_t square) {
    std::atomic<SquareAnswer>& held = answers_[square];
    SquareAnswer a = held.load(std::memory_order_relaxed);
    if (a == SquareAnswer::unsettled) {
      a = settle(system, square);
      held.store(a, std::memory_order_relaxed);
    }
    return a;
  }

 private:
  static std::size_t along(float fromKm, float toKm) {
    return static_cast<std::size_t>(std::ceil((toKm - fromKm) / kSquareKm));
  }

  SquareAnswer settle(SystemCode system, std::size_t square) const {
    const double y = (yMinKm_ + (static_cast<double>(square % columns_) + 0.5) * kSquareKm) * kMetresPerKm;
    const double x = (xMinKm_ + (static_cast<double>(square / columns_) + 0.5) * kSquareKm) * kMetresPerKm;
    const LatLon centre = latLonOf(system, y, x, 0.0);
    if (!std::isfinite(centre.lat) || !std::isfinite(centre.lon)) return SquareAnswer::pointByPoint;
    const double km = kmToBorder(centre);
    if (insidePolygon(centre) || km <= borderMarginKm - kSquareReachKm) return SquareAnswer::inside;
    if (km > borderMarginKm + kSquareReachKm) return SquareAnswer::outside;
    return SquareAnswer::pointByPoint;
  }

  double yMinKm_;
  double xMinKm_;
  std::size_t columns_;
  std::size_t rows_;
  std::vector<std::atomic<SquareAnswer>> answers_;
};

// The squares of the plane systems that reach their ellipsoid by formulas
// of the plane alone (no zone, no height), made at their first point.
PlaneSquares* squaresOf(SystemCode system) {
  if (systemKind(system) != SystemKind::plane || isZoned(system)) return nullptr;
  static std::array<std::once_flag, systemCount> made;
  static std::array<std::unique_ptr<PlaneSquares>, systemCount> squares;
  const auto i = static_cast<std::size_t>(system - 1);
  std::call_once(made[i], [&] { squares[i] = std::make_unique<PlaneSquares>(systemInfo(system).area.front()); });
  return squares[i].get();
}

}  // namespace

bool insideBorderPointByPoint(SystemCode system, double y, double x, double h) {
  if (!isSystemCode(system)) return false;
  const LatLon p = latLonOf(system, y, x, h);
  if (!std::isfinite(p.lat) || !std::isfinite(p.lon)) return false;
  return insideOrNear(p);
}

bool insideBorder(SystemCode system, double y, double x, double h) {
  if (!isSystemCode(system)) return false;
  if (PlaneSquares* squares = squaresOf(system)) {
    if (const std::optional<std::size_t> square = squares->squareOf(y, x)) {
      switch (squares->answer(system, *square)) {
        case SquareAnswer::inside: return true;
        case SquareAnswer::outside: return false;
        case SquareAnswer::unsettled:
        case SquareAnswer::pointByPoint: break;
      }
    }
  }
  return insideBorderPointByPoint(system, y, x, h);
}

}  // namespace mx::engine
