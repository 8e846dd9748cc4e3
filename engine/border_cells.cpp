#include "border_cells.hpp"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <numbers>

#include "country_border.hpp"

namespace mx::inline engine {

namespace {

// A cell of a hundredth of a degree: about 1.1 by 0.75 km; a block of
// eight by eight cells is worked out first, and only the cells of a block
// that cannot answer as a whole one by one.
constexpr double kCellDeg = 0.01;
constexpr std::size_t kBlockCells = 8;
// The grid reaches this far beyond the corners' box: a point beyond it is
// 18 km or more from every side (a degree of longitude is 73 km at 48.8°).
constexpr double kBeyondBoxDeg = 0.25;
// Room for the rounding of the distances, which is far below a millimetre.
constexpr double kSlackKm = 0.01;
constexpr double kRightAngleDeg = 90.0;
// Each cell is taken a little wider than its share of the grid, so that a
// point whose cell index rounds to a neighbour still lies within it.
constexpr double kOverlapDeg = 1e-9;

// The square of the distance in kilometres from the point to the side from
// one corner to the next, on a plane where a degree of longitude is
// `kmPerDegreeLon` (kmToSide's distance, without its root).
double squaredKmToSide(double lat, double lon, const BorderCorner& from, const BorderCorner& to,
                       double kmPerDegreeLon) {
  const double ax = (from.lon - lon) * kmPerDegreeLon;
  const double ay = (from.lat - lat) * kmPerDegreeLat;
  const double dx = (to.lon - from.lon) * kmPerDegreeLon;
  const double dy = (to.lat - from.lat) * kmPerDegreeLat;
  const double along = -(ax * dx + ay * dy) / (dx * dx + dy * dy);
  const double t = along < 0.0 ? 0.0 : (along > 1.0 ? 1.0 : along);
  const double x = ax + t * dx;
  const double y = ay + t * dy;
  return x * x + y * y;
}

struct Box {
  double west;
  double east;
  double south;
  double north;
};

constexpr Box cornersBox() {
  Box box{borderCorners[0].lon, borderCorners[0].lon, borderCorners[0].lat, borderCorners[0].lat};
  for (const BorderCorner& c : borderCorners) {
    box.west = c.lon < box.west ? c.lon : box.west;
    box.east = c.lon > box.east ? c.lon : box.east;
    box.south = c.lat < box.south ? c.lat : box.south;
    box.north = c.lat > box.north ? c.lat : box.north;
  }
  return box;
}

constexpr Box kBox = cornersBox();
constexpr double kGridWest = kBox.west - kBeyondBoxDeg;
constexpr double kGridSouth = kBox.south - kBeyondBoxDeg;
constexpr std::size_t kBlockColumns =
    static_cast<std::size_t>((kBox.east - kBox.west + 2 * kBeyondBoxDeg) / kCellDeg) / kBlockCells + 1;
constexpr std::size_t kBlockRows =
    static_cast<std::size_t>((kBox.north - kBox.south + 2 * kBeyondBoxDeg) / kCellDeg) / kBlockCells + 1;
constexpr std::size_t kColumns = kBlockColumns * kBlockCells;
constexpr std::size_t kRows = kBlockRows * kBlockCells;

// Every block and cell unknown at the start; threads that work out the
// same one at once store the same answer.
std::atomic<std::uint8_t> blocks[kBlockRows * kBlockColumns];
std::atomic<std::uint8_t> cells[kRows * kColumns];

}  // namespace

BorderCell borderAnswerAround(double lat, double lon, double radiusKm) {
  const double northmost = lat + radiusKm / kmPerDegreeLat;
  const double southmost = lat - radiusKm / kmPerDegreeLat;
  // A degree of longitude shrinks northwards between the equator and the pole only.
  if (!(southmost > 0.0 && northmost < kRightAngleDeg)) return BorderCell::undecided;
  const double narrowest = kmPerDegreeLonAt(northmost);
  const double widest = kmPerDegreeLonAt(southmost);
  double nearestNarrow = INFINITY;
  double nearestWide = INFINITY;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double narrow = squaredKmToSide(lat, lon, borderCorners[j], borderCorners[i], narrowest);
    const double wide = squaredKmToSide(lat, lon, borderCorners[j], borderCorners[i], widest);
    nearestNarrow = narrow < nearestNarrow ? narrow : nearestNarrow;
    nearestWide = wide < nearestWide ? wide : nearestWide;
  }
  const double least = std::sqrt(nearestNarrow) - radiusKm;
  const double most = std::sqrt(nearestWide) + radiusKm;
  if (most < borderMarginKm - kSlackKm) return BorderCell::inside;
  if (least > kSlackKm) {
    if (insidePolygon(lat, lon)) return BorderCell::inside;
    if (least > borderMarginKm + kSlackKm) return BorderCell::outside;
  }
  return BorderCell::undecided;
}

namespace {

// The answer for every point of the rectangle of `cellsWide` by
// `cellsWide` cells from the cell of `row` and `column`: the circle
// around its centre through its corners, in kilometres on a plane where a
// degree of longitude is as long as one of latitude, the longest it can be.
BorderCell workedOut(std::size_t row, std::size_t column, std::size_t cellsWide) {
  const double south = kGridSouth + static_cast<double>(row) * kCellDeg - kOverlapDeg;
  const double north = kGridSouth + static_cast<double>(row + cellsWide) * kCellDeg + kOverlapDeg;
  const double west = kGridWest + static_cast<double>(column) * kCellDeg - kOverlapDeg;
  const double east = kGridWest + static_cast<double>(column + cellsWide) * kCellDeg + kOverlapDeg;
  const double halfWidth = (east - west) / 2 * kmPerDegreeLat;
  const double halfHeight = (north - south) / 2 * kmPerDegreeLat;
  return borderAnswerAround((south + north) / 2, (west + east) / 2,
                            std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight));
}

// The answer kept in `slot`, worked out when it is not yet.
BorderCell answerOf(std::atomic<std::uint8_t>& slot, std::size_t row, std::size_t column, std::size_t cellsWide) {
  auto answer = static_cast<BorderCell>(slot.load(std::memory_order_relaxed));
  if (answer == BorderCell::unknown) {
    answer = workedOut(row, column, cellsWide);
    slot.store(static_cast<std::uint8_t>(answer), std::memory_order_relaxed);
  }
  return answer;
}

}  // namespace

namespace {

// A plane system's cells: a kilometre of its own coordinates, in a square
// window of 800 km about the country's middle, blocks of eight by eight
// first as above.
constexpr double kPlaneCellM = 1000.0;
constexpr std::size_t kPlaneBlocksWide = 100;
constexpr std::size_t kPlaneCellsWide = kPlaneBlocksWide * kBlockCells;
constexpr double kMetresPerKm = 1000.0;
constexpr double kOverlapM = 1e-6;
// How much longer a stretch of a plane system's coordinates can be on the
// border test's plane at most: the country's projections are conformal,
// their scale within a thousandth of one there, and the test's degrees
// within a thousandth of the ellipsoids'; a twentieth over all of that.
constexpr double kPlaneStretch = 1.05;

struct PlaneGrid {
  std::once_flag placed;
  double lowY = 0.0;  // the window's corner of the least y and x
  double lowX = 0.0;
  std::atomic<std::uint8_t> blocks[kPlaneBlocksWide * kPlaneBlocksWide];
  std::atomic<std::uint8_t> cells[kPlaneCellsWide * kPlaneCellsWide];
};

// One for each system code; only the plane systems without zones use theirs.
PlaneGrid planeGrids[systemCount];

// The answer for every point of the square of `cellsWide` cells from the
// cell of `row` (in y) and `column` (in x): the circle about the image of
// its centre, as wide as the image of its half diagonal can be.
BorderCell workedOutInPlane(SystemCode system, const PlaneGrid& grid, std::size_t row, std::size_t column,
                            std::size_t cellsWide) {
  const double side = static_cast<double>(cellsWide) * kPlaneCellM;
  const double y = grid.lowY + static_cast<double>(row) * kPlaneCellM + side / 2;
  const double x = grid.lowX + static_cast<double>(column) * kPlaneCellM + side / 2;
  const LatLon centre = borderLatLonOf(system, y, x, 0.0);
  if (!std::isfinite(centre.lat) || !std::isfinite(centre.lon)) return BorderCell::undecided;
  const double halfDiagonalKm = (side / 2 + kOverlapM) * std::numbers::sqrt2 / kMetresPerKm;
  return borderAnswerAround(centre.lat, centre.lon, kPlaneStretch * halfDiagonalKm);
}

BorderCell planeAnswerOf(std::atomic<std::uint8_t>& slot, SystemCode system, const PlaneGrid& grid,
                         std::size_t row, std::size_t column, std::size_t cellsWide) {
  auto answer = static_cast<BorderCell>(slot.load(std::memory_order_relaxed));
  if (answer == BorderCell::unknown) {
    answer = workedOutInPlane(system, grid, row, column, cellsWide);
    slot.store(static_cast<std::uint8_t>(answer), std::memory_order_relaxed);
  }
  return answer;
}

}  // namespace

bool hasPlaneCells(SystemCode system) {
  return isSystemCode(system) && systemKind(system) == SystemKind::plane && !isZoned(system);
}

BorderCell planeBorderCellOf(SystemCode system, double y, double x) {
  PlaneGrid& grid = planeGrids[static_cast<std::size_t>(system - 1)];
  std::call_once(grid.placed, [&] {
    const PlanePoint middle = planePointOf(system, (kBox.south + kBox.north) / 2, (kBox.west + kBox.east) / 2);
    const double half = static_cast<double>(kPlaneCellsWide) * kPlaneCellM / 2;
    grid.lowY = middle.y - half;
    grid.lowX = middle.x - half;
  });
  const double row = (y - grid.lowY) / kPlaneCellM;
  const double column = (x - grid.lowX) / kPlaneCellM;
  constexpr auto kWide = static_cast<double>(kPlaneCellsWide);
  if (!(row >= 0.0 && row < kWide && column >= 0.0 && column < kWide)) return BorderCell::undecided;
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  const std::size_t blockRow = r / kBlockCells;
  const std::size_t blockColumn = c / kBlockCells;
  const BorderCell block = planeAnswerOf(grid.blocks[blockRow * kPlaneBlocksWide + blockColumn], system, grid,
                                         blockRow * kBlockCells, blockColumn * kBlockCells, kBlockCells);
  if (block != BorderCell::undecided) return block;
  return planeAnswerOf(grid.cells[r * kPlaneCellsWide + c], system, grid, r, c, 1);
}

BorderCell borderCellOf(double lat, double lon) {
  const double row = (lat - kGridSouth) / kCellDeg;
  const double column = (lon - kGridWest) / kCellDeg;
  if (!(row >= 0.0 && row < static_cast<double>(kRows) && column >= 0.0 && column < static_cast<double>(kColumns))) {
    return BorderCell::outside;
  }
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  const std::size_t blockRow = r / kBlockCells;
  const std::size_t blockColumn = c / kBlockCells;
  const BorderCell block = answerOf(blocks[blockRow * kBlockColumns + blockColumn], blockRow * kBlockCells,
                                    blockColumn * kBlockCells, kBlockCells);
  if (block != BorderCell::undecided) return block;
  return answerOf(cells[r * kColumns + c], r, c, 1);
}

}  // namespace mx::engine
