// The NTv2 reader on small grids built in the test: its header checks, the
// bilinear shifts at nodes, cell centres and bounds worked out by hand, the
// cells with a node without data, points outside, and the inverse.
#include "ntv2_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "grid_file_bytes.hpp"

namespace mx {
namespace {

using testing::GridBytes;
using testing::Ntv2Content;
using testing::ntv2Bytes;
using testing::ntv2Record;
using testing::overwriteDouble;
using testing::overwriteInt32;

constexpr double kExact = 1e-15;  // degrees: the hand-worked values come out exact but for rounding

// 3 × 3 nodes one minute apart, the south-east node at 47°N 19°E (in
// arc-seconds, longitude positive west: S 169200, E -68400).  Node
// (row, column), rows from the south, columns from the east:
//
//   latitude shift ("):     longitude shift (", west):
//   row 2:  6  7  0          1     1     0      (2,2) holds no data
//   row 1:  3  8  5         -3.5   0     1      (1,1) has data: its latitude shift is not 0
//   row 0:  1  2  4          3.5   7.25  1
//
// A point on an inner node or a cell's south or east side lies in the cell
// to its north-west; only on the north and west bounds in the cell below or
// to the east.  The values are exact in 32-bit reals.
//        col 0  1  2
Ntv2Content sampleContent() {
  Ntv2Content content;
  content.south = 169200.0;
  content.north = 169320.0;
  content.east = -68400.0;
  content.west = -68280.0;
  content.latInc = 60.0;
  content.lonInc = 60.0;
  content.nodes = {{1.0f, 3.5f}, {2.0f, 7.25f}, {4.0f, 1.0f},  // row 0
                {3.0f, -3.5f}, {8.0f, 0.0f}, {5.0f, 1.0f},  // row 1
                {6.0f, 1.0f}, {7.0f, 1.0f}, {0.0f, 0.0f}};  // row 2
  return content;
}

Ntv2Grid sampleGrid(const Ntv2Content& content = sampleContent()) {
  GridParse<Ntv2Grid> parsed = Ntv2Grid::parse(ntv2Bytes(content));
  EXPECT_EQ(parsed.damage, GridDamage::none);
  return std::move(*parsed.grid);
}

// A point `north` and `west` arc-seconds from the south-east node.
GeographicPoint fromSouthEast(double north, double west) { return {47.0 + north / 3600.0, 19.0 - west / 3600.0}; }

struct ShiftCase {
  const char* name;
  GeographicPoint at;
  double latShift;  // arc-seconds
  double lonShift;  // arc-seconds, positive west
};

class Ntv2Shift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(Ntv2Shift, InterpolatesAsWorkedOutByHand) {
  const ShiftCase& c = GetParam();
  for (bool bigEndian : {false, true}) {
    Ntv2Content content = sampleContent();
    content.bigEndian = bigEndian;
    const GridLookup<GridShift> shift = sampleGrid(content).shiftAt(c.at);
    ASSERT_TRUE(shift.ok()) << static_cast<int>(shift.refusal);
    EXPECT_NEAR(shift.value.dLat, c.latShift / 3600.0, kExact);
    EXPECT_NEAR(shift.value.dLon, -c.lonShift / 3600.0, kExact) << "east positive: the west shift negated";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ntv2Shift,
    ::testing::Values(
        ShiftCase{"SouthEastNode", fromSouthEast(0, 0), 1.0, 3.5},
        ShiftCase{"NodeOnTheEastBound", fromSouthEast(60, 0), 3.0, -3.5},
        // the mean of the four nodes: (1 + 2 + 3 + 8) / 4, (3.5 + 7.25 − 3.5 + 0) / 4
        ShiftCase{"CellCentre", fromSouthEast(30, 30), 3.5, 1.8125},
        // X = 0.25 west, Y = 0.5 north: a0 + a1 X + a2 Y + a3 XY = 1 + 0.25 + 1 + 4·0.125;
        // 3.5 + 3.75·0.25 − 7·0.5 − 0.25·0.125
        ShiftCase{"QuarterWestHalfNorth", fromSouthEast(30, 15), 2.75, 0.90625},
        // on the north bound, in the last row of cells: between (2,0) and (2,1)
        ShiftCase{"NorthBound", fromSouthEast(120, 30), 6.5, 1.0},
        // on the west bound, in the last column of cells: between (0,2) and (1,2)
        ShiftCase{"WestBound", fromSouthEast(30, 120), 4.5, 1.0},
        // a cell's south bound is the cell above's: both give (1,0)-(1,1) there
        ShiftCase{"RowBoundary", fromSouthEast(60, 30), 5.5, -1.75}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  GeographicPoint at;
  GridRefusal refusal;
};

class Ntv2Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Ntv2Refusal, RefusesWithItsReason) {
  const RefusalCase& c = GetParam();
  const Ntv2Grid grid = sampleGrid();
  const GridLookup<GridShift> shift = grid.shiftAt(c.at);
  EXPECT_EQ(shift.refusal, c.refusal);
  EXPECT_TRUE(std::isnan(shift.value.dLat) && std::isnan(shift.value.dLon)) << "never a number for a refused point";
  const GridLookup<GeographicPoint> forward = grid.forward(c.at);
  EXPECT_EQ(forward.refusal, c.refusal);
  EXPECT_TRUE(std::isnan(forward.value.lat) && std::isnan(forward.value.lon));
}

constexpr double kHair = 1e-6;  // arc-seconds
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, Ntv2Refusal,
    ::testing::Values(RefusalCase{"CellWithNoDataNode", fromSouthEast(90, 90), GridRefusal::noDataCell},
                      // (1,1) holds data, but its cell to the north-west does not
                      RefusalCase{"InnerNodeOfThatCell", fromSouthEast(60, 60), GridRefusal::noDataCell},
                      RefusalCase{"OnTheNoDataNode", fromSouthEast(120, 120), GridRefusal::noDataCell},
                      RefusalCase{"NorthOfIt", fromSouthEast(120 + kHair, 30), GridRefusal::outsideGrid},
                      RefusalCase{"SouthOfIt", fromSouthEast(-kHair, 30), GridRefusal::outsideGrid},
                      RefusalCase{"EastOfIt", fromSouthEast(30, -kHair), GridRefusal::outsideGrid},
                      RefusalCase{"WestOfIt", fromSouthEast(30, 120 + kHair), GridRefusal::outsideGrid},
                      RefusalCase{"NotANumber", GeographicPoint{kNaN, 19.0}, GridRefusal::outsideGrid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ntv2Grid, ShiftsInMinutesAndDegreesAreTheSame) {
  const GeographicPoint at = fromSouthEast(30, 15);
  for (const auto& [unit, perUnit] : {std::pair{"MINUTES ", 60.0}, std::pair{"DEGREES ", 3600.0}}) {
    SCOPED_TRACE(unit);
    Ntv2Content content = sampleContent();
    content.unit = unit;
    for (double* v : {&content.south, &content.north, &content.east, &content.west, &content.latInc, &content.lonInc}) *v /= perUnit;
    for (auto& [lat, lon] : content.nodes) {
      lat = static_cast<float>(lat / perUnit);
      lon = static_cast<float>(lon / perUnit);
    }
    const GridLookup<GridShift> shift = sampleGrid(content).shiftAt(at);
    ASSERT_TRUE(shift.ok());
    EXPECT_NEAR(shift.value.dLat, 2.75 / 3600.0, 1e-10);  // the nodes rounded to float in the unit
    EXPECT_NEAR(shift.value.dLon, -0.90625 / 3600.0, 1e-10);
  }
}

TEST(Ntv2Grid, InverseUndoesTheForwardShift) {
  const Ntv2Grid grid = sampleGrid();
  for (const GeographicPoint source : {fromSouthEast(10, 20), fromSouthEast(30, 30), fromSouthEast(100, 10),
                                       fromSouthEast(50, 110)}) {
    const GridLookup<GeographicPoint> target = grid.forward(source);
    ASSERT_TRUE(target.ok());
    const GridLookup<GeographicPoint> back = grid.inverse(target.value);
    ASSERT_TRUE(back.ok()) << source.lat << " " << source.lon << " " << static_cast<int>(back.refusal);
    EXPECT_NEAR(back.value.lat, source.lat, 2 * Ntv2Grid::inverseTolerance);
    EXPECT_NEAR(back.value.lon, source.lon, 2 * Ntv2Grid::inverseTolerance);
  }
}

TEST(Ntv2Grid, InverseRefusesWhereTheSourceHasNoData) {
  const Ntv2Grid grid = sampleGrid();
  EXPECT_EQ(grid.inverse(fromSouthEast(90, 90)).refusal, GridRefusal::noDataCell);
  EXPECT_EQ(grid.inverse(fromSouthEast(500, 30)).refusal, GridRefusal::outsideGrid);
  // The target lies in the grid, 1.5" inside its south bound; the point
  // whose shift (about +1") would land there lies inside too; 0.5" inside,
  // the source would lie south of the grid.
  EXPECT_TRUE(grid.inverse(fromSouthEast(1.5, 10)).ok());
  EXPECT_EQ(grid.inverse(fromSouthEast(0.5, 10)).refusal, GridRefusal::outsideGrid);
}

// A latitude shift that grows by exactly one arc-second per arc-second
// northwards: p ← target − shift(p) swings between two points for ever.
TEST(Ntv2Grid, InverseThatDoesNotSettleIsRefused) {
  Ntv2Content content = sampleContent();
  for (std::size_t k = 0; k < content.nodes.size(); ++k) content.nodes[k] = {-10.0f + 60.0f * static_cast<float>(k / 3), 1.0f};
  const GridLookup<GeographicPoint> back = sampleGrid(content).inverse(fromSouthEast(30, 30));
  EXPECT_EQ(back.refusal, GridRefusal::noConvergence);
  EXPECT_TRUE(std::isnan(back.value.lat) && std::isnan(back.value.lon));
}

// Damaged headers and sizes: each case changes the sample's bytes.
struct DamageCase {
  const char* name;
  std::function<void(GridBytes&)> damage;
  GridDamage expected;
};

class Ntv2Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Ntv2Damage, IsToldAndNoGridMade) {
  GridBytes bytes = ntv2Bytes(sampleContent());
  GetParam().damage(bytes);
  const GridParse<Ntv2Grid> parsed = Ntv2Grid::parse(bytes);
  EXPECT_EQ(parsed.damage, GetParam().expected);
  EXPECT_FALSE(parsed.grid.has_value());
}

constexpr std::size_t kValue = 8;  // a header record's value after its name

INSTANTIATE_TEST_SUITE_P(
    Cases, Ntv2Damage,
    ::testing::Values(
        DamageCase{"Empty", [](GridBytes& b) { b.clear(); }, GridDamage::truncated},
        DamageCase{"CutInTheHeader", [](GridBytes& b) { b.resize(300); }, GridDamage::truncated},
        DamageCase{"CutInTheLastNode", [](GridBytes& b) { b.erase(b.end() - 20, b.end()); }, GridDamage::truncated},
        DamageCase{"EndRecordMissing", [](GridBytes& b) { b.erase(b.end() - 16, b.end()); }, GridDamage::truncated},
        DamageCase{"BytesBeyondTheEnd", [](GridBytes& b) { b.resize(b.size() + 16, 0); }, GridDamage::sizeMismatch},
        DamageCase{"OverviewName", [](GridBytes& b) { b[ntv2Record(false, 3)] = 'X'; }, GridDamage::badRecordName},
        DamageCase{"SubgridName", [](GridBytes& b) { b[ntv2Record(true, 5) + 2] = 'x'; }, GridDamage::badRecordName},
        DamageCase{"EndName", [](GridBytes& b) { b[b.size() - 16] = 'F'; }, GridDamage::badRecordName},
        DamageCase{"RecordCount", [](GridBytes& b) { overwriteInt32(b, ntv2Record(false, 0) + kValue, 12); },
                   GridDamage::badHeaderCount},
        DamageCase{"NoSubgrid", [](GridBytes& b) { overwriteInt32(b, ntv2Record(false, 2) + kValue, 0); },
                   GridDamage::badHeaderCount},
        DamageCase{"TwoSubgrids", [](GridBytes& b) { overwriteInt32(b, ntv2Record(false, 2) + kValue, 2); },
                   GridDamage::unsupported},
        DamageCase{"UnitRadians", [](GridBytes& b) { std::copy_n("RADIANS ", 8, b.begin() + ntv2Record(false, 3) + kValue); },
                   GridDamage::unsupported},
        DamageCase{"NodeCountAboveTheBounds", [](GridBytes& b) { overwriteInt32(b, ntv2Record(true, 10) + kValue, 10); },
                   GridDamage::countMismatch},
        DamageCase{"NodeCountBelowTheBounds", [](GridBytes& b) { overwriteInt32(b, ntv2Record(true, 10) + kValue, 6); },
                   GridDamage::countMismatch},
        DamageCase{"NoNodes", [](GridBytes& b) { overwriteInt32(b, ntv2Record(true, 10) + kValue, 0); },
                   GridDamage::badHeaderCount},
        // one more row by the bounds: 12 nodes the file does not hold
        DamageCase{"BoundsOneRowMore", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 5) + kValue, 169380.0); },
                   GridDamage::countMismatch},
        DamageCase{"NorthNotAWholeStep", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 5) + kValue, 169330.0); },
                   GridDamage::badBounds},
        DamageCase{"WestEastOfEast", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 7) + kValue, -68520.0); },
                   GridDamage::badBounds},
        DamageCase{"OneRow", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 5) + kValue, 169200.0); },
                   GridDamage::badBounds},
        DamageCase{"ZeroIncrement", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 8) + kValue, 0.0); },
                   GridDamage::badBounds},
        DamageCase{"BoundNotANumber", [](GridBytes& b) { overwriteDouble(b, ntv2Record(true, 4) + kValue, kNaN); },
                   GridDamage::badBounds},
        DamageCase{"ShiftNotANumber",
                   [](GridBytes& b) {
                     const float nan = std::numeric_limits<float>::quiet_NaN();
                     std::memcpy(b.data() + 352 + 16 * 4 + 4, &nan, 4);
                   },
                   GridDamage::nonFinite}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mx
