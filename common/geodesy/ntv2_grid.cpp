/*
 * Reads an NTv2 file into two tables of shifts in arc-seconds and moves points between the datums
 * with them. Parsing settles record names, byte order and angle unit first, because the later
 * values cannot be read without them, then the geometry, the node count and the nodes. shiftAt
 * does the lookup for both directions: forward adds its result once, while inverse calls it
 * repeatedly, since the shifts are tabulated by the source position it is looking for. A refusal
 * from shiftAt is handed on by both.
 */
#include "ntv2_grid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "grid_bytes.hpp"

namespace mx::inline geodesy {

namespace {

constexpr std::size_t kRecordBytes = 16;   // 8-character name, 8-byte value
constexpr std::size_t kNameBytes = 8;
constexpr std::size_t kHeaderRecords = 11;  // in the overview and in each subgrid header
constexpr std::size_t kOverviewBytes = kHeaderRecords * kRecordBytes;
constexpr std::size_t kHeaderBytes = 2 * kOverviewBytes;
constexpr double kSecondsPerDegree = 3600.0;
// Bounds that are a whole number of increments apart, to this fraction of one.
constexpr double kStepTolerance = 1e-6;

// Names are blank-padded to the full eight characters, since parse compares the whole field.
constexpr std::array<std::string_view, kHeaderRecords> kOverviewNames{
    "NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_TYPE ", "VERSION ", "SYSTEM_F",
    "SYSTEM_T", "MAJOR_F ", "MINOR_F ", "MAJOR_T ", "MINOR_T "};
constexpr std::array<std::string_view, kHeaderRecords> kSubgridNames{
    "SUB_NAME", "PARENT  ", "CREATED ", "UPDATED ", "S_LAT   ", "N_LAT   ",
    "E_LONG  ", "W_LONG  ", "LAT_INC ", "LONG_INC", "GS_COUNT"};
constexpr std::string_view kEndName = "END";

enum OverviewRecord { numOrec = 0, numSrec = 1, numFile = 2, gsType = 3 };
enum SubgridRecord { sLat = 4, nLat = 5, eLong = 6, wLong = 7, latInc = 8, longInc = 9, gsCount = 10 };

// Node record: latitude shift, longitude shift, then two accuracies not used here.
constexpr std::size_t kLatShiftAt = 0;
constexpr std::size_t kLonShiftAt = 4;

std::string_view text(std::span<const unsigned char> bytes, std::size_t at, std::size_t length) {
  return {reinterpret_cast<const char*>(bytes.data() + at), length};
}

// Offset of a record's value from the start of its own header; for the subgrid header the caller
// adds kOverviewBytes. GS_COUNT, record 10, is at 168 there and so at 344 in the file.
std::size_t valueAt(std::size_t record) { return record * kRecordBytes + kNameBytes; }

// Arc-seconds per unit the GS_TYPE record names; 0 for an unknown unit.
double secondsPerUnit(std::string_view unit) {
  while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\0')) unit.remove_suffix(1);
  if (unit == "SECONDS") return 1.0;
  if (unit == "MINUTES") return 60.0;
  if (unit == "DEGREES") return kSecondsPerDegree;
  return 0.0;
}

// The number of increments between two bounds, or -1 when it is not whole.
long wholeSteps(double low, double high, double step) {
  // Bounds of 162000 and 165600 with a step of 100 give 36 steps, hence 37 nodes. Reversed or
  // equal bounds give less than 1 and are rejected. The negated comparison also catches a quotient
  // that is infinite or NaN, and the upper limit keeps the later cast to int in range.
  const double steps = (high - low) / step;
  const double whole = std::round(steps);
  if (!(std::abs(steps - whole) <= kStepTolerance) || whole < 1.0 || whole > 1e7) return -1;
  return static_cast<long>(whole);
}

}  // namespace

GridParse<Ntv2Grid> Ntv2Grid::parse(std::span<const unsigned char> bytes) {
  // The grid_bytes readers do not check bounds, so both headers must be present before the first
  // field is read.
  if (bytes.size() < kHeaderBytes) return {{}, GridDamage::truncated};
  for (std::size_t r = 0; r < kHeaderRecords; ++r) {
    if (text(bytes, r * kRecordBytes, kNameBytes) != kOverviewNames[r]) return {{}, GridDamage::badRecordName};
    if (text(bytes, kOverviewBytes + r * kRecordBytes, kNameBytes) != kSubgridNames[r]) {
      return {{}, GridDamage::badRecordName};
    }
  }
  // The count itself reveals the byte order: a big-endian 11 read as little endian is 184549376,
  // so big is tried next. The test that follows confirms the choice, as a count wrong in both
  // orders also ends up as big.
  const ByteOrder order = gridInt32(bytes, valueAt(numOrec), ByteOrder::little) == static_cast<std::int32_t>(kHeaderRecords)
                              ? ByteOrder::little
                              : ByteOrder::big;
  if (gridInt32(bytes, valueAt(numOrec), order) != static_cast<std::int32_t>(kHeaderRecords) ||
      gridInt32(bytes, valueAt(numSrec), order) != static_cast<std::int32_t>(kHeaderRecords)) {
    return {{}, GridDamage::badHeaderCount};
  }
  const std::int32_t subgrids = gridInt32(bytes, valueAt(numFile), order);
  if (subgrids < 1) return {{}, GridDamage::badHeaderCount};
  if (subgrids > 1) return {{}, GridDamage::unsupported};
  const double unit = secondsPerUnit(text(bytes, valueAt(gsType), 8));
  if (unit == 0.0) return {{}, GridDamage::unsupported};

  auto subgridValue = [&](std::size_t record) { return gridFloat64(bytes, kOverviewBytes + valueAt(record), order); };
  Ntv2Grid grid;
  // Bounds, steps and node shifts are all multiplied by the same unit, so the lookup works in
  // arc-seconds whatever the file uses: 2700 minutes become 162000.
  grid.south_ = subgridValue(sLat) * unit;
  const double north = subgridValue(nLat) * unit;
  grid.east_ = subgridValue(eLong) * unit;
  const double west = subgridValue(wLong) * unit;
  grid.latStep_ = subgridValue(latInc) * unit;
  grid.lonStep_ = subgridValue(longInc) * unit;
  for (double v : {grid.south_, north, grid.east_, west, grid.latStep_, grid.lonStep_}) {
    if (!std::isfinite(v)) return {{}, GridDamage::badBounds};
  }
  if (!(grid.latStep_ > 0.0) || !(grid.lonStep_ > 0.0)) return {{}, GridDamage::badBounds};
  const long latSteps = wholeSteps(grid.south_, north, grid.latStep_);
  const long lonSteps = wholeSteps(grid.east_, west, grid.lonStep_);
  if (latSteps < 0 || lonSteps < 0) return {{}, GridDamage::badBounds};
  grid.rows_ = static_cast<int>(latSteps + 1);
  grid.columns_ = static_cast<int>(lonSteps + 1);
  // The far bounds are rebuilt from the whole step counts instead of taken from the file, which
  // may differ by the tolerance. This keeps the range test in shiftAt in line with the last row
  // and column of nodes.
  grid.north_ = grid.south_ + latSteps * grid.latStep_;
  grid.west_ = grid.east_ + lonSteps * grid.lonStep_;

  const std::int32_t count = gridInt32(bytes, kOverviewBytes + valueAt(gsCount), order);
  // Tested before the cast to size_t below, where a negative count would turn into a huge one.
  if (count < 1) return {{}, GridDamage::badHeaderCount};
  const std::size_t nodes = static_cast<std::size_t>(grid.rows_) * static_cast<std::size_t>(grid.columns_);
  if (static_cast<std::size_t>(count) != nodes) return {{}, GridDamage::countMismatch};
  const std::size_t endAt = kHeaderBytes + nodes * kRecordBytes;
  // Room for a complete END record is required before its name is read, and the total size is
  // settled before the tables are allocated.
  if (bytes.size() < endAt + kRecordBytes) return {{}, GridDamage::truncated};
  if (text(bytes, endAt, kEndName.size()) != kEndName) return {{}, GridDamage::badRecordName};
  if (bytes.size() > endAt + kRecordBytes) return {{}, GridDamage::sizeMismatch};

  grid.latShift_.resize(nodes);
  grid.lonShift_.resize(nodes);
  for (std::size_t k = 0; k < nodes; ++k) {
    const std::size_t at = kHeaderBytes + k * kRecordBytes;
    const double lat = gridFloat32(bytes, at + kLatShiftAt, order);
    const double lon = gridFloat32(bytes, at + kLonShiftAt, order);
    if (!std::isfinite(lat) || !std::isfinite(lon)) return {{}, GridDamage::nonFinite};
    // Scaling leaves an exact zero at zero, which hasData depends on to recognise nodes without
    // data.
    grid.latShift_[k] = lat * unit;
    grid.lonShift_[k] = lon * unit;
  }
  return {std::move(grid), GridDamage::none};
}

GridLookup<GridShift> Ntv2Grid::shiftAt(GeographicPoint source) const {
  const double lat = source.lat * kSecondsPerDegree;
  // Longitude changes sign to match the file: 19 degrees east becomes -68400. No full turn is
  // added or removed, so a point given as 341 does not match a grid that covers -19. NaN fails the
  // negated range test and is refused.
  const double lonWest = -source.lon * kSecondsPerDegree;
  if (!(lat >= south_ && lat <= north_ && lonWest >= east_ && lonWest <= west_)) {
    return {{gridNoValue, gridNoValue}, GridRefusal::outsideGrid};
  }
  // The cell whose south-east node is (row, column); a point on the north
  // or west bound lies in the last cell.
  const double y = (lat - south_) / latStep_;
  const double x = (lonWest - east_) / lonStep_;
  // The cap keeps row + 1 and column + 1 inside the grid; on the north or west bound the fraction
  // becomes 1 instead.
  const int row = std::min(static_cast<int>(y), rows_ - 2);
  const int column = std::min(static_cast<int>(x), columns_ - 2);
  const double Y = y - row;
  const double X = x - column;
  const std::size_t s1 = node(row, column);          // south-east
  const std::size_t s2 = node(row, column + 1);      // south-west
  const std::size_t s3 = node(row + 1, column);      // north-east
  const std::size_t s4 = node(row + 1, column + 1);  // north-west
  if (!hasData(s1) || !hasData(s2) || !hasData(s3) || !hasData(s4)) {
    return {{gridNoValue, gridNoValue}, GridRefusal::noDataCell};
  }
  // The developer's guide's bilinear form: a0 + a1·X + a2·Y + a3·X·Y.
  auto interpolate = [&](const std::vector<double>& s) {
    // With shifts 1, 2, 3 and 5 at s1 to s4, the coefficients are 1, 1, 2 and 1, and the cell's
    // centre gives 1 + 0.5 + 1 + 0.25 = 2.75, the mean of the four.
    const double a0 = s[s1];
    const double a1 = s[s2] - s[s1];
    const double a2 = s[s3] - s[s1];
    const double a3 = s[s1] + s[s4] - s[s2] - s[s3];
    return a0 + a1 * X + a2 * Y + a3 * X * Y;
  };
  // Back to degrees, with the longitude shift negated from positive west to positive east, so
  // callers can add both parts directly.
  return {{interpolate(latShift_) / kSecondsPerDegree, -interpolate(lonShift_) / kSecondsPerDegree}};
}

GridLookup<GeographicPoint> Ntv2Grid::forward(GeographicPoint source) const {
  const GridLookup<GridShift> shift = shiftAt(source);
  if (!shift.ok()) return {{gridNoValue, gridNoValue}, shift.refusal};
  return {{source.lat + shift.value.dLat, source.lon + shift.value.dLon}};
}

GridLookup<GeographicPoint> Ntv2Grid::inverse(GeographicPoint target) const {
  GeographicPoint p = target;
  for (int pass = 0; pass < inversePasses; ++pass) {
    // The trial point, not the target, is looked up, so a target near the edge of coverage can be
    // refused when an iterate falls outside the grid or into a cell without data.
    const GridLookup<GridShift> shift = shiftAt(p);
    if (!shift.ok()) return {{gridNoValue, gridNoValue}, shift.refusal};
    const GeographicPoint next{target.lat - shift.value.dLat, target.lon - shift.value.dLon};
    // Settling is judged by the move between two passes. Under a uniform shift of 0.001 degrees
    // the first pass moves the point by 0.001 and the second by nothing, so it ends after two. The
    // newest point is stored before the return.
    const bool settled = std::abs(next.lat - p.lat) < inverseTolerance && std::abs(next.lon - p.lon) < inverseTolerance;
    p = next;
    if (settled) return {p};
  }
  return {{gridNoValue, gridNoValue}, GridRefusal::noConvergence};
}

}  // namespace mx::geodesy
