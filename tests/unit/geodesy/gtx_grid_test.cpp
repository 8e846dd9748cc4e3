// The GTX reader on small grids built in the test: its header checks, the
// bilinear values at nodes, cell centres and bounds worked out by hand,
// cells with a node without data, points outside, longitudes counted 0..360.
#include "gtx_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "grid_file_bytes.hpp"

namespace mx {
namespace {

using testing::GridBytes;
using testing::GtxContent;
using testing::gtxBytes;
using testing::overwriteDouble;
using testing::overwriteInt32;

constexpr float kNoData = -88.8888f;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 3 × 3 nodes, the south-west one at 47°N 19°E, 0.5° apart in latitude and
// 0.25° in longitude.  Rows from the south, columns from the west:
//
//   row 2:  46  47  --     (2,2) holds no data
//   row 1:  43  48  44
//   row 0:  40  41  42
//
// A point on an inner node or a cell's south or west side lies in the cell
// to its north-east; only on the north and east bounds in the cell below or
// to the west.
GtxContent sampleContent(double west = 19.0) {
  return {47.0, west, 0.5, 0.25, 3, 3, {40.0f, 41.0f, 42.0f, 43.0f, 48.0f, 44.0f, 46.0f, 47.0f, kNoData}};
}

GtxGrid sampleGrid(const GtxContent& content = sampleContent()) {
  GridParse<GtxGrid> parsed = GtxGrid::parse(gtxBytes(content));
  EXPECT_EQ(parsed.damage, GridDamage::none);
  return std::move(*parsed.grid);
}

struct ValueCase {
  const char* name;
  GeographicPoint at;
  double value;
};

class GtxValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GtxValue, InterpolatesAsWorkedOutByHand) {
  const GridLookup<double> value = sampleGrid().valueAt(GetParam().at);
  ASSERT_TRUE(value.ok()) << static_cast<int>(value.refusal);
  EXPECT_NEAR(value.value, GetParam().value, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GtxValue,
    ::testing::Values(ValueCase{"SouthWestNode", {47.0, 19.0}, 40.0},
                      ValueCase{"NodeOnTheWestBound", {47.5, 19.0}, 43.0},
                      ValueCase{"CellCentre", {47.25, 19.125}, 43.0},  // (40 + 41 + 43 + 48) / 4
                      // X = 0.25, Y = 0.5: 0.375·40 + 0.125·41 + 0.375·43 + 0.125·48
                      ValueCase{"QuarterEastHalfNorth", {47.25, 19.0625}, 42.25},
                      ValueCase{"NorthBound", {48.0, 19.125}, 46.5},  // between (2,0) and (2,1)
                      ValueCase{"EastBound", {47.25, 19.5}, 43.0}),   // between (0,2) and (1,2)
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  GeographicPoint at;
  GridRefusal refusal;
};

class GtxRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GtxRefusal, RefusesWithItsReason) {
  const GridLookup<double> value = sampleGrid().valueAt(GetParam().at);
  EXPECT_EQ(value.refusal, GetParam().refusal);
  EXPECT_TRUE(std::isnan(value.value));
}

constexpr double kHair = 1e-9;  // degrees

INSTANTIATE_TEST_SUITE_P(
    Cases, GtxRefusal,
    ::testing::Values(RefusalCase{"CellWithNoDataNode", {47.75, 19.375}, GridRefusal::noDataCell},
                      // (1,1) holds data, but its cell to the north-east does not
                      RefusalCase{"InnerNodeOfThatCell", {47.5, 19.25}, GridRefusal::noDataCell},
                      RefusalCase{"OnTheNoDataNode", {48.0, 19.5}, GridRefusal::noDataCell},
                      RefusalCase{"NorthOfIt", {48.0 + kHair, 19.1}, GridRefusal::outsideGrid},
                      RefusalCase{"SouthOfIt", {47.0 - kHair, 19.1}, GridRefusal::outsideGrid},
                      RefusalCase{"WestOfIt", {47.2, 19.0 - kHair}, GridRefusal::outsideGrid},
                      RefusalCase{"EastOfIt", {47.2, 19.5 + kHair}, GridRefusal::outsideGrid},
                      RefusalCase{"NotANumber", {47.2, kNaN}, GridRefusal::outsideGrid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GtxGrid, OnlyTheMarkerItselfIsNoData) {
  GtxContent content = sampleContent();
  content.values[8] = std::nextafter(kNoData, 0.0f);  // one float step above -88.8888
  const GridLookup<double> value = sampleGrid(content).valueAt({47.75, 19.375});
  ASSERT_TRUE(value.ok());
  EXPECT_NEAR(value.value, (48.0 + 44.0 + 47.0 + content.values[8]) / 4.0, 1e-6);
}

TEST(GtxGrid, LongitudesAreTakenModulo360) {
  // The same grid with its west bound counted 0..360 from Greenwich: 350° is 10° W.
  const GtxGrid grid = sampleGrid(sampleContent(350.0));
  for (double lon : {-9.9375, 350.0625, 710.0625}) {
    const GridLookup<double> value = grid.valueAt({47.25, lon});
    ASSERT_TRUE(value.ok()) << lon;
    EXPECT_NEAR(value.value, 42.25, 1e-12) << lon;
  }
  EXPECT_EQ(grid.valueAt({47.25, 19.0625}).refusal, GridRefusal::outsideGrid);
}

struct DamageCase {
  const char* name;
  std::function<void(GridBytes&)> damage;
  GridDamage expected;
};

class GtxDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(GtxDamage, IsToldAndNoGridMade) {
  GridBytes bytes = gtxBytes(sampleContent());
  GetParam().damage(bytes);
  const GridParse<GtxGrid> parsed = GtxGrid::parse(bytes);
  EXPECT_EQ(parsed.damage, GetParam().expected);
  EXPECT_FALSE(parsed.grid.has_value());
}

constexpr std::size_t kSouth = 0, kLatStep = 16, kLonStep = 24, kRows = 32, kColumns = 36;

INSTANTIATE_TEST_SUITE_P(
    Cases, GtxDamage,
    ::testing::Values(
        DamageCase{"CutInTheHeader", [](GridBytes& b) { b.resize(39); }, GridDamage::truncated},
        DamageCase{"CutInTheLastValue", [](GridBytes& b) { b.resize(b.size() - 1); }, GridDamage::truncated},
        DamageCase{"RowsMissing", [](GridBytes& b) { overwriteInt32(b, kRows, 4, true); }, GridDamage::truncated},
        DamageCase{"BytesBeyondTheLastValue", [](GridBytes& b) { b.resize(b.size() + 4, 0); }, GridDamage::sizeMismatch},
        DamageCase{"FewerColumnsThanHeld", [](GridBytes& b) { overwriteInt32(b, kColumns, 2, true); },
                   GridDamage::sizeMismatch},
        DamageCase{"OneRow", [](GridBytes& b) { overwriteInt32(b, kRows, 1, true); }, GridDamage::badHeaderCount},
        DamageCase{"NegativeColumns", [](GridBytes& b) { overwriteInt32(b, kColumns, -3, true); },
                   GridDamage::badHeaderCount},
        DamageCase{"ZeroLatitudeStep", [](GridBytes& b) { overwriteDouble(b, kLatStep, 0.0, true); }, GridDamage::badBounds},
        DamageCase{"LongitudeStepNotANumber", [](GridBytes& b) { overwriteDouble(b, kLonStep, kNaN, true); },
                   GridDamage::badBounds},
        DamageCase{"BeyondThePole", [](GridBytes& b) { overwriteDouble(b, kSouth, 89.5, true); }, GridDamage::badBounds},
        DamageCase{"ValueNotANumber",
                   [](GridBytes& b) {
                     for (std::size_t i = 0; i < 4; ++i) b[40 + 4 * 3 + i] = i == 0 ? 0x7F : i == 1 ? 0xC0 : 0;
                   },
                   GridDamage::nonFinite}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mx
