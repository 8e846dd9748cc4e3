// EOV and EOMA heights to ETRS89 and back through the shipped national
// grid and geoid: the published check point both ways, a cell with a node
// without data, heights without geoid coverage, points outside.
#include "etrs89.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "national_grids.hpp"

namespace mx {
namespace {

using testing::nationalGrids;

constexpr double kDegree = 3.141592653589793 / 180.0;
constexpr double kMetresPerDegree = 6378000.0 * kDegree;

class Etrs89 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(nationalGrids().loaded()) << "the grids of " << testing::kGridDir;
  }
  CorrectionGrids grids() const { return nationalGrids().grids(); }
};

// The publisher's check point, given to nine decimals of a degree and of a
// metre.  Its HD72 point was found with an oblique Mercator computed afresh
// from the ellipsoid; the stored EOV constants put ours 0.65 mm south of
// it (5.8e-9° in latitude), so the check allows 1e-8° (1.1 mm).  The grid
// and geoid alone reproduce it to 1e-9° from that HD72 point (the oracle
// tests).
TEST_F(Etrs89, PublishedCheckPointForward) {
  const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), {650000.0, 240000.0}, 150.0);
  ASSERT_EQ(etrs.horizontal, GridRefusal::none);
  ASSERT_EQ(etrs.vertical, GridRefusal::none);
  EXPECT_NEAR(etrs.position.lon, 19.047447408, 1e-9);
  EXPECT_NEAR(etrs.position.lat, 47.503933139, 1e-8);
  EXPECT_NEAR(etrs.height, 193.688921426, 0.001);
}

// Back: 1.03 mm north in X, the stored EOV constants' share as above.
TEST_F(Etrs89, PublishedCheckPointBack) {
  const GridConverted<PlanePoint> eov = etrs89ToEov(grids(), {47.503933139, 19.047447408}, 193.688921426);
  ASSERT_EQ(eov.horizontal, GridRefusal::none);
  ASSERT_EQ(eov.vertical, GridRefusal::none);
  EXPECT_NEAR(eov.position.y, 650000.0, 0.001);
  EXPECT_NEAR(eov.position.x, 240000.0, 0.0015);
  EXPECT_NEAR(eov.height, 150.0, 0.001);
}

// Near the eastern border, inside the geoid's coverage, in a cell of the
// correction grid with a node without data: refused, position and height.
TEST_F(Etrs89, CellWithANodeWithoutDataIsRefused) {
  const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), {924090.4, 268577.2}, 100.0);
  EXPECT_EQ(etrs.horizontal, GridRefusal::noDataCell);
  EXPECT_EQ(etrs.vertical, GridRefusal::noDataCell);
  EXPECT_TRUE(std::isnan(etrs.position.lat) && std::isnan(etrs.position.lon) && std::isnan(etrs.height));
}

// South-west of the country, in a whole cell of the correction grid whose
// geoid cell has nodes without data: the position is kept, the height refused.
TEST_F(Etrs89, HeightWithoutGeoidCoverageIsRefusedAlone) {
  const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), {426000.0, 156000.0}, 100.0);
  ASSERT_EQ(etrs.horizontal, GridRefusal::none);
  EXPECT_EQ(etrs.vertical, GridRefusal::noDataCell);
  EXPECT_TRUE(std::isnan(etrs.height));
  const GridConverted<PlanePoint> eov = etrs89ToEov(grids(), etrs.position, 150.0);
  ASSERT_EQ(eov.horizontal, GridRefusal::none);
  EXPECT_EQ(eov.vertical, GridRefusal::noDataCell);
  EXPECT_LT(std::hypot(eov.position.y - 426000.0, eov.position.x - 156000.0), 0.0005);
}

TEST_F(Etrs89, OutsideTheGridIsRefused) {
  for (const PlanePoint eov : {PlanePoint{100000.0, 100000.0}, PlanePoint{950000.0, 370000.0}}) {
    const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), eov, 0.0);
    EXPECT_EQ(etrs.horizontal, GridRefusal::outsideGrid) << eov.y << ", " << eov.x;
  }
  const GridConverted<PlanePoint> eov = etrs89ToEov(grids(), {45.0, 19.0}, 0.0);
  EXPECT_EQ(eov.horizontal, GridRefusal::outsideGrid);
  EXPECT_TRUE(std::isnan(eov.position.y) && std::isnan(eov.height));
}

// Round trips over the country, every 10 km.  The grid and the geoid give
// back what they took to a tenth of a micrometre; the whole round trip
// carries only what the EOV formulas' own pair leaves (under 0.5 mm, from
// the stored cos φ0 and sin φ0), to the same tenth of a micrometre.
TEST_F(Etrs89, RoundTripAddsNothingToTheEovFormulas) {
  int converted = 0;
  for (double y = 430000.0; y <= 940000.0; y += 10000.0) {
    for (double x = 40000.0; x <= 370000.0; x += 10000.0) {
      const PlanePoint start{y + 0.123, x + 0.456};
      const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), start, 123.456);
      if (etrs.horizontal != GridRefusal::none || etrs.vertical != GridRefusal::none) continue;
      const GridConverted<PlanePoint> back = etrs89ToEov(grids(), etrs.position, etrs.height);
      ASSERT_EQ(back.horizontal, GridRefusal::none) << y << ", " << x;
      ASSERT_EQ(back.vertical, GridRefusal::none) << y << ", " << x;
      const GeographicPoint hd72 = eovToHd72(start);
      const GridLookup<GeographicPoint> hd72Back = grids().horizontal.inverse(etrs.position);
      const double north = (hd72Back.value.lat - hd72.lat) * kMetresPerDegree;
      const double east = (hd72Back.value.lon - hd72.lon) * kMetresPerDegree * std::cos(hd72.lat * kDegree);
      EXPECT_LT(std::hypot(north, east), 1e-7) << "grid: " << y << ", " << x;
      const PlanePoint eovPair = hd72ToEov(hd72);
      EXPECT_LT(std::hypot(back.position.y - eovPair.y, back.position.x - eovPair.x), 1e-7) << y << ", " << x;
      EXPECT_LT(std::hypot(back.position.y - start.y, back.position.x - start.x), 0.0005) << y << ", " << x;
      EXPECT_LT(std::abs(back.height - 123.456), 1e-7) << y << ", " << x;
      ++converted;
    }
  }
  EXPECT_GT(converted, 1000);
}

}  // namespace
}  // namespace mx
