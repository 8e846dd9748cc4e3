#include "step_table.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "eov_projection.hpp"
#include "etrs89.hpp"
#include "gauss_kruger.hpp"
#include "gauss_kruger_zones.hpp"
#include "gauss_sphere.hpp"
#include "geocentric.hpp"
#include "military_stereographic.hpp"
#include "oblique_cylinders.hpp"
#include "point_batch.hpp"
#include "szt_stereographic.hpp"

namespace mx::inline engine {

namespace {

using gaussKrugerZones::polynomialMeridianDeg;

// --- adapters: the working pair of every point through one operation -------
//
// Every step with library calls runs over the whole working lists at once
// (point_batch.hpp); the KST exchange, two subtractions a point, point by
// point.

template <CylinderZone Zone>
void cylinderToSztStep(RoutePoints points, const StepContext&) {
  cylinderToSzt(Zone, points.first, points.second);
}

template <CylinderZone Zone>
void sztToCylinderStep(RoutePoints points, const StepContext&) {
  sztToCylinder(Zone, points.first, points.second);
}

void sphereToSztStep(RoutePoints points, const StepContext&) { sphereToSzt(points.first, points.second); }

void sztToSphereStep(RoutePoints points, const StepContext&) { sztToSphere(points.first, points.second); }

template <const GaussSphere& Sphere>
void ellipsoidToSphereStep(RoutePoints points, const StepContext&) {
  ellipsoidToSphere(Sphere, points.first, points.second);
}

template <const GaussSphere& Sphere>
void sphereToEllipsoidStep(RoutePoints points, const StepContext&) {
  sphereToEllipsoid(Sphere, points.first, points.second);
}

void sphereToEovStep(RoutePoints points, const StepContext&) { sphereToEov(points.first, points.second); }

void eovToSphereStep(RoutePoints points, const StepContext&) { eovToSphere(points.first, points.second); }

void exchangeKstSztStep(RoutePoints points, const StepContext&) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlanePoint exchanged = exchangeKstSzt({points.first[i], points.second[i]});
    points.first[i] = exchanged.y;
    points.second[i] = exchanged.x;
  }
}

template <PolynomialLink Link, LinkRecord Record>
void polynomialStep(RoutePoints points, const StepContext& context) {
  evaluatePolynomial(context.polynomials->of(Link, Record), points.first, points.second);
}

void gaussKrugerForwardStep(RoutePoints points, const StepContext& context) {
  gaussKrugerForward(points.first, points.second, context.centralMeridian);
}

void gaussKrugerInverseStep(RoutePoints points, const StepContext& context) {
  gaussKrugerInverse(points.first, points.second, context.centralMeridian);
}

void zone21ForwardStep(RoutePoints points, const StepContext&) {
  gaussKrugerForward(points.first, points.second, polynomialMeridianDeg);
}

void zone21InverseStep(RoutePoints points, const StepContext&) {
  gaussKrugerInverse(points.first, points.second, polynomialMeridianDeg);
}

// Geocentric Y, X, Z to WGS-84 latitude, longitude, height, and back; the
// geocentric pair stands in the working pair as the point files have it,
// Y first.
void geocentricToWgsStep(RoutePoints points, const StepContext&) {
  geocentricToGeodetic({points.second, points.first, points.third}, {points.first, points.second, points.third});
}

void wgsToGeocentricStep(RoutePoints points, const StepContext&) {
  geodeticToGeocentric({points.first, points.second, points.third}, {points.second, points.first, points.third});
}

GridStatus statusOf(GridRefusal refusal) {
  switch (refusal) {
    case GridRefusal::none: return GridStatus::none;
    case GridRefusal::outsideGrid: return GridStatus::outsideGrid;
    case GridRefusal::noDataCell: return GridStatus::noDataCell;
    case GridRefusal::noConvergence: return GridStatus::noConvergence;
  }
  return GridStatus::outsideGrid;
}

void refuse(RoutePoints points, std::size_t i, GridRefusal refusal) {
  if (!points.grid.empty()) points.grid[i] = statusOf(refusal);
  points.first[i] = gridNoValue;
  points.second[i] = gridNoValue;
  points.third[i] = gridNoValue;
}

// A list without its grid statuses, or a route's data without the grids,
// cannot meet a grid step: every point refused, none shifted.
bool refusedWithoutGrids(RoutePoints points, const StepContext& context) {
  if (context.grids != nullptr && points.grid.size() == points.size()) return false;
  for (std::size_t i = 0; i < points.size(); ++i) refuse(points, i, GridRefusal::outsideGrid);
  return true;
}

// The points of a batch that go on through the EOV formulas, each with
// its place in the batch.
struct KeptPoints {
  std::array<std::uint16_t, pointBatch> place;
  BatchValues lat, lon;
  std::size_t count = 0;

  void keep(std::size_t at, double latitude, double longitude) {
    place[count] = static_cast<std::uint16_t>(at);
    lat[count] = latitude;
    lon[count] = longitude;
    ++count;
  }
};

// A grid's result for point i: refused whole, or its position and height
// taken, the height perhaps missing.
template <class Position>
bool takeShift(RoutePoints points, std::size_t i, const GridConverted<Position>& shifted) {
  if (shifted.horizontal != GridRefusal::none) {
    refuse(points, i, shifted.horizontal);
    return false;
  }
  points.third[i] = shifted.height;
  if (shifted.vertical != GridRefusal::none) points.grid[i] = GridStatus::noGeoidHeight;
  return true;
}

// ETRS89 to EOV: the grid point by point, then the EOV formulas over the
// points it did not refuse, a whole list at a time.
void etrs89ToEovStep(RoutePoints points, const StepContext& context) {
  if (refusedWithoutGrids(points, context)) return;
  forEachBatch(points.size(), [&](std::size_t begin, std::size_t count) {
    KeptPoints hd72;
    for (std::size_t i = begin; i < begin + count; ++i) {
      const GridConverted<GeographicPoint> shifted =
          etrs89ToHd72(*context.grids, {points.first[i], points.second[i]}, points.third[i]);
      if (takeShift(points, i, shifted)) hd72.keep(i - begin, shifted.position.lat, shifted.position.lon);
    }
    hd72ToEov({hd72.lat.data(), hd72.count}, {hd72.lon.data(), hd72.count});
    for (std::size_t k = 0; k < hd72.count; ++k) {
      points.first[begin + hd72.place[k]] = hd72.lat[k];
      points.second[begin + hd72.place[k]] = hd72.lon[k];
    }
  });
}

// EOV to ETRS89: the EOV formulas over the whole list, then the grid
// point by point.  A point that comes with a refusal, or with a value that
// is not finite, is left as it is.
void eovToEtrs89Step(RoutePoints points, const StepContext& context) {
  if (refusedWithoutGrids(points, context)) return;
  forEachBatch(points.size(), [&](std::size_t begin, std::size_t count) {
    KeptPoints hd72;
    for (std::size_t i = begin; i < begin + count; ++i) {
      if (points.grid[i] != GridStatus::none) continue;
      if (!std::isfinite(points.first[i]) || !std::isfinite(points.second[i]) || !std::isfinite(points.third[i])) {
        continue;
      }
      hd72.keep(i - begin, points.first[i], points.second[i]);
    }
    eovToHd72({hd72.lat.data(), hd72.count}, {hd72.lon.data(), hd72.count});
    for (std::size_t k = 0; k < hd72.count; ++k) {
      const std::size_t i = begin + hd72.place[k];
      const GridConverted<GeographicPoint> shifted =
          hd72ToEtrs89(*context.grids, {hd72.lat[k], hd72.lon[k]}, points.third[i]);
      if (!takeShift(points, i, shifted)) continue;
      points.first[i] = shifted.position.lat;
      points.second[i] = shifted.position.lon;
    }
  });
}

// --- the table ----------------------------------------------------------------

struct StepEntry {
  StepFunction run;
  std::optional<CoefficientNeed> coefficients;  // polynomial steps only
  bool grid = false;                            // reads the correction grids
};

using enum PolynomialLink;
using enum LinkRecord;
using enum CylinderZone;

constexpr std::size_t kStepCount = steps::lastStep - steps::firstStep + 1;

// Indexed by step code − 20.
constexpr std::array<StepEntry, kStepCount> kSteps{{
    {polynomialStep<eovSzt, fromEov>, CoefficientNeed{eovSzt, fromEov}},  // 20 EOV -> SZT
    {polynomialStep<eovSzt, ontoEov>, CoefficientNeed{eovSzt, ontoEov}},  // 21 SZT -> EOV
    {cylinderToSztStep<northern>, {}},                                    // 22 HER -> SZT
    {sztToCylinderStep<northern>, {}},                                    // 23 SZT -> HER
    {cylinderToSztStep<middle>, {}},                                      // 24 HKR -> SZT
    {sztToCylinderStep<middle>, {}},                                      // 25 SZT -> HKR
    {cylinderToSztStep<southern>, {}},                                    // 26 HDR -> SZT
    {sztToCylinderStep<southern>, {}},                                    // 27 SZT -> HDR
    {sphereToSztStep, {}},                                                // 28 Bessel sphere -> SZT
    {sztToSphereStep, {}},                                                // 29 SZT -> Bessel sphere
    {ellipsoidToSphereStep<besselGaussSphere>, {}},                       // 30 BES -> Bessel sphere
    {sphereToEllipsoidStep<besselGaussSphere>, {}},                       // 31 Bessel sphere -> BES
    {ellipsoidToSphereStep<iuggGaussSphere>, {}},                         // 32 IUG -> IUGG-67 sphere
    {sphereToEllipsoidStep<iuggGaussSphere>, {}},                         // 33 IUGG-67 sphere -> IUG
    {sphereToEovStep, {}},                                                // 34 IUGG-67 sphere -> EOV
    {eovToSphereStep, {}},                                                // 35 EOV -> IUGG-67 sphere
    {exchangeKstSztStep, {}},                                             // 36 KST -> SZT
    {exchangeKstSztStep, {}},                                             // 37 SZT -> KST
    {polynomialStep<eovGak, ontoEov>, CoefficientNeed{eovGak, ontoEov}},  // 38 GAK 21° -> EOV
    {polynomialStep<eovGak, fromEov>, CoefficientNeed{eovGak, fromEov}},  // 39 EOV -> GAK 21°
    {gaussKrugerForwardStep, {}},                                         // 40 KRA -> GAK
    {gaussKrugerInverseStep, {}},                                         // 41 GAK -> KRA
    {polynomialStep<eovWgs, ontoEov>, CoefficientNeed{eovWgs, ontoEov}},  // 42 WGS plane -> EOV
    {polynomialStep<eovWgs, fromEov>, CoefficientNeed{eovWgs, fromEov}},  // 43 EOV -> WGS plane
    {geocentricToWgsStep, {}},                                            // 44 XYZ -> WGS
    {wgsToGeocentricStep, {}},                                            // 45 WGS -> XYZ
    {zone21ForwardStep, {}},                                              // 46 KRA -> GAK 21°
    {zone21InverseStep, {}},                                              // 47 GAK 21° -> KRA
    {etrs89ToEovStep, {}, true},                                          // 48 ETRS89 -> EOV
    {eovToEtrs89Step, {}, true},                                          // 49 EOV -> ETRS89
}};

const StepEntry& entry(StepCode step) { return kSteps[static_cast<std::size_t>(step - steps::firstStep)]; }

}  // namespace

StepFunction stepFunction(StepCode step) { return entry(step).run; }

bool isPolynomialStep(StepCode step) { return entry(step).coefficients.has_value(); }

bool isGridStep(StepCode step) { return entry(step).grid; }

std::optional<CoefficientNeed> coefficientNeed(StepCode step) { return entry(step).coefficients; }

std::vector<CoefficientNeed> coefficientNeeds(const Route& route) {
  std::vector<CoefficientNeed> needs;
  for (const StepCode step : route) {
    if (step == steps::endOfRoute) break;
    if (const auto need = coefficientNeed(step)) needs.push_back(*need);
  }
  return needs;
}

bool usesPolynomial(const Route& route) {
  for (const StepCode step : route) {
    if (step == steps::endOfRoute) break;
    if (isPolynomialStep(step)) return true;
  }
  return false;
}

bool usesGrid(const Route& route) {
  for (const StepCode step : route) {
    if (step == steps::endOfRoute) break;
    if (isGridStep(step)) return true;
  }
  return false;
}

void runSteps(const Route& route, RoutePoints points, const StepContext& context) {
  for (const StepCode step : route) {
    if (step == steps::endOfRoute) break;
    entry(step).run(points, context);
  }
}

}  // namespace mx::engine
