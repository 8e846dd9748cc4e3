// The area of each system, and the identifiers of automatically numbered points.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gauss_kruger_zones.hpp"
#include "point_entry.hpp"
#include "system_registry.hpp"

namespace mx {
namespace {

TEST(CheckArea, BoundsAreSinglePrecisionAndIncluded) {
  struct Case {
    SystemCode system;
    double y, x, h;
    bool inside;
  };
  const Case cases[] = {
      {5, 650000.0, 200000.0, 0.0, true},
      {5, 380000.0, -106800.0, 0.0, true},      // both minimums, bounds included
      {5, 379999.999, 200000.0, 0.0, false},
      {1, 0.0, 0.0, 0.0, true},                 // an empty record is inside SZT
      {5, 0.0, 0.0, 0.0, false},                // ... and outside EOV
      // 44.2 degrees is 0.0442 thousandths; 0.0442f is 0.044199999421834946, so 44.2 itself is inside
      {8, 44.2, 19.0, 0.0, true},
      {8, 44.1999993, 19.0, 0.0, false},
      {11, 44.0, 15.0, 0.0, true},
      {11, 50.0001, 15.0, 0.0, false},
      // geocentric: Z in metres as well
      {12, 1400000.0, 4100000.0, 4434600.0, true},
      {12, 1400000.0, 4100000.0, 4434599.999, false},
      {12, 1400000.0, 4100000.0, 4839200.001, false},
      {9, 4400000.0, 5200000.0, 0.0, true},     // Y with its false easting
      {9, 400000.0, 5200000.0, 0.0, false},
      // Gauss-Krüger: a box in zone 3 and one in zone 4, between them none
      {9, 3529000.0, 5100000.0, 0.0, true},
      {9, 3528999.999, 5100000.0, 0.0, false},
      {9, 4000000.0, 5100000.0, 0.0, true},
      {9, 4020000.0, 5100000.0, 0.0, false},
      {9, 4052400.0, 5100000.0, 0.0, true},
      {9, 4739800.0, 5489300.0, 0.0, true},
      {9, 4739800.0, 5513000.0, 0.0, false},    // zone 3 reaches further north than zone 4
      {9, 3900000.0, 5513000.0, 0.0, true},
      {12, 1150000.0, 4100000.0, 4600000.0, true},
      {12, 1149999.999, 4100000.0, 4600000.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkArea(c.system, c.y, c.x, c.h), c.inside) << c.system << ": " << c.y << ", " << c.x << ", " << c.h;
  }
  // the single-precision bound itself: 1000.1f lies below 1000.1
  EXPECT_FALSE(checkArea(5, 1000100.0, 200000.0, 0.0));
  EXPECT_TRUE(checkArea(5, static_cast<double>(1000.1f) * 1000.0, 200000.0, 0.0));
}

TEST(PointIdentifier, AutomaticNumbersRunOnPastThirtyTwoBits) {
  JobState job;
  job.namingMode = NamingMode::automatic;
  auto points = std::make_unique<PointSet>();
  points->count = 3;
  points->number[0] = 2147483646;
  const std::string ids[] = {"2147483646", "2147483647", "2147483648"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto id = pointIdentifier(job, *points, i);
    EXPECT_EQ(std::string(id.data(), id.size()), ids[i]);
  }
  points->number[0] = -5;
  const auto negative = pointIdentifier(job, *points, 2);
  EXPECT_EQ(std::string(negative.data(), negative.size()), "        -3");
  points->number[0] = -2147483647;
  const auto wide = pointIdentifier(job, *points, 0);
  EXPECT_EQ(std::string(wide.data(), wide.size()), "**********");  // eleven columns do not fit ten
}

TEST(ReduceGaussKruger, FalseEastingOffOrTheZoneMark) {
  JobState job;
  job.centralMeridian = 15;
  auto points = std::make_unique<PointSet>();
  points->count = 2;
  points->srcY[0] = 3612345.678;
  points->srcX[0] = 5200000.0;
  points->srcY[1] = 3499999.999;  // still zone 3
  points->srcX[1] = 5100000.0;
  reduceGaussKruger(job, *points);
  EXPECT_EQ(points->srcY[0], 3612345.678 - 3500000.0);
  EXPECT_EQ(points->srcX[0], 5200000.0);
  EXPECT_EQ(points->srcY[1], 3499999.999 - 3500000.0);
  for (std::int32_t meridian : {3, 9, 15, 21, 27}) {
    EXPECT_EQ(gaussKrugerZones::falseEastingOfMeridian(meridian), ((meridian + 3) / 6) * 1000000.0 + 500000.0);
  }
}

}  // namespace
}  // namespace mx
