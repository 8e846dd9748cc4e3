// A horizontal correction grid in the NTv2 format (Natural Resources
// Canada, NTv2 Developer's Guide, 1995): latitude and longitude shifts at
// the nodes of a regular grid of geographic coordinates of the source
// datum, interpolated bilinearly within a cell.
//
// File: an overview header of 11 records and a subgrid header of 11
// records, each record an 8-character name and an 8-byte value, then one
// 16-byte record per node (latitude shift, longitude shift and their two
// accuracies, 32-bit reals), then the END record.  Byte order as the
// first record's count (11) shows.  Angles are in the unit GS_TYPE names
// (SECONDS, MINUTES or DEGREES); longitudes and longitude shifts are
// positive WEST.  Nodes run row by row from the south, and within a row
// from the east (E_LONG) to the west (W_LONG).  One subgrid only.
//
// No data: the national grid marks the nodes outside the country with
// both shifts exactly zero; a cell with such a node is outside coverage,
// never interpolated through.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "coordinates.hpp"
#include "grid_outcome.hpp"

namespace mx::inline geodesy {

// A shift in decimal degrees, longitude positive east.
struct GridShift {
  double dLat;
  double dLon;
};

class Ntv2Grid {
 public:
  // The inverse iterates until a pass moves the point by less than this in
  // latitude and in longitude (about 0.1 µm on the ground), at most
  // inversePasses times, and is refused (noConvergence) when it has not
  // settled by then.  Each pass shrinks the error by the shift's change
  // across the distance moved: in the national grid, a few thousandths of
  // an arc-second per 100" cell, so that three passes settle it.
  static constexpr double inverseTolerance = 1e-12;  // degrees
  static constexpr int inversePasses = 50;

  // Checks the header against the size of the bytes and takes the nodes.
  static GridParse<Ntv2Grid> parse(std::span<const unsigned char> bytes);

  // The shift at a point of the source datum (degrees, east positive).
  GridLookup<GridShift> shiftAt(GeographicPoint source) const;
  // Source datum to target datum: the point plus the shift at the point.
  GridLookup<GeographicPoint> forward(GeographicPoint source) const;
  // Target datum to source datum: the point p with p + shift(p) = target,
  // by p ← target − shift(p), starting from p = target.
  GridLookup<GeographicPoint> inverse(GeographicPoint target) const;

  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  Ntv2Grid() = default;

  std::size_t node(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  bool hasData(std::size_t k) const { return latShift_[k] != 0.0 || lonShift_[k] != 0.0; }

  // Bounds and increments in arc-seconds, longitude positive west.
  double south_ = 0.0;
  double east_ = 0.0;
  double latStep_ = 0.0;
  double lonStep_ = 0.0;
  double north_ = 0.0;
  double west_ = 0.0;
  int rows_ = 0;
  int columns_ = 0;
  // Node shifts in arc-seconds (longitude positive west), row by row from
  // the south, each row from the east.
  std::vector<double> latShift_;
  std::vector<double> lonShift_;
};

}  // namespace mx::geodesy
