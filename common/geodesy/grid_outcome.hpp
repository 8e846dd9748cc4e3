// What a correction grid gives back: for one point, a value or the reason
// it has none; for the bytes of a whole grid file, the grid or what is
// wrong with its header or its size.  A refused point is never shifted: its
// value holds NaN, so that a caller who forgets to look gets no number.
#pragma once

#include <limits>
#include <optional>

namespace mx::inline geodesy {

enum class GridRefusal {
  none,
  outsideGrid,    // the point lies outside the grid's bounds
  noDataCell,     // one of the four nodes of its cell holds no data
  noConvergence,  // the inverse of the shift did not settle (see Ntv2Grid::inverse)
};

template <class T>
struct GridLookup {
  T value;
  GridRefusal refusal = GridRefusal::none;

  bool ok() const { return refusal == GridRefusal::none; }
};

inline constexpr double gridNoValue = std::numeric_limits<double>::quiet_NaN();

enum class GridDamage {
  none,
  truncated,       // the bytes end inside the header or before the last node (or END record)
  badRecordName,   // a header record does not carry its name, or the END record is missing
  badHeaderCount,  // record counts other than 11, no subgrid, rows or columns fewer than 2
  unsupported,     // more than one subgrid, or angle units other than seconds, minutes, degrees
  badBounds,       // bounds and increments that are not finite, not positive, or not whole steps
  countMismatch,   // the node count differs from the rows and columns the bounds give
  sizeMismatch,    // bytes beyond the last node (or END record)
  nonFinite,       // a node value that is not a finite number
};

template <class Grid>
struct GridParse {
  std::optional<Grid> grid;
  GridDamage damage = GridDamage::none;
};

}  // namespace mx::geodesy
