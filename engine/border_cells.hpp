// A grid of cells over the country's border, each answering for all of its
// points at once where it can: a cell inside the border or wholly within
// the margin of it passes every point, a cell wholly farther out than the
// margin passes none, and only the cells on the margin's own line leave
// the test to the point (withinBorderMargin).  A cell is worked out the
// first time a point falls in it, and its answer is the point-by-point
// test's for every point of it.
#pragma once

#include <cstdint>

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

}  // namespace mx::engine
