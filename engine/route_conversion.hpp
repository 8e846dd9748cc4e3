// Conversion of lists of points between any two systems: the route from
// the tree, its data files loaded from the places given, and the
// Gauss-Krüger zone of each point chosen around the route (from a source
// point's Y prefix, or from a target point's longitude on the Krasovsky
// ellipsoid).  A prepared conversion never changes: one may convert many
// lists at once, from as many threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "coefficient_loading.hpp"
#include "data_places.hpp"
#include "load_fault.hpp"
#include "route_tree.hpp"
#include "step.hpp"
#include "system_registry.hpp"

namespace mx::inline engine {

// What became of one point.
enum class PointOutcome : std::uint8_t {
  converted,
  noZone,         // Gauss-Krüger: in none of the zones 1..5 (source Y prefix, or target longitude)
  otherZone,      // Gauss-Krüger source: its Y prefix is not the zone of the given central meridian
  outsideZone,    // Gauss-Krüger target: the easting lies outside 0 … 999 999 m of the central meridian's zone
  notFinite,      // the result is not a finite number
  outsideGrid,    // outside the correction grid's bounds (NaN)
  noGridData,     // in a cell of the grid with a node without data (NaN)
  noConvergence,  // the inverse of the grid shift did not settle (NaN)
  noGeoidHeight,  // its position, but no geoid height there: the height NaN
};

// Up to `capacity` points, coordinate by coordinate: (first, second) the
// pair of the system's axes, third the height or geocentric Z.
struct PointBlock {
  static constexpr std::size_t capacity = 256;
  std::size_t count = 0;
  std::array<double, capacity> first;
  std::array<double, capacity> second;
  std::array<double, capacity> third;
  std::array<PointOutcome, capacity> outcome;
};

// Why a conversion could not be prepared.
enum class SetupProblem {
  unknownSystem,           // a code that is no system's
  sameSystem,              // from and to are one system
  badMeridian,             // a central meridian that is no zone's (3, 9, 15, 21, 27)
  meridianWithoutZones,    // a central meridian for a route without Gauss-Krüger
  dataFile,                // a data file the route needs (the load fault tells which)
};

struct SetupFault {
  SetupProblem problem;
  std::optional<LoadFault> load;
};

// What a route makes of the height: a height of the target's kind (the
// geoid, the geocentric formulas, or the source's own carried where both
// are of one kind), or the value passed on as it came, another kind of
// height than the target's (the polynomial links hold no height model).
enum class HeightPassage { converted, passedOn };

// A height carried past steps that would turn it into another kind: kept
// after the first `keptAfter` steps, put back before step `putBackBefore`
// (the route's length: at its end).
struct HeightCarry {
  std::size_t keptAfter = 0;
  std::size_t putBackBefore = 0;
};

struct ConversionSetup {
  SystemCode from = 0;
  SystemCode to = 0;
  // Gauss-Krüger central meridian in degrees: 0 takes a source point's
  // zone from its Y prefix and puts a target point into the zone it falls in.
  std::int32_t centralMeridian = 0;
  DataPlaces coefficientPlaces;
  DataPlaces gridPlaces;
};

class RouteConversion;

struct PreparedConversion {
  std::unique_ptr<const RouteConversion> conversion;
  std::optional<SetupFault> fault;
};

class RouteConversion {
 public:
  static PreparedConversion prepare(const ConversionSetup& setup);

  SystemCode from() const { return from_; }
  SystemCode to() const { return to_; }
  bool polynomialUsed() const { return polynomialUsed_; }
  bool gridUsed() const { return grids_ != nullptr; }
  HeightPassage heightPassage() const { return heightPassage_; }

  // Converts the block's points in place and tells each point's outcome.
  void convert(PointBlock& block) const;

 private:
  RouteConversion() = default;

  bool zonedSource() const { return from_ == static_cast<SystemCode>(Node::gak); }
  bool zonedTarget() const { return to_ == static_cast<SystemCode>(Node::gak); }
  bool zonesFromPoints() const;
  StepContext context(std::int32_t meridian) const;
  void chooseMeridians(const PointBlock& block, std::array<std::int32_t, PointBlock::capacity>& meridians,
                       std::array<PointOutcome, PointBlock::capacity>& outcome) const;
  void runRoute(RoutePoints points, const StepContext& context) const;
  void runGroup(PointBlock& block, const std::array<std::int32_t, PointBlock::capacity>& meridians,
                std::int32_t meridian) const;

  SystemCode from_ = 0;
  SystemCode to_ = 0;
  std::int32_t meridian_ = 0;
  Route route_{};
  // A Gauss-Krüger target whose zone is the point's own: the route to the
  // Krasovsky ellipsoid tells the longitude first.
  Route toKrasovsky_{};
  bool polynomialUsed_ = false;
  std::optional<HeightCarry> carry_;
  HeightPassage heightPassage_ = HeightPassage::converted;
  LinkPolynomials polynomials_;
  LoadedGrids loadedGrids_;
  std::unique_ptr<CorrectionGrids> grids_;
};

}  // namespace mx::engine
