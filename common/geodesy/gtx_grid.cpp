/*
 * Decodes a big-endian GTX file into a grid object and interpolates a single value from it.
 * Parsing runs from the fixed header through the derived spans and the exact byte count to the
 * node values, and stops at the first thing that does not fit. Lookup leans on what parsing
 * established: positive steps, at least two nodes each way and a full node vector.
 */
#include "gtx_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "grid_bytes.hpp"

namespace mx::inline geodesy {

namespace {

constexpr std::size_t kHeaderBytes = 40;  // four 8-byte reals, two 4-byte integers
constexpr std::size_t kValueBytes = 4;
constexpr std::size_t kSouthAt = 0, kWestAt = 8, kLatStepAt = 16, kLonStepAt = 24, kRowsAt = 32, kColumnsAt = 36;
constexpr double kFullCircle = 360.0;
constexpr std::int32_t kMinNodes = 2;  // a grid with at least one cell

}  // namespace

GridParse<GtxGrid> GtxGrid::parse(std::span<const unsigned char> bytes) {
  if (bytes.size() < kHeaderBytes) return {{}, GridDamage::truncated};
  GtxGrid grid;
  grid.south_ = gridFloat64(bytes, kSouthAt, ByteOrder::big);
  grid.west_ = gridFloat64(bytes, kWestAt, ByteOrder::big);
  grid.latStep_ = gridFloat64(bytes, kLatStepAt, ByteOrder::big);
  grid.lonStep_ = gridFloat64(bytes, kLonStepAt, ByteOrder::big);
  const std::int32_t rows = gridInt32(bytes, kRowsAt, ByteOrder::big);
  const std::int32_t columns = gridInt32(bytes, kColumnsAt, ByteOrder::big);
  if (rows < kMinNodes || columns < kMinNodes) return {{}, GridDamage::badHeaderCount};
  for (double v : {grid.south_, grid.west_, grid.latStep_, grid.lonStep_}) {
    if (!std::isfinite(v)) return {{}, GridDamage::badBounds};
  }
  if (!(grid.latStep_ > 0.0) || !(grid.lonStep_ > 0.0)) return {{}, GridDamage::badBounds};
  grid.rows_ = rows;
  grid.columns_ = columns;
  grid.latSpan_ = (rows - 1) * grid.latStep_;
  grid.lonSpan_ = (columns - 1) * grid.lonStep_;
  if (grid.south_ < -90.0 || grid.south_ + grid.latSpan_ > 90.0 || grid.lonSpan_ > kFullCircle) {
    return {{}, GridDamage::badBounds};
  }
  // Both factors are widened first because their product can exceed 32 bits. The size tests below
  // come before the resize, so a header claiming more nodes than the bytes hold allocates nothing.
  const std::size_t nodes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  const std::size_t size = kHeaderBytes + nodes * kValueBytes;
  if (bytes.size() < size) return {{}, GridDamage::truncated};
  if (bytes.size() > size) return {{}, GridDamage::sizeMismatch};
  grid.values_.resize(nodes);
  for (std::size_t k = 0; k < nodes; ++k) {
    const float v = gridFloat32(bytes, kHeaderBytes + k * kValueBytes, ByteOrder::big);
    if (!std::isfinite(v)) return {{}, GridDamage::nonFinite};
    grid.values_[k] = v;
  }
  return {std::move(grid), GridDamage::none};
}

GridLookup<double> GtxGrid::valueAt(GeographicPoint point) const {
  const double north = point.lat - south_;
  // fmod keeps the sign of its first argument, hence the added turn: with west_ = 350, longitude
  // 10 gives -340 and then 20 degrees east of the edge. A NaN coordinate fails the negated test
  // below and is refused.
  double east = std::fmod(point.lon - west_, kFullCircle);
  if (east < 0.0) east += kFullCircle;
  if (!(north >= 0.0 && north <= latSpan_ && east <= lonSpan_)) return {gridNoValue, GridRefusal::outsideGrid};
  // The cell whose south-west node is (row, column); a point on the north
  // or east bound lies in the last cell.
  const double y = north / latStep_;
  const double x = east / lonStep_;
  // With five rows, a point on the north bound has y = 4; row is held at 3 and Y becomes 1, so no
  // index passes the last row.
  const int row = std::min(static_cast<int>(y), rows_ - 2);
  const int column = std::min(static_cast<int>(x), columns_ - 2);
  const double Y = y - row;
  const double X = x - column;
  const std::size_t sw = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  const std::size_t nw = sw + static_cast<std::size_t>(columns_);
  const float v00 = values_[sw], v01 = values_[sw + 1], v10 = values_[nw], v11 = values_[nw + 1];
  if (v00 == noData || v01 == noData || v10 == noData || v11 == noData) return {gridNoValue, GridRefusal::noDataCell};
  // The four weights sum to 1: X = 0.25 and Y = 0.5 give 0.375, 0.125, 0.375 and 0.125.
  return {(1.0 - X) * (1.0 - Y) * v00 + X * (1.0 - Y) * v01 + (1.0 - X) * Y * v10 + X * Y * v11};
}

}  // namespace mx::geodesy
