// EOV to ETRS89 and back through the national grid and geoid against PROJ's
// cct running the same pipeline, over the whole country in the cells where
// both grids hold data at all four nodes.  The stored EOV constants leave
// about 1 mm against PROJ's oblique Mercator; the grid and the geoid alone
// agree to the micrometre.  Skipped where cct is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cct_pipeline.hpp"
#include "etrs89.hpp"
#include "national_grids.hpp"

namespace mx {
namespace {

using testing::cct;
using testing::eovToEtrs89Pipeline;
using testing::eovToHd72Pipeline;
using testing::kDegree;
using testing::kGridDir;
using testing::kMetresPerDegree;
using testing::nationalGrids;
using testing::Triple;

double groundDistance(double lat1, double lon1, double lat2, double lon2) {
  return std::hypot((lat1 - lat2) * kMetresPerDegree, (lon1 - lon2) * kMetresPerDegree * std::cos(lat1 * kDegree));
}

class GridOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::haveCct()) GTEST_SKIP() << "cct (Debian package proj-bin) is not installed";
    ASSERT_TRUE(nationalGrids().loaded());
  }
  CorrectionGrids grids() const { return nationalGrids().grids(); }

  // EOV points every 5 km over the country, off the round values, with
  // heights from 80 to 1000 m, where our conversion gives a position and a
  // height: the cells whose nodes all hold data in both grids.
  std::vector<Triple> wholeCellPoints() const {
    std::vector<Triple> points;
    int k = 0;
    for (double y = 420000.0; y <= 950000.0; y += 5000.0) {
      for (double x = 40000.0; x <= 370000.0; x += 5000.0) {
        const Triple p{y + 0.123, x + 0.456, 80.0 + 11.5 * (k++ % 80)};
        const GridConverted<GeographicPoint> etrs = eovToEtrs89(grids(), {p[0], p[1]}, p[2]);
        if (etrs.horizontal == GridRefusal::none && etrs.vertical == GridRefusal::none) points.push_back(p);
      }
    }
    return points;
  }
};

TEST_F(GridOracle, EovToEtrs89WithinTwoMillimetresAndOneInHeight) {
  const std::vector<Triple> eov = wholeCellPoints();
  ASSERT_GT(eov.size(), 3000u);
  const std::vector<Triple> proj = cct(eovToEtrs89Pipeline(kGridDir), eov);
  ASSERT_EQ(proj.size(), eov.size()) << "cct failed or refused a point";
  double worst = 0.0, worstHeight = 0.0;
  for (std::size_t i = 0; i < eov.size(); ++i) {
    const GridConverted<GeographicPoint> ours = eovToEtrs89(grids(), {eov[i][0], eov[i][1]}, eov[i][2]);
    const double d = groundDistance(ours.position.lat, ours.position.lon, proj[i][1], proj[i][0]);
    const double dh = std::abs(ours.height - proj[i][2]);
    EXPECT_LT(d, 0.002) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(dh, 0.001) << eov[i][0] << ", " << eov[i][1];
    worst = std::max(worst, d);
    worstHeight = std::max(worstHeight, dh);
  }
  std::printf("EOV -> ETRS89, %zu points: largest difference to cct %.2f mm horizontally, %.4f mm in height\n",
              eov.size(), worst * 1000.0, worstHeight * 1000.0);
}

TEST_F(GridOracle, Etrs89ToEovWithinTwoMillimetresAndOneInHeight) {
  const std::vector<Triple> eov = wholeCellPoints();
  const std::vector<Triple> etrs = cct(eovToEtrs89Pipeline(kGridDir), eov);
  ASSERT_EQ(etrs.size(), eov.size()) << "cct failed or refused a point";
  const std::vector<Triple> proj = cct(eovToEtrs89Pipeline(kGridDir), etrs, true);
  ASSERT_EQ(proj.size(), etrs.size()) << "cct -I failed or refused a point";
  double worst = 0.0, worstHeight = 0.0;
  for (std::size_t i = 0; i < etrs.size(); ++i) {
    const GridConverted<PlanePoint> ours = etrs89ToEov(grids(), {etrs[i][1], etrs[i][0]}, etrs[i][2]);
    ASSERT_EQ(ours.horizontal, GridRefusal::none) << etrs[i][1] << ", " << etrs[i][0];
    ASSERT_EQ(ours.vertical, GridRefusal::none) << etrs[i][1] << ", " << etrs[i][0];
    const double d = std::hypot(ours.position.y - proj[i][0], ours.position.x - proj[i][1]);
    const double dh = std::abs(ours.height - proj[i][2]);
    EXPECT_LT(d, 0.002) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(dh, 0.001) << eov[i][0] << ", " << eov[i][1];
    worst = std::max(worst, d);
    worstHeight = std::max(worstHeight, dh);
  }
  std::printf("ETRS89 -> EOV, %zu points: largest difference to cct -I %.2f mm horizontally, %.4f mm in height\n",
              etrs.size(), worst * 1000.0, worstHeight * 1000.0);
}

// The grid and the geoid alone: from PROJ's own HD72 points, our shift and
// geoid height against the whole pipeline, to a hundredth of a millimetre.
TEST_F(GridOracle, GridAndGeoidAloneAgreeToTheMicrometre) {
  const std::vector<Triple> eov = wholeCellPoints();
  const std::vector<Triple> hd72 = cct(eovToHd72Pipeline(), eov);
  const std::vector<Triple> proj = cct(eovToEtrs89Pipeline(kGridDir), eov);
  ASSERT_EQ(hd72.size(), eov.size());
  ASSERT_EQ(proj.size(), eov.size());
  double worst = 0.0, worstHeight = 0.0;
  std::size_t compared = 0;
  for (std::size_t i = 0; i < eov.size(); ++i) {
    const GridLookup<GeographicPoint> etrs = grids().horizontal.forward({hd72[i][1], hd72[i][0]});
    // PROJ's HD72 point lies a millimetre from ours: skip the rare one that
    // this puts in a cell with a node without data.
    if (!etrs.ok()) continue;
    const GridLookup<double> geoid = grids().geoid.valueAt(etrs.value);
    if (!geoid.ok()) continue;
    ++compared;
    const double d = groundDistance(etrs.value.lat, etrs.value.lon, proj[i][1], proj[i][0]);
    const double dh = std::abs(eov[i][2] + geoid.value - proj[i][2]);
    EXPECT_LT(d, 1e-5) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(dh, 1e-5) << eov[i][0] << ", " << eov[i][1];
    worst = std::max(worst, d);
    worstHeight = std::max(worstHeight, dh);
  }
  EXPECT_GT(compared, eov.size() - 10);
  std::printf("grid and geoid alone, %zu points: largest difference to cct %.4f mm horizontally, %.4f mm in height\n",
              compared, worst * 1000.0, worstHeight * 1000.0);
}

// The published check point from PROJ's HD72 point: the grid and geoid
// reproduce it to the nine decimals it is given with.
TEST_F(GridOracle, PublishedCheckPointFromProjsHd72Point) {
  const std::vector<Triple> hd72 = cct(eovToHd72Pipeline(), {{650000.0, 240000.0, 150.0}});
  ASSERT_EQ(hd72.size(), 1u);
  const GridLookup<GeographicPoint> etrs = grids().horizontal.forward({hd72[0][1], hd72[0][0]});
  ASSERT_TRUE(etrs.ok());
  const GridLookup<double> geoid = grids().geoid.valueAt(etrs.value);
  ASSERT_TRUE(geoid.ok());
  EXPECT_NEAR(etrs.value.lon, 19.047447408, 1e-9);
  EXPECT_NEAR(etrs.value.lat, 47.503933139, 1e-9);
  EXPECT_NEAR(150.0 + geoid.value, 193.688921426, 1e-6);
}

// A cell with a zero node inside the country's frame: PROJ shifts through
// the zeros, we refuse.
TEST_F(GridOracle, CellWithAZeroNodeProjShiftsWeRefuse) {
  const std::vector<Triple> proj = cct(eovToEtrs89Pipeline(kGridDir), {{924090.4, 268577.2, 100.0}});
  EXPECT_EQ(proj.size(), 1u) << "PROJ gives a position there";
  EXPECT_EQ(eovToEtrs89(grids(), {924090.4, 268577.2}, 100.0).horizontal, GridRefusal::noDataCell);
}

}  // namespace
}  // namespace mx
