// Accuracy against PROJ as an independent implementation of the same
// projections: the oblique Mercator of the EOV parameters on the IUGG-67
// (GRS 67) ellipsoid, the transverse Mercator on the Krasovsky ellipsoid,
// and the geocentric conversion on WGS-84.  Skipped where cs2cs is absent.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "route_tree.hpp"
#include "proj_oracle.hpp"
#include "step_table.hpp"
#include "test_points.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;
using testing::pointsOf;

using testing::Triple;
using testing::cs2cs;
using testing::haveCs2cs;
using testing::kDegree;
using testing::kEovGrs67;
using testing::kGeocentricWgs84;
using testing::kLatLonGrs67;
using testing::kLatLonKrasovsky;
using testing::kLatLonWgs84;
using testing::kMetresPerDegree;
using testing::transverseMercator;

// Takes the points through the program's own route from one system to the other and returns the
// set, whose workY, workX and workH then hold the results in the order of the entered points. The
// tests rely on that order to compare point i with PROJ's point i. For angles, workY is the
// latitude and workX the longitude.
std::unique_ptr<PointSet> runJob(SystemCode from, SystemCode to, const std::vector<Entered>& entered,
                                 std::int32_t centralMeridian = 21) {
  auto points = pointsOf(entered);
  const Route route = buildRoute(from, to);
  StepJob job{centralMeridian};
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot stand
  // in a function that returns one.
  EXPECT_TRUE(coefficientNeeds(route).empty()) << "the oracle's routes need no coefficient file";
  static_cast<void>(runRoute(route, *points, job));
  return points;
}

// Metres between two positions in degrees, on a flat approximation that suits the tiny differences
// measured here. The longitude difference is shrunk by the cosine of the first latitude: at 60
// degrees a degree of longitude counts half as much as one of latitude.
double groundDistance(double lat1, double lon1, double lat2, double lon2) {
  return std::hypot((lat1 - lat2) * kMetresPerDegree, (lon1 - lon2) * kMetresPerDegree * std::cos(lat1 * kDegree));
}

// 14 values of Y by 12 of X, 168 points, both ends included since the steps are whole numbers and
// add up exactly. The odd fractions keep the coordinates off round values.
std::vector<Entered> eovGrid() {
  std::vector<Entered> grid;
  for (double y = 420000.0; y <= 940000.0; y += 40000.0) {
    for (double x = 40000.0; x <= 370000.0; x += 30000.0) grid.push_back({y + 0.123, x + 0.456});
  }
  return grid;
}

class ProjOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests need no check of their
    // own.
    if (!haveCs2cs()) GTEST_SKIP() << "cs2cs (Debian package proj-bin) is not installed";
  }
};

TEST_F(ProjOracle, IugToEovWithinTwoMillimetres) {
  const std::vector<Entered> grid = hungaryGrid();
  std::vector<Triple> in;
  // Entered angles hold latitude in y and longitude in x, while PROJ wants longitude first, hence
  // the swap.
  for (const Entered& p : grid) in.push_back({p.x, p.y, 0.0});
  const std::vector<Triple> proj = cs2cs(kLatLonGrs67, kEovGrs67, in);
  // Fatal, since the loop below indexes proj for each grid point.
  ASSERT_FALSE(proj.empty()) << "cs2cs failed";
  const auto points = runJob(8, 5, grid);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    EXPECT_LT(std::hypot(points->workY[i] - proj[i][0], points->workX[i] - proj[i][1]), 0.002)
        << grid[i].y << ", " << grid[i].x;
  }
}

TEST_F(ProjOracle, EovToIugWithinTwoMillimetres) {
  const std::vector<Entered> grid = eovGrid();
  std::vector<Triple> in;
  // No swap here: plane points hold the easting in y and the northing in x, which is already
  // PROJ's order.
  for (const Entered& p : grid) in.push_back({p.y, p.x, 0.0});
  const std::vector<Triple> proj = cs2cs(kEovGrs67, kLatLonGrs67, in);
  ASSERT_FALSE(proj.empty()) << "cs2cs failed";
  const auto points = runJob(5, 8, grid);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // PROJ returns longitude, then latitude, so element 1 is paired with workY.
    EXPECT_LT(groundDistance(points->workY[i], points->workX[i], proj[i][1], proj[i][0]), 0.002)
        << grid[i].y << ", " << grid[i].x;
  }
}

// Both zones that cover the country: 15° (zone 3) and 21° (zone 4).
TEST_F(ProjOracle, KraToGakWithinATenthOfAMillimetre) {
  const std::vector<Entered> grid = hungaryGrid();
  std::vector<Triple> in;
  for (const Entered& p : grid) in.push_back({p.x, p.y, 0.0});
  for (int centralMeridian : {15, 21}) {
    SCOPED_TRACE(centralMeridian);
    const std::vector<Triple> proj = cs2cs(kLatLonKrasovsky, transverseMercator(centralMeridian), in);
    ASSERT_FALSE(proj.empty()) << "cs2cs failed";
    const auto points = runJob(10, 9, grid, centralMeridian);
    // Both eastings count from the central meridian; no false easting enters the comparison.
    for (std::size_t i = 0; i < grid.size(); ++i) {
      EXPECT_LT(std::hypot(points->workY[i] - proj[i][0], points->workX[i] - proj[i][1]), 0.0001)
          << grid[i].y << ", " << grid[i].x;
    }
  }
}

TEST_F(ProjOracle, GakToKraWithinATenthOfAMillimetre) {
  for (int centralMeridian : {15, 21}) {
    SCOPED_TRACE(centralMeridian);
    std::vector<Entered> grid;
    // Eastings run 250 km to either side of the central meridian, so negative values are covered
    // too. With 11 northings this makes 121 points for each meridian.
    for (double y = -250000.0; y <= 250000.0; y += 50000.0) {
      for (double x = 5050000.0; x <= 5400000.0; x += 35000.0) grid.push_back({y + 0.5, x + 0.25});
    }
    std::vector<Triple> in;
    for (const Entered& p : grid) in.push_back({p.y, p.x, 0.0});
    const std::vector<Triple> proj = cs2cs(transverseMercator(centralMeridian), kLatLonKrasovsky, in);
    ASSERT_FALSE(proj.empty()) << "cs2cs failed";
    const auto points = runJob(9, 10, grid, centralMeridian);
    for (std::size_t i = 0; i < grid.size(); ++i) {
      EXPECT_LT(groundDistance(points->workY[i], points->workX[i], proj[i][1], proj[i][0]), 0.0001)
          << grid[i].y << ", " << grid[i].x;
    }
  }
}

TEST_F(ProjOracle, WgsToXyzWithinAMillimetre) {
  std::vector<Entered> grid = hungaryGrid(0.0);
  // Heights climb from -50 m in steps of 37 m to 1763 m, then start again after 50 points.
  for (std::size_t i = 0; i < grid.size(); ++i) grid[i].h = -50.0 + 37.0 * static_cast<double>(i % 50);
  std::vector<Triple> in;
  for (const Entered& p : grid) in.push_back({p.x, p.y, p.h});
  const std::vector<Triple> proj = cs2cs(kLatLonWgs84, kGeocentricWgs84, in);
  ASSERT_FALSE(proj.empty()) << "cs2cs failed";
  const auto points = runJob(11, 12, grid);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // Geocentric results pair X with X and Y with Y, unlike the plane tests, where workY meets
    // PROJ's first value. Z is in workH.
    const double dx = points->workX[i] - proj[i][0];
    const double dy = points->workY[i] - proj[i][1];
    const double dz = points->workH[i] - proj[i][2];
    EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.001) << grid[i].y << ", " << grid[i].x;
  }
}

TEST_F(ProjOracle, XyzToWgsWithinAMillimetre) {
  // Geocentric points of the country, from PROJ itself.
  std::vector<Entered> angles = hungaryGrid(0.0);
  std::vector<Triple> in;
  // Heights cycle from 0 to 1180 m. These points are also the expected result, so PROJ is run only
  // once, in the forward direction.
  for (std::size_t i = 0; i < angles.size(); ++i) in.push_back({angles[i].x, angles[i].y, 20.0 * (i % 60)});
  const std::vector<Triple> xyz = cs2cs(kLatLonWgs84, kGeocentricWgs84, in);
  ASSERT_FALSE(xyz.empty()) << "cs2cs failed";
  std::vector<Entered> grid;
  for (const Triple& t : xyz) grid.push_back({t[1], t[0], t[2]});  // Y, X, Z as entered
  const auto points = runJob(12, 11, grid);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    EXPECT_LT(groundDistance(points->workY[i], points->workX[i], in[i][1], in[i][0]), 0.001) << i;
    EXPECT_NEAR(points->workH[i], in[i][2], 0.001) << i;
  }
}

}  // namespace
}  // namespace mx
