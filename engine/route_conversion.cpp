/*
 * Converts blocks of points from one system to another along a route of steps. prepare checks the
 * setup, builds the route, plans how the height passes through it and loads the data files, or
 * returns the fault that stops it. convert then gives each point a central meridian, or an outcome
 * that keeps it out, and runs the points in groups of equal meridian, so that one step context
 * serves a whole group. A group is gathered into dense arrays, taken through the route and written
 * back to its places in the block.
 */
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
  // A status that no case names counts as a refusal, so that it does not pass for a good point.
  return PointOutcome::outsideGrid;
}

// The central meridian of the zone a Krasovsky longitude falls in, or none.
std::optional<std::int32_t> meridianOfLongitude(double lon) {
  if (!std::isfinite(lon)) return std::nullopt;
  // Longitude 19 gives floor(3.17) + 1 = 4, and 24 gives 5: a boundary belongs to the zone east of
  // it. The range is tested before the cast because a huge value would not fit an int.
  const double zone = std::floor(lon / kZoneWidthDeg) + 1.0;
  if (zone < zones::firstZone || zone > zones::lastZone) return std::nullopt;
  return zones::centralMeridianDeg(static_cast<int>(zone));
}

// The steps that turn one kind of height into another.
struct HeightStep {
  StepCode step;
  HeightKind takes;
  HeightKind gives;
};
constexpr HeightStep kHeightSteps[]{
    {steps::etrs89ToEov, HeightKind::ellipsoidal, HeightKind::normal},
    {steps::eovToEtrs89, HeightKind::normal, HeightKind::ellipsoidal},
    {steps::geocentricToWgs, HeightKind::geocentricZ, HeightKind::ellipsoidal},
    {steps::wgsToGeocentric, HeightKind::ellipsoidal, HeightKind::geocentricZ},
};
// planHeights indexes an array by the kind, so a new HeightKind must raise this count.
constexpr std::size_t kHeightKinds = 3;

// Null for a step that is not in the table, which planHeights takes to leave the kind of height as
// it is.
const HeightStep* heightStepOf(StepCode step) {
  for (const HeightStep& h : kHeightSteps) {
    if (h.step == step) return &h;
  }
  return nullptr;
}

std::size_t routeLength(const Route& route) {
  std::size_t n = 0;
  while (n < route.size() && route[n] != steps::endOfRoute) ++n;
  return n;
}

// The height along the route: a step given another kind of height than
// it takes spoils it, unless a height of that kind was seen before, which
// is carried past the steps between.  The end is the target's kind, or
// the height is passed on.
struct HeightPlan {
  std::optional<HeightCarry> carry;
  HeightPassage passage = HeightPassage::converted;
};

// Follows the kind of height at hand along the route and looks for one carry that mends a
// mismatch. Take three steps between two systems of ellipsoidal heights, where only the second,
// etrs89ToEov, is in kHeightSteps: it fits and leaves a normal height, so at the end the kinds
// differ, and the source's height is kept after 0 steps and put back before position 3, the end of
// the route.
HeightPlan planHeights(const Route& route, HeightKind from, HeightKind to) {
  HeightPlan plan;
  HeightKind now = from;
  bool spoiled = false;  // a step took a height of another kind
  // For each kind, the number of steps done when a sound height of that kind was last at hand.
  std::array<std::optional<std::size_t>, kHeightKinds> seenAfter{};
  seenAfter[static_cast<std::size_t>(from)] = 0;
  const auto carry = [&](HeightKind wanted, std::size_t before) {
    const auto& seen = seenAfter[static_cast<std::size_t>(wanted)];
    // One carry is all a plan can hold, as runRoute keeps a single set of heights; a second
    // mismatch stays unmended.
    if (!seen || plan.carry) return false;
    plan.carry = HeightCarry{*seen, before};
    return true;
  };
  const std::size_t length = routeLength(route);
  for (std::size_t i = 0; i < length; ++i) {
    const HeightStep* h = heightStepOf(route[i]);
    if (h == nullptr) continue;
    // The order matters: carry uses up the one carry when it succeeds, so it is asked only when
    // the height at hand does not fit.
    const bool fits = (!spoiled && now == h->takes) || carry(h->takes, i);
    spoiled = !fits;
    now = h->gives;
    // What a step makes of a wrong height is not recorded, so no later carry can bring it back.
    if (fits) seenAfter[static_cast<std::size_t>(h->gives)] = i + 1;
  }
  if ((spoiled || now != to) && !carry(to, length)) plan.passage = HeightPassage::passedOn;
  return plan;
}

Route stepsOf(const Route& route, std::size_t begin, std::size_t end) {
  Route part{};
  for (std::size_t i = begin; i < end; ++i) part[i - begin] = route[i];
  return part;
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
  const HeightPlan heights = planHeights(c.route_, systemInfo(setup.from).height, systemInfo(setup.to).height);
  c.carry_ = heights.carry;
  c.heightPassage_ = heights.passage;
  if (auto fault = loadCoefficients(c.route_, c.polynomials_, setup.coefficientPlaces)) {
    return refused(SetupProblem::dataFile, std::move(fault));
  }
  // With no meridian given, each point's zone comes from its Krasovsky longitude, so
  // chooseMeridians needs a second route, whose coefficients join those of the main one.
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

// Sets each point's meridian or an outcome that stops it. A zoned source is read by the zone
// number in its Y, checked against the given meridian if there is one; a given target meridian, or
// a route without zones, is the same for the whole block; otherwise the point's longitude decides.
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
      // Kept as a double until its range is tested: a NaN fails both comparisons and ends as
      // noZone, and no wild value reaches the cast.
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
  // The arrays are named for what they hold after the run to Krasovsky. Until then they hold the
  // source coordinates, copied because runGroup still needs those in the block.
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
    // A point the grid refused keeps that outcome; noZone is for one that came through but whose
    // longitude lies in no zone.
    if (m) meridians[i] = *m;
    else if (runs(outcome[i])) outcome[i] = PointOutcome::noZone;
  }
}

// The route's steps, a carried height kept and put back; a point that
// had no geoid height on the way has its own carried height.
void RouteConversion::runRoute(RoutePoints points, const StepContext& context) const {
  if (!carry_) {
    runSteps(route_, points, context);
    return;
  }
  // Three runs: up to where the height was last sound, over the steps it is carried past, and on
  // from where it is put back. A carry from 0 to the route's length leaves the first and last runs
  // without steps.
  const std::size_t length = routeLength(route_);
  runSteps(stepsOf(route_, 0, carry_->keptAfter), points, context);
  Values kept;
  for (std::size_t i = 0; i < points.size(); ++i) kept[i] = points.third[i];
  runSteps(stepsOf(route_, carry_->keptAfter, carry_->putBackBefore), points, context);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points.third[i] = kept[i];
    // Only the missing height is mended by the carry; a refusal of the position stays.
    if (points.grid[i] == GridStatus::noGeoidHeight) points.grid[i] = GridStatus::none;
  }
  runSteps(stepsOf(route_, carry_->putBackBefore, length), points, context);
}

void RouteConversion::runGroup(PointBlock& block, const std::array<std::int32_t, PointBlock::capacity>& meridians,
                               std::int32_t groupMeridian) const {
  Index index;
  Values first, second, third;
  Statuses grid;
  std::size_t m = 0;
  for (std::size_t i = 0; i < block.count; ++i) {
    if (!runs(block.outcome[i]) || meridians[i] != groupMeridian) continue;
    // Positions are held in 16 bits, which bounds PointBlock::capacity at 65536.
    index[m] = static_cast<std::uint16_t>(i);
    first[m] = zonedSource() ? zones::withoutFalseEasting(block.first[i], groupMeridian) : block.first[i];
    second[m] = block.second[i];
    third[m] = block.third[i];
    grid[m] = GridStatus::none;
    ++m;
  }
  if (m == 0) return;
  runRoute({{first.data(), m}, {second.data(), m}, {third.data(), m}, {grid.data(), m}}, context(groupMeridian));
  const bool geocentricTarget = systemKind(to_) == SystemKind::geocentric;
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t i = index[k];
    PointOutcome& f = block.outcome[i];
    if (const auto refusal = refusalOf(grid[k])) {
      f = *refusal;
      // Until here the block holds the point's source coordinates, which must not pass for a
      // result.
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
      // The coordinates stay written, but read back as a source this Y would be given another
      // zone's meridian or be refused.
      f = PointOutcome::outsideZone;
    }
  }
}

void RouteConversion::convert(PointBlock& block) const {
  // Left unset on purpose: a point that gets no meridian from chooseMeridians has an outcome that
  // runs rejects, and runGroup must test that before it reads the meridian.
  std::array<std::int32_t, PointBlock::capacity> meridians;
  for (std::size_t i = 0; i < block.count; ++i) block.outcome[i] = PointOutcome::converted;
  chooseMeridians(block, meridians, block.outcome);
  if (!zonedSource() && !zonedTarget()) {
    runGroup(block, meridians, kNoMeridian);
    return;
  }
  // Each pass picks out the points of one zone, and a zone without points costs no more than the
  // scan.
  for (int zone = zones::firstZone; zone <= zones::lastZone; ++zone) {
    runGroup(block, meridians, zones::centralMeridianDeg(zone));
  }
}

}  // namespace mx::engine
