// An elementary conversion step: one pass over a list of points,
// rewriting their working coordinates in place, with what it reads of its
// route's data (the coefficient records, the correction grids, the
// central meridian).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "conformal_polynomial.hpp"
#include "etrs89.hpp"
#include "grid_outcome.hpp"
#include "step_codes.hpp"

namespace mx::inline engine {

// The three polynomial links and their coefficient files; record 1 of a
// file maps from EOV, record 2 onto EOV.
enum class PolynomialLink : std::int32_t { eovSzt, eovGak, eovWgs };
inline constexpr int polynomialLinkCount = 3;
enum class LinkRecord : std::int32_t { fromEov = 1, ontoEov = 2 };

// The records of the polynomial steps, loaded before a route runs:
// [link][record − 1].
struct LinkPolynomials {
  std::array<std::array<PolyCoefficients, 2>, polynomialLinkCount> records{};

  PolyCoefficients& of(PolynomialLink link, LinkRecord record) {
    return records[static_cast<std::size_t>(link)][static_cast<std::size_t>(record) - 1];
  }
  const PolyCoefficients& of(PolynomialLink link, LinkRecord record) const {
    return records[static_cast<std::size_t>(link)][static_cast<std::size_t>(record) - 1];
  }
};

// What happened to a point on the way through the correction grid: it
// was refused whole (its coordinates NaN), or kept its position but lost
// its height (NaN).  Steps without the grid leave it as it is.
enum class GridStatus : std::uint8_t { none, outsideGrid, noDataCell, noConvergence, noGeoidHeight };

// The working coordinates of a list of points: (first, second) the pair
// every step rewrites, third the height, or the geocentric Z.  `grid`
// takes the grid steps' word on each point; a route without grid steps
// may leave it empty.
struct RoutePoints {
  std::span<double> first;
  std::span<double> second;
  std::span<double> third;
  std::span<GridStatus> grid;

  std::size_t size() const { return first.size(); }
};

// What a step reads besides the points.  Nothing in it changes while a
// route runs, so that one route's data may serve many lists at once.
struct StepContext {
  const LinkPolynomials* polynomials = nullptr;  // the polynomial steps
  const CorrectionGrids* grids = nullptr;        // the grid steps (48, 49)
  std::int32_t centralMeridian = 21;             // GAK central meridian, degrees (steps 40, 41)
};

using StepFunction = void (*)(RoutePoints points, const StepContext& context);

}  // namespace mx::engine
