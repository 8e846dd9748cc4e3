#include "route_conversion.hpp"

#include <cmath>

#include "gauss_kruger_zones.hpp"
#include "step_table.hpp"

namespace mx::inline engine {

namespace {

namespace zones = gaussKrugerZones;

constexpr SystemCode kKra = static_cast<SystemCode>(Node::kra);

// A block's points without a zone of their own: every route but the
// Gauss-Krüger ones runs them as one group.
constexpr std::int32_t kNoMeridian = 0;
constexpr double kZoneWidthDeg = 6.0;
constexpr double kRefused = gridNoValue;

using Index = std::array<std::uint16_t, PointBlock::capacity>;
using Values = std::array<double, PointBlock::capacity>;
using Statuses = std::array<GridStatus, PointBlock::capacity>;

// A point the route still converts: its height may be missing.
bool runs(PointOutcome f) { return f == PointOutcome::converted || f == PointOutcome::noGeoidHeight; }

bool finite(double y, double x, double h) { return std::isfinite(y) && std::isfinite(x) && std::isfinite(h); }

// The outcome of a grid's refusal; none for a point the grid kept whole.
std::optional<PointOutcome> refusalOf(GridStatus status) {
  switch (status) {
    case GridStatus::none: return std::nullopt;
    case GridStatus::outsideGrid: return PointOutcome::outsideGrid;
    case GridStatus::noDataCell: return PointOutcome::noGridData;
    case GridStatus::noConvergence: return PointOutcome::noConvergence;
    case GridStatus::noGeoidHeight: return std::nullopt;
  }
  return PointOutcome::outsideGrid;
}

// The central meridian of the zone a Krasovsky longitude falls in, or none.
std::optional<std::int32_t> meridianOfLongitude(double lon) {
  if (!std::isfinite(lon)) return std::nullopt;
  const double zone = std::floor(lon / kZoneWidthDeg) + 1.0;
  if (zone < zones::firstZone || zone > zones::lastZone) return std::nullopt;
  return zones::centralMeridianDeg(static_cast<int>(zone));
}

}  // namespace

PreparedConversion RouteConversion::prepare(const ConversionSetup& setup) {
  const auto refused = [](SetupProblem problem, std::optional<LoadFault> load = std::nullopt) {
    return PreparedConversion{nullptr, SetupFault{problem, std::move(load)}};
  };
  if (!isSystemCode(setup.from) || !isSystemCode(setup.to)) return refused(SetupProblem::unknownSystem);
  if (setup.from == setup.to) return refused(SetupProblem::sameSystem);
  if (setup.centralMeridian != kNoMeridian) {
    if (!isZoned(setup.from) && !isZoned(setup.to)) return refused(SetupProblem::meridianWithoutZones);
    if (!zones::isZoneMeridian(setup.centralMeridian)) return refused(SetupProblem::badMeridian);
  }
  std::unique_ptr<RouteConversion> made(new RouteConversion);
  RouteConversion& c = *made;
  c.from_ = setup.from;
  c.to_ = setup.to;
  c.meridian_ = setup.centralMeridian;
  c.route_ = buildRoute(setup.from, setup.to);
  c.polynomialUsed_ = usesPolynomial(c.route_);
  if (auto fault = loadCoefficients(c.route_, c.polynomials_, setup.coefficientPlaces)) {
    return refused(SetupProblem::dataFile, std::move(fault));
  }
  if (c.zonesFromPoints()) {
    c.toKrasovsky_ = buildRoute(setup.from, kKra);
    if (auto fault = loadCoefficients(c.toKrasovsky_, c.polynomials_, setup.coefficientPlaces)) {
      return refused(SetupProblem::dataFile, std::move(fault));
    }
  }
  if (usesGrid(c.route_)) {
    if (auto fault = loadGrids(c.loadedGrids_, setup.gridPlaces)) return refused(SetupProblem::dataFile, std::move(fault));
    c.grids_ = std::make_unique<CorrectionGrids>(CorrectionGrids{*c.loadedGrids_.horizontal, *c.loadedGrids_.geoid});
  }
  return {std::move(made), std::nullopt};
}

bool RouteConversion::zonesFromPoints() const {
  return zonedTarget() && meridian_ == kNoMeridian && from_ != kKra;
}

StepContext RouteConversion::context(std::int32_t meridian) const {
  return {&polynomials_, grids_.get(), meridian == kNoMeridian ? zones::polynomialMeridianDeg : meridian};
}

void RouteConversion::chooseMeridians(const PointBlock& block, std::array<std::int32_t, PointBlock::capacity>& meridians,
                                      std::array<PointOutcome, PointBlock::capacity>& outcome) const {
  const std::size_t n = block.count;
  if (zonedSource()) {
    for (std::size_t i = 0; i < n; ++i) {
      if (meridian_ != kNoMeridian) {
        meridians[i] = meridian_;
        if (!zones::inZoneOfMeridian(block.first[i], meridian_)) outcome[i] = PointOutcome::otherZone;
        continue;
      }
      const double zone = zones::zonePrefix(block.first[i]);
      if (zone >= zones::firstZone && zone <= zones::lastZone) {
        meridians[i] = zones::centralMeridianDeg(static_cast<int>(zone));
      } else {
        outcome[i] = PointOutcome::noZone;
      }
    }
    return;
  }
  if (!zonedTarget() || meridian_ != kNoMeridian) {
    const std::int32_t all = zonedTarget() ? meridian_ : kNoMeridian;
    for (std::size_t i = 0; i < n; ++i) meridians[i] = all;
    return;
  }
  // The zone of each point from its longitude on the Krasovsky ellipsoid.
  Values lat, lon, height;
  Statuses grid;
  for (std::size_t i = 0; i < n; ++i) {
    lat[i] = block.first[i];
    lon[i] = block.second[i];
    height[i] = block.third[i];
    grid[i] = GridStatus::none;
  }
  if (from_ != kKra) {
    runSteps(toKrasovsky_, {{lat.data(), n}, {lon.data(), n}, {height.data(), n}, {grid.data(), n}},
             context(kNoMeridian));
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (const auto refusal = refusalOf(grid[i])) outcome[i] = *refusal;
    else if (grid[i] == GridStatus::noGeoidHeight) outcome[i] = PointOutcome::noGeoidHeight;
    const auto m = meridianOfLongitude(lon[i]);
    if (m) meridians[i] = *m;
    else if (runs(outcome[i])) outcome[i] = PointOutcome::noZone;
  }
}

void RouteConversion::runGroup(PointBlock& block, const std::array<std::int32_t, PointBlock::capacity>& meridians,
                               std::int32_t groupMeridian) const {
  Index index;
  Values first, second, third;
  Statuses grid;
  std::size_t m = 0;
  for (std::size_t i = 0; i < block.count; ++i) {
    if (!runs(block.outcome[i]) || meridians[i] != groupMeridian) continue;
    index[m] = static_cast<std::uint16_t>(i);
    first[m] = zonedSource() ? zones::withoutFalseEasting(block.first[i], groupMeridian) : block.first[i];
    second[m] = block.second[i];
    third[m] = block.third[i];
    grid[m] = GridStatus::none;
    ++m;
  }
  if (m == 0) return;
  runSteps(route_, {{first.data(), m}, {second.data(), m}, {third.data(), m}, {grid.data(), m}},
           context(groupMeridian));
  const bool geocentricTarget = systemKind(to_) == SystemKind::geocentric;
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t i = index[k];
    PointOutcome& f = block.outcome[i];
    if (const auto refusal = refusalOf(grid[k])) {
      f = *refusal;
      block.first[i] = kRefused;
      block.second[i] = kRefused;
      block.third[i] = kRefused;
      continue;
    }
    const double y = zonedTarget() ? zones::withFalseEasting(first[k], groupMeridian) : first[k];
    block.first[i] = y;
    block.second[i] = second[k];
    block.third[i] = third[k];
    if (grid[k] == GridStatus::noGeoidHeight) f = PointOutcome::noGeoidHeight;
    // Without a height only the position must come out finite; a
    // geocentric point without its height stays refused for the height.
    if (f == PointOutcome::noGeoidHeight) {
      if (!geocentricTarget && !(std::isfinite(y) && std::isfinite(second[k]))) f = PointOutcome::notFinite;
    } else if (!finite(y, second[k], third[k])) {
      f = PointOutcome::notFinite;
    }
    // A Gauss-Krüger Y whose zone number would name another zone.
    if (runs(f) && zonedTarget() && std::isfinite(y) && !zones::inZoneOfMeridian(y, groupMeridian)) {
      f = PointOutcome::outsideZone;
    }
  }
}

void RouteConversion::convert(PointBlock& block) const {
  std::array<std::int32_t, PointBlock::capacity> meridians;
  for (std::size_t i = 0; i < block.count; ++i) block.outcome[i] = PointOutcome::converted;
  chooseMeridians(block, meridians, block.outcome);
  if (!zonedSource() && !zonedTarget()) {
    runGroup(block, meridians, kNoMeridian);
    return;
  }
  for (int zone = zones::firstZone; zone <= zones::lastZone; ++zone) {
    runGroup(block, meridians, zones::centralMeridianDeg(zone));
  }
}

}  // namespace mx::engine
