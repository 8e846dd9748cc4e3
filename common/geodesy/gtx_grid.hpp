// A geoid grid in the GTX format (U.S. National Geodetic Survey, VDatum):
// one value per node of a regular grid of geographic coordinates,
// interpolated bilinearly within a cell.
//
// File, big endian: a header of the south-west node's latitude and
// longitude, the latitude and longitude increments (four 64-bit reals,
// degrees) and the numbers of rows and columns (two 32-bit integers),
// then rows × columns 32-bit reals, row by row from the south, each row
// from the west.  A node without data holds -88.8888: the node value, as
// the 32-bit real it is stored as, equal to -88.8888f.  The grid's
// longitudes may be counted 0..360; a point's longitude is taken modulo 360
// from the south-west node.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "coordinates.hpp"
#include "grid_outcome.hpp"

namespace mx::inline geodesy {

class GtxGrid {
 public:
  static constexpr float noData = -88.8888f;

  // Checks the header against the size of the bytes and takes the nodes.
  static GridParse<GtxGrid> parse(std::span<const unsigned char> bytes);

  // The interpolated value at a point (degrees, longitude east).
  GridLookup<double> valueAt(GeographicPoint point) const;

  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  GtxGrid() = default;

  double south_ = 0.0;
  double west_ = 0.0;
  double latStep_ = 0.0;
  double lonStep_ = 0.0;
  double latSpan_ = 0.0;  // (rows − 1) increments
  double lonSpan_ = 0.0;  // (columns − 1) increments
  int rows_ = 0;
  int columns_ = 0;
  std::vector<float> values_;  // row by row from the south, each row from the west
};

}  // namespace mx::geodesy
