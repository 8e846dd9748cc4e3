// The convex hull of common points and the distance of a place outside it.
#include "convex_hull.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mx {
namespace {

TEST(ConvexHull, SquareWithInnerAndEdgePointsKeepsItsCornersCounterClockwise) {
  const std::vector<PlanePoint> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}, {2, 7}};
  const std::vector<PlanePoint> hull = convexHull(points);
  ASSERT_EQ(hull.size(), 4u);
  // Y to the right, X up: from the lowest Y (then X) round to the left.
  const std::vector<PlanePoint> expected{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(hull[i].y, expected[i].y) << i;
    EXPECT_EQ(hull[i].x, expected[i].x) << i;
  }
}

TEST(ConvexHull, DistanceOutsideIsToTheNearestEdgeOrCorner) {
  const std::vector<PlanePoint> hull = convexHull(std::vector<PlanePoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(distanceOutsideHull(hull, {5, 5}), 0.0);
  EXPECT_EQ(distanceOutsideHull(hull, {10, 5}), 0.0);
  EXPECT_DOUBLE_EQ(distanceOutsideHull(hull, {15, 5}), 5.0);
  EXPECT_DOUBLE_EQ(distanceOutsideHull(hull, {13, 14}), 5.0);
  EXPECT_DOUBLE_EQ(distanceOutsideHull(hull, {5, -2}), 2.0);
}

TEST(ConvexHull, OnePlaceOrOneLineGivesAPointOrASegment) {
  EXPECT_EQ(convexHull(std::vector<PlanePoint>{{3, 4}, {3, 4}}).size(), 1u);
  const std::vector<PlanePoint> line = convexHull(std::vector<PlanePoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  ASSERT_EQ(line.size(), 2u);
  EXPECT_DOUBLE_EQ(distanceOutsideHull(line, {0, 2}), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(distanceOutsideHull(line, {4, 3}), 1.0);
}

}  // namespace
}  // namespace mx
