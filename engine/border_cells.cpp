#include "border_cells.hpp"

#include <atomic>
#include <cmath>
#include <cstddef>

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

// The answer for every point of the rectangle of `rows` by `columns`
// cells from the cell of `row` and `column`.  Bounds of the distance from a
// point of the cell to a side: from the centre, on the planes of the
// cell's northern edge (the narrowest degree of longitude: no nearer) and
// of its southern edge (the widest: no farther), less or more the half
// diagonal.  A cell that no side comes near lies wholly on one side of the
// border, where the ray's crossings of its centre are those of every point.
BorderCell workedOut(std::size_t row, std::size_t column, std::size_t cellsWide) {
  const double south = kGridSouth + static_cast<double>(row) * kCellDeg - kOverlapDeg;
  const double north = kGridSouth + static_cast<double>(row + cellsWide) * kCellDeg + kOverlapDeg;
  const double west = kGridWest + static_cast<double>(column) * kCellDeg - kOverlapDeg;
  const double east = kGridWest + static_cast<double>(column + cellsWide) * kCellDeg + kOverlapDeg;
  const double lat = (south + north) / 2;
  const double lon = (west + east) / 2;
  const double halfWidth = (east - west) / 2 * kmPerDegreeLat;
  const double halfHeight = (north - south) / 2 * kmPerDegreeLat;
  const double halfDiagonal = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
  const double narrowest = kmPerDegreeLonAt(north);
  const double widest = kmPerDegreeLonAt(south);
  double nearestNarrow = INFINITY;
  double nearestWide = INFINITY;
  const std::size_t n = std::size(borderCorners);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double narrow = squaredKmToSide(lat, lon, borderCorners[j], borderCorners[i], narrowest);
    const double wide = squaredKmToSide(lat, lon, borderCorners[j], borderCorners[i], widest);
    nearestNarrow = narrow < nearestNarrow ? narrow : nearestNarrow;
    nearestWide = wide < nearestWide ? wide : nearestWide;
  }
  const double least = std::sqrt(nearestNarrow) - halfDiagonal;
  const double most = std::sqrt(nearestWide) + halfDiagonal;
  if (most < borderMarginKm - kSlackKm) return BorderCell::inside;
  if (least > kSlackKm) {
    if (insidePolygon(lat, lon)) return BorderCell::inside;
    if (least > borderMarginKm + kSlackKm) return BorderCell::outside;
  }
  return BorderCell::undecided;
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
