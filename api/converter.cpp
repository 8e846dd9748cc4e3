// Conversion of any number of points: in batches of a job's size through
// the route table and step loop of the program, with the program's
// Gauss-Krüger zone handling around them.  ETRS89 is a stage before or
// after the route: ETRS89 → EOV through the grid, then the route from EOV;
// or the route to EOV, then EOV → ETRS89.
#include <array>
#include <cmath>
#include <filesystem>

#include "coefficient_file.hpp"
#include "coefficient_links.hpp"
#include "coefficient_places.hpp"
#include "etrs89.hpp"
#include "gauss_kruger_zones.hpp"
#include "grid_file.hpp"
#include "meridax/meridax.hpp"
#include "route_table.hpp"
#include "step_table.hpp"

namespace meridax {

namespace {

namespace zones = mx::gaussKrugerZones;

// A batch is as long as the program's point set, so each array of this size below holds a whole
// batch. The groups keep positions in a batch as 16-bit numbers, so the capacity must not pass
// 65536.
constexpr std::size_t kBatch = mx::PointSet::capacity;
// A batch's points without a zone of their own: every route but the
// Gauss-Krüger ones runs them as one group.
constexpr std::int32_t kNoMeridian = 0;
// Zone n runs from 6(n - 1) to 6n degrees, with its central meridian in the middle: zone 4 is 18
// to 24 degrees, meridian 21.
constexpr double kZoneWidthDeg = 6.0;

// A plain cast, so both enumerations must number the systems alike. ETRS89 must not come here:
// create puts EOV in its place before it builds a route.
mx::SystemCode code(System s) { return static_cast<mx::SystemCode>(s); }

// The English words for what is wrong with a coefficient file: the record
// layer tells it in the dialogue's code page.
std::string_view englishDetail(std::string_view detail) {
  using mx::CoefficientRead;
  struct Words {
    CoefficientRead read;
    std::string_view text;
  };
  constexpr Words kWords[] = {
      {CoefficientRead::endOfFile, "fewer records than needed"},
      {CoefficientRead::badMarker, "not a coefficient file"},
      {CoefficientRead::badLength, "bad block length"},
      {CoefficientRead::lengthMismatch, "block lengths do not match"},
      {CoefficientRead::truncated, "cut short"},
      {CoefficientRead::shortRecord, "record too short"},
      {CoefficientRead::badTermCount, "bad number of coefficients"},
      {CoefficientRead::ioError, "read error"},
      {CoefficientRead::notAPlainFile, "not a plain file"},
  };
  // The fault carries only the text, not its code, so the code is found again by comparing with
  // the text of each one. A text that matches none ends as "unusable".
  for (const Words& w : kWords) {
    if (mx::describe(w.read) == detail) return w.text;
  }
  return "unusable";
}

// A directory given by the caller replaces the search order; the usual places are then not looked
// in as well.
mx::CoefficientPlaces placesOf(const ConversionOptions& options) {
  if (options.coefficientDirectory) return mx::givenDirectory(*options.coefficientDirectory);
  return mx::coefficientSearchOrder();
}

// The fault starts as a damaged file and becomes a missing one only when the record layer says so.
// Just the missing kind lists the places, in the order they were searched.
Fault coefficientFault(const mx::Fault& fault, const mx::CoefficientPlaces& places) {
  Fault f{FaultKind::damagedCoefficientFile, fault.where, {}, {}};
  if (fault.kind == mx::FaultKind::missingCoefficientFile) {
    f.kind = FaultKind::missingCoefficientFile;
    f.message = "coefficient file " + fault.where + " not found; looked in:";
    for (const mx::CoefficientPlace& place : places) {
      f.searched.push_back(mx::shownDirectory(place));
      f.message += " " + f.searched.back();
    }
  } else {
    f.message = "coefficient file " + fault.where + ": " + std::string(englishDetail(fault.detail));
  }
  return f;
}

// The English words for what is wrong with a grid file: the record layer
// tells it in the dialogue's code page.
std::string_view englishGridDetail(std::string_view detail) {
  using mx::GridDamage;
  struct Words {
    GridDamage damage;
    std::string_view text;
  };
  constexpr Words kWords[] = {
      {GridDamage::truncated, "cut short"},
      {GridDamage::badRecordName, "a header record without its name"},
      {GridDamage::badHeaderCount, "bad counts in the header"},
      {GridDamage::unsupported, "a kind of grid not handled"},
      {GridDamage::badBounds, "bounds that are no whole number of increments"},
      {GridDamage::countMismatch, "a node count that does not fit the bounds"},
      {GridDamage::sizeMismatch, "longer than its header says"},
      {GridDamage::nonFinite, "a node value that is no finite number"},
  };
  for (const Words& w : kWords) {
    if (mx::describe(w.damage) == detail) return w.text;
  }
  // These three texts come from opening and reading the file, not from its contents, so they have
  // no GridDamage code and are compared one by one.
  if (detail == mx::grid_file_texts::notAPlainFile.view()) return "not a plain file";
  if (detail == mx::grid_file_texts::tooLarge.view()) return "too large for a grid file";
  if (detail == mx::grid_file_texts::readError.view()) return "read error";
  return "unusable";
}

// The grid directory is an option apart from the coefficient directory: setting one leaves the
// search for the other as it was.
mx::CoefficientPlaces gridPlacesOf(const ConversionOptions& options) {
  if (options.gridDirectory) return mx::givenDirectory(*options.gridDirectory);
  return mx::dataSearchOrder(mx::DataFile::grid);
}

Fault missingGrid(std::string_view fileName, const mx::CoefficientPlaces& places) {
  Fault f{FaultKind::missingGridFile, std::string(fileName), {}, {}};
  f.message = "grid file " + f.file + " not found; looked in:";
  for (const mx::CoefficientPlace& place : places) {
    f.searched.push_back(mx::shownDirectory(place));
    f.message += " " + f.searched.back();
  }
  return f;
}

// A grid file from the first place that holds it: one that is there but
// cannot be used is a fault of its own, and no later place is tried.
template <class Grid>
std::optional<Fault> loadGrid(std::string_view fileName, mx::GridFile<Grid> (*load)(const std::string&),
                              const mx::CoefficientPlaces& places, std::optional<Grid>& grid) {
  // Only a missing file lets the search go on. An empty list of places, or a file missing from
  // each of them, ends in missingGrid.
  for (const mx::CoefficientPlace& place : places) {
    mx::GridFile<Grid> file = load(mx::placedFile(place, fileName));
    // A loaded file has either a grid or a fault, so the fault is read only once the grid is known
    // to be absent.
    if (file.grid) {
      grid = std::move(file.grid);
      return std::nullopt;
    }
    if (file.fault->kind == mx::FaultKind::missingGridFile) continue;
    return Fault{FaultKind::damagedGridFile, file.fault->where, {},
                 "grid file " + file.fault->where + ": " + std::string(englishGridDetail(file.fault->detail))};
  }
  return missingGrid(fileName, places);
}

PointFault faultOf(mx::GridRefusal refusal) {
  switch (refusal) {
    case mx::GridRefusal::none: return PointFault::none;
    case mx::GridRefusal::outsideGrid: return PointFault::outsideGrid;
    case mx::GridRefusal::noDataCell: return PointFault::noGridData;
    case mx::GridRefusal::noConvergence: return PointFault::noConvergence;
  }
  // Reached only by a value outside the enumeration. The point is then refused rather than passed
  // as converted.
  return PointFault::outsideGrid;
}

// Written over a point the grid refuses, so that its old coordinates cannot be taken for a result.
constexpr Point kRefusedPoint{mx::gridNoValue, mx::gridNoValue, mx::gridNoValue};

// A point the route still converts: its height may be missing.
bool runs(PointFault f) { return f == PointFault::none || f == PointFault::noGeoidHeight; }

bool finite(double y, double x, double h) { return std::isfinite(y) && std::isfinite(x) && std::isfinite(h); }

// The central meridian of the zone a Krasovsky longitude falls in, or none.
std::optional<std::int32_t> meridianOfLongitude(double lon) {
  // NaN has to be stopped here: it would slip through both comparisons below, and its cast to int
  // is undefined.
  if (!std::isfinite(lon)) return std::nullopt;
  // Longitude 19.05 gives floor(3.175) + 1 = 4, so meridian 21. A longitude on a border belongs to
  // the zone east of it: 18.0 gives 4 as well.
  const double zone = std::floor(lon / kZoneWidthDeg) + 1.0;
  // The range is tested while the number is still a double, since a huge one would not fit the int
  // of the cast.
  if (zone < zones::firstZone || zone > zones::lastZone) return std::nullopt;
  return zones::centralMeridianDeg(static_cast<int>(zone));
}

}  // namespace

// What a converter keeps between batches. The job, the point set and the meridians are working
// storage that each batch overwrites, so one converter must not run two conversions at the same
// time.
struct Converter::State {
  System from;
  System to;
  // The ends of the route of the program: EOV where from or to is ETRS89.
  System routeFrom;
  System routeTo;
  mx::Route route{};
  // A Gauss-Krüger target whose zone is the point's own: the route to the
  // Krasovsky ellipsoid tells the longitude first.
  mx::Route toKrasovsky{};
  // Tells of the main route only; the side route to the Krasovsky ellipsoid does not count.
  bool polynomialUsed = false;
  // The meridian the caller fixed for all points, or kNoMeridian when each point's own zone
  // decides.
  std::int32_t meridian = kNoMeridian;
  // Holds the coefficients of both routes, and the central meridian of the group being run.
  mx::StepJob job;
  std::unique_ptr<mx::PointSet> batch = std::make_unique<mx::PointSet>();
  // One entry for each point of the batch. A refused point may keep the entry of an earlier batch,
  // so the fault must be looked at before the meridian.
  std::array<std::int32_t, kBatch> meridians{};
  // Both grids are filled only when one end is ETRS89.
  std::optional<mx::Ntv2Grid> horizontal;
  std::optional<mx::GtxGrid> geoid;

  bool zonedSource() const { return routeFrom == System::GAK; }
  bool zonedTarget() const { return routeTo == System::GAK; }
  // True when the longitude has to be worked out by the side route. Points already on the
  // Krasovsky ellipsoid bring their longitude with them and need no such route.
  bool zonesFromPoints() const {
    return routeTo == System::GAK && meridian == kNoMeridian && routeFrom != System::KRA;
  }
  bool gridBefore() const { return from == System::ETRS89; }
  bool gridAfter() const { return to == System::ETRS89; }
  // Both grids must be loaded. create sees to it by returning a fault instead of a converter when
  // either load fails.
  mx::CorrectionGrids grids() const { return {*horizontal, *geoid}; }

  void runBatch(std::span<Point> points, std::span<PointFault> faults);
  void runRoute(std::span<Point> points, std::span<PointFault> faults);
  Kind toKind() const { return describe(to).kind; }
  void etrs89ToEov(std::span<Point> points, std::span<PointFault> faults) const;
  void eovToEtrs89(std::span<Point> points, std::span<PointFault> faults) const;
  void chooseMeridians(std::span<const Point> points, std::span<PointFault> faults);
  void runGroup(std::span<Point> points, std::span<PointFault> faults, std::int32_t meridian);
};

// Gives each point the meridian by which runRoute groups it, or a fault that keeps it out of the
// groups. It must finish before the first group runs, because the groups write their results over
// the coordinates read here.
void Converter::State::chooseMeridians(std::span<const Point> points, std::span<PointFault> faults) {
  const std::size_t n = points.size();
  if (zonedSource()) {
    for (std::size_t i = 0; i < n; ++i) {
      if (meridian != kNoMeridian) {
        meridians[i] = meridian;
        // The point is refused and not moved to its own zone: the fault makes runGroup pass it by,
        // and its coordinates stay as entered.
        if (!zones::inZoneOfMeridian(points[i].y, meridian)) faults[i] = PointFault::otherZone;
        continue;
      }
      const double zone = zones::zonePrefix(points[i].y);
      // NaN fails both comparisons and so ends as noZone. The cast below sees only whole zone
      // numbers in range or values between them.
      if (zone >= zones::firstZone && zone <= zones::lastZone) {
        meridians[i] = zones::centralMeridianDeg(static_cast<int>(zone));
      } else {
        faults[i] = PointFault::noZone;
      }
    }
    return;
  }
  if (!zonedTarget()) {
    for (std::size_t i = 0; i < n; ++i) meridians[i] = kNoMeridian;
    return;
  }
  if (meridian != kNoMeridian) {
    for (std::size_t i = 0; i < n; ++i) meridians[i] = meridian;
    return;
  }
  // The zone of each point from its longitude on the Krasovsky ellipsoid.
  mx::PointSet& b = *batch;
  // Refused points are loaded too, so that place i in the set stays point i and the answers need
  // no index.
  b.count = static_cast<std::int32_t>(n);
  for (std::size_t i = 0; i < n; ++i) {
    b.srcY[i] = points[i].y;
    b.srcX[i] = points[i].x;
    b.srcH[i] = points[i].h;
  }
  // The entered values are copied to the working ones so that the loop below finds the longitude
  // in workX in both cases.
  if (routeFrom == System::KRA) mx::copyEnteredToWorking(b);
  else (void)mx::runRoute(toKrasovsky, b, job);
  for (std::size_t i = 0; i < n; ++i) {
    // Systems with angles keep latitude in Y and longitude in X.
    const auto m = meridianOfLongitude(b.workX[i]);
    // A point refused earlier keeps its first fault, which names the real cause; having a meridian
    // does not bring it back, as runGroup tests the fault first.
    if (m) meridians[i] = *m;
    else if (runs(faults[i])) faults[i] = PointFault::noZone;
  }
}

// Packs the points of one meridian at the front of the point set, runs the route over them at once
// and writes the results back through the index. With points 0, 3 and 7 in the group, index is 0,
// 3, 7 and slot 1 goes back to point 3.
void Converter::State::runGroup(std::span<Point> points, std::span<PointFault> faults, std::int32_t groupMeridian) {
  mx::PointSet& b = *batch;
  std::array<std::uint16_t, kBatch> index{};
  std::size_t m = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!runs(faults[i]) || meridians[i] != groupMeridian) continue;
    index[m] = static_cast<std::uint16_t>(i);
    // The route works with Y measured from the central meridian, so the zone number and false
    // easting come off here and, for a zoned target, go on again after the run.
    b.srcY[m] = zonedSource() ? zones::withoutFalseEasting(points[i].y, groupMeridian) : points[i].y;
    b.srcX[m] = points[i].x;
    b.srcH[m] = points[i].h;
    ++m;
  }
  // Most lists touch few zones; an empty group leaves before the route is run.
  if (m == 0) return;
  b.count = static_cast<std::int32_t>(m);
  // The step loop reads the meridian from the job, so it must be set before the run. Routes
  // without zones leave it alone.
  if (groupMeridian != kNoMeridian) job.centralMeridian = groupMeridian;
  (void)mx::runRoute(route, b, job);
  for (std::size_t k = 0; k < m; ++k) {
    Point& p = points[index[k]];
    p.y = zonedTarget() ? zones::withFalseEasting(b.workY[k], groupMeridian) : b.workY[k];
    p.x = b.workX[k];
    p.h = b.workH[k];
    PointFault& f = faults[index[k]];
    // Without a height only the position must come out finite; a
    // geocentric point without its height stays refused for the height.
    if (f == PointFault::noGeoidHeight) {
      // The fault turns into notFinite only if the position itself failed; otherwise noGeoidHeight
      // stays and the position can be used. Geocentric coordinates all depend on the height, so
      // there the first fault stands.
      if (toKind() != Kind::geocentric && !(std::isfinite(p.y) && std::isfinite(p.x))) f = PointFault::notFinite;
    } else if (!finite(p.y, p.x, p.h)) {
      f = PointFault::notFinite;
    }
  }
}

// The grid point by point, then the EOV formulas over the whole list.
void Converter::State::etrs89ToEov(std::span<Point> points, std::span<PointFault> faults) const {
  const mx::CorrectionGrids g = grids();
  std::array<std::uint16_t, kBatch> index{};
  std::array<double, kBatch> lat{}, lon{};
  std::size_t m = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point& p = points[i];
    // An ETRS89 point has its latitude in y and its longitude in x.
    const mx::GridConverted<mx::GeographicPoint> hd72 = mx::etrs89ToHd72(g, {p.y, p.x}, p.h);
    if (hd72.horizontal != mx::GridRefusal::none) {
      faults[i] = faultOf(hd72.horizontal);
      p = kRefusedPoint;
      continue;
    }
    p.h = hd72.height;
    // Set as a mark, not a refusal: runs() lets such a point go on through the route for its
    // position.
    if (hd72.vertical != mx::GridRefusal::none) faults[i] = PointFault::noGeoidHeight;
    index[m] = static_cast<std::uint16_t>(i);
    lat[m] = hd72.position.lat;
    lon[m] = hd72.position.lon;
    ++m;
  }
  // Works in place: afterwards lat holds the EOV Y and lon the EOV X, which the loop below copies
  // under those names.
  mx::hd72ToEov({lat.data(), m}, {lon.data(), m});
  for (std::size_t k = 0; k < m; ++k) {
    points[index[k]].y = lat[k];
    points[index[k]].x = lon[k];
  }
}

// The EOV formulas over the whole list, then the grid point by point.
void Converter::State::eovToEtrs89(std::span<Point> points, std::span<PointFault> faults) const {
  const mx::CorrectionGrids g = grids();
  std::array<std::uint16_t, kBatch> index{};
  std::array<double, kBatch> lat{}, lon{};
  std::size_t m = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Points the route refused are left alone. noGeoidHeight cannot be met here, as it arises
    // before the route only with ETRS89 as the source, and source and target differ.
    if (faults[i] != PointFault::none) continue;
    index[m] = static_cast<std::uint16_t>(i);
    lat[m] = points[i].y;
    lon[m] = points[i].x;
    ++m;
  }
  // In place again: Y and X go in, latitude and longitude come out of the same arrays.
  mx::eovToHd72({lat.data(), m}, {lon.data(), m});
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t i = index[k];
    Point& p = points[i];
    const mx::GridConverted<mx::GeographicPoint> etrs = mx::hd72ToEtrs89(g, {lat[k], lon[k]}, p.h);
    if (etrs.horizontal != mx::GridRefusal::none) {
      faults[i] = faultOf(etrs.horizontal);
      p = kRefusedPoint;
      continue;
    }
    p = Point{etrs.position.lat, etrs.position.lon, etrs.height};
    // The position is already stored and good; only the height is marked as missing.
    if (etrs.vertical != mx::GridRefusal::none) faults[i] = PointFault::noGeoidHeight;
  }
}

// The faults are cleared first because each later stage reads them to know which points to skip.
// At most one of the two grid stages runs, since both ends cannot be ETRS89.
void Converter::State::runBatch(std::span<Point> points, std::span<PointFault> faults) {
  for (PointFault& f : faults) f = PointFault::none;
  if (gridBefore()) etrs89ToEov(points, faults);
  // Between EOV and ETRS89 both route ends are EOV: there is no route, and the grid stage does the
  // whole work.
  if (routeFrom != routeTo) runRoute(points, faults);
  if (gridAfter()) eovToEtrs89(points, faults);
}

void Converter::State::runRoute(std::span<Point> points, std::span<PointFault> faults) {
  chooseMeridians(points, faults);
  if (!zonedSource() && !zonedTarget()) {
    runGroup(points, faults, kNoMeridian);
    return;
  }
  // One pass for each zone, because the job holds one central meridian at a time. A point has one
  // meridian and is converted in one pass only.
  for (int zone = zones::firstZone; zone <= zones::lastZone; ++zone) {
    runGroup(points, faults, zones::centralMeridianDeg(zone));
  }
}

Converter::Converter(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is a complete type; a unique_ptr cannot delete an incomplete one.
Converter::~Converter() = default;

// Gives back either a converter or a fault. The files are all read here, so a converter that was
// handed out needs no further loading, and convert reports only faults of points.
ConverterOrFault Converter::create(System from, System to, const ConversionOptions& options) {
  if (from == to) return {nullptr, Fault{FaultKind::sameSystem, {}, {}, "the source and target system are the same"}};
  const bool zoned = from == System::GAK || to == System::GAK;
  // Zero means that no meridian was chosen and passes for any pair. Any other value needs a
  // Gauss-Krüger end and must be the meridian of a zone.
  if (options.centralMeridian != kNoMeridian && (!zoned || !zones::isZoneMeridian(options.centralMeridian))) {
    return {nullptr, Fault{FaultKind::badMeridian, {}, {},
                           zoned ? "a central meridian must be 3, 9, 15, 21 or 27 degrees"
                                 : "a central meridian applies to Gauss-Krueger coordinates only"}};
  }
  auto state = std::make_unique<State>();
  state->from = from;
  state->to = to;
  state->meridian = options.centralMeridian;
  // From here on the route knows nothing of ETRS89. ETRS89 to GAK becomes a route from EOV to GAK
  // with the grid stage before it.
  state->routeFrom = from == System::ETRS89 ? System::EOV : from;
  state->routeTo = to == System::ETRS89 ? System::EOV : to;
  const mx::CoefficientPlaces places = placesOf(options);
  if (state->routeFrom != state->routeTo) {
    state->route = mx::buildRoute(code(state->routeFrom), code(state->routeTo));
    state->polynomialUsed = !mx::coefficientNeeds(state->route).empty();
    if (auto fault = mx::loadCoefficients(state->route, state->job, places)) {
      return {nullptr, coefficientFault(*fault, places)};
    }
  }
  // The side route loads into the same job as the main one, so both can run in turn without
  // reading files again.
  if (state->zonesFromPoints()) {
    state->toKrasovsky = mx::buildRoute(code(state->routeFrom), code(System::KRA));
    if (auto fault = mx::loadCoefficients(state->toKrasovsky, state->job, places)) {
      return {nullptr, coefficientFault(*fault, places)};
    }
  }
  if (state->gridBefore() || state->gridAfter()) {
    const mx::CoefficientPlaces gridPlaces = gridPlacesOf(options);
    if (auto fault = loadGrid<mx::Ntv2Grid>(mx::grid_files::horizontal, &mx::loadNtv2File, gridPlaces,
                                            state->horizontal)) {
      return {nullptr, std::move(fault)};
    }
    if (auto fault = loadGrid<mx::GtxGrid>(mx::grid_files::geoid, &mx::loadGtxFile, gridPlaces, state->geoid)) {
      return {nullptr, std::move(fault)};
    }
  }
  return {std::unique_ptr<Converter>(new Converter(std::move(state))), std::nullopt};
}

System Converter::from() const { return state_->from; }
System Converter::to() const { return state_->to; }
bool Converter::polynomialUsed() const { return state_->polynomialUsed; }
bool Converter::gridUsed() const { return state_->gridBefore() || state_->gridAfter(); }

// Converts in place. faults must be at least as long as points, since both are cut at the same
// places; a list of two and a half batches runs as three, and an empty one does nothing.
void Converter::convert(std::span<Point> points, std::span<PointFault> faults) {
  for (std::size_t start = 0; start < points.size(); start += kBatch) {
    const std::size_t n = std::min(kBatch, points.size() - start);
    state_->runBatch(points.subspan(start, n), faults.subspan(start, n));
  }
}

std::string_view describe(PointFault fault) {
  switch (fault) {
    case PointFault::none: return "converted";
    case PointFault::noZone: return "the point lies in no Gauss-Krueger zone 1..5";
    case PointFault::otherZone: return "the Y zone number is not the zone of the central meridian";
    case PointFault::notFinite: return "the result is not a finite number";
    case PointFault::outsideGrid: return "the point lies outside the national correction grid";
    case PointFault::noGridData: return "the point lies in a cell of the correction grid without data (outside the country)";
    case PointFault::noConvergence: return "the inverse of the grid shift did not settle";
    case PointFault::noGeoidHeight: return "the point lies outside the geoid grid: no height";
  }
  // Only for a value outside the enumeration; the switch answers each named fault.
  return "unknown";
}

// The default order only: a directory set in the options has no part in it.
std::vector<std::string> coefficientSearchOrder() {
  std::vector<std::string> dirs;
  for (const mx::CoefficientPlace& place : mx::coefficientSearchOrder()) {
    dirs.push_back(place.kind == mx::PlaceKind::currentDirectory ? std::string(".") : place.directory);
  }
  return dirs;
}

std::vector<std::string> gridSearchOrder() {
  std::vector<std::string> dirs;
  for (const mx::CoefficientPlace& place : mx::dataSearchOrder(mx::DataFile::grid)) {
    dirs.push_back(place.kind == mx::PlaceKind::currentDirectory ? std::string(".") : place.directory);
  }
  return dirs;
}

}  // namespace meridax
