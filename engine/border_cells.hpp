// A grid of cells over the country's border, each answering for all of its
// points at once where it can: a cell inside the border or wholly within
// the margin of it passes every point, a cell wholly farther out than the
// margin passes none, and only the cells on the margin's own line leave
// the test to the point (withinBorderMargin).  A cell is worked out the
// first time a point falls in it, and its answer is the point-by-point
// test's for every point of it.
#pragma once

#include <cstdint>

#include "system_registry.hpp"

namespace mx::inline engine {

enum class BorderCell : std::uint8_t {
  unknown,    // not worked out yet
  inside,     // every point passes
  outside,    // no point passes
  undecided,  // the margin's line crosses the cell: each point is tested
};

// The answer of the cell holding the point (HD72 degrees); a point beyond
// the grid is far outside the margin.
BorderCell borderCellOf(double lat, double lon);

// Whether a system has cells of its own coordinates: the plane systems
// without zones, whose points reach latitude and longitude only by the
// projection's formulas, which the cells spare most points.
bool hasPlaneCells(SystemCode system);

// The answer of the cell of the system's own coordinates holding the
// point; undecided beyond the window of cells.
BorderCell planeBorderCellOf(SystemCode system, double y, double x);

// The answer for every point within `radiusKm` of the point (latitude,
// longitude), distances taken on the border test's tangent plane.  Bounds
// of the distance from such a point to a side: from the centre, on the
// plane of the northernmost latitude (the narrowest degree of longitude:
// no nearer) and of the southernmost (the widest: no farther), less or
// more the radius.  A circle that no side comes near lies wholly on one
// side of the border, where the ray's crossings of its centre are those
// of every point in it.
BorderCell borderAnswerAround(double lat, double lon, double radiusKm);

}  // namespace mx::engine
