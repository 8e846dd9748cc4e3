// Gauss-Krüger on the Krasovsky ellipsoid: the shared operations and the
// steps that apply them at the job's central meridian or in the 21° zone.
#include "gauss_kruger.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "step_table.hpp"
#include "test_points.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::Entered;
using testing::hungaryGrid;
using testing::pointsOf;

// Meridian arc from the equator to 47° on the Krasovsky ellipsoid
// (a = 6378245 m, 1/f = 298.3), by numerical integration.
constexpr double kMeridianArc47 = 5207338.734219;

TEST(GaussKruger, EastingIsSignedFromTheCentralMeridian) {
  const PlanePoint in21 = gaussKrugerForward(47.5, 19.05, 21);
  const PlanePoint in15 = gaussKrugerForward(47.5, 19.05, 15);
  EXPECT_LT(in21.y, 0.0);
  EXPECT_GT(in15.y, 0.0);
  EXPECT_GT(in15.x, in21.x);  // farther from the central meridian
}

TEST(GaussKruger, CentralMeridianMapsOntoTheMeridianArc) {
  const PlanePoint onMeridian = gaussKrugerForward(47.0, 21.0, 21);
  EXPECT_EQ(onMeridian.y, 0.0);
  EXPECT_NEAR(onMeridian.x, kMeridianArc47, 0.0001);
  const PlanePoint atEquator = gaussKrugerForward(0.0, 21.0, 21);
  EXPECT_NEAR(atEquator.y, 0.0, 1e-9);
  EXPECT_NEAR(atEquator.x, 0.0, 1e-9);
}

TEST(GaussKruger, ForwardThenInverseWithin4e10Degrees) {
  for (std::int32_t centralMeridian : {15, 21}) {
    for (const Entered& p : hungaryGrid()) {
      const PlanePoint plane = gaussKrugerForward(p.y, p.x, centralMeridian);
      const GeographicPoint back = gaussKrugerInverse(plane.y, plane.x, centralMeridian);
      ASSERT_NEAR(back.lat, p.y, 4e-10) << centralMeridian << ": " << p.y << ", " << p.x;
      ASSERT_NEAR(back.lon, p.x, 4e-10) << centralMeridian << ": " << p.y << ", " << p.x;
    }
  }
}

// 40 and 41 follow the job's central meridian; 46 and 47 stay in the 21°
// zone whatever the job holds.
TEST(GaussKrugerSteps, CentralMeridianOfTheJobOrTheFixedZone) {
  const std::vector<Entered> kra = {{47.5, 19.05}, {46.2, 16.4}, {48.4, 22.8}};
  auto at15 = pointsOf(kra);
  runStep(steps::krasovskyToGaussKruger, *at15, StepJob{15});
  auto zone21WithJob15 = pointsOf(kra);
  runStep(steps::krasovskyToZone21, *zone21WithJob15, StepJob{15});
  auto zone21WithJob27 = pointsOf(kra);
  runStep(steps::krasovskyToZone21, *zone21WithJob27, StepJob{27});
  for (std::size_t i = 0; i < kra.size(); ++i) {
    const PlanePoint expected15 = gaussKrugerForward(kra[i].y, kra[i].x, 15);
    const PlanePoint expected21 = gaussKrugerForward(kra[i].y, kra[i].x, 21);
    EXPECT_EQ(at15->workY[i], expected15.y);
    EXPECT_EQ(at15->workX[i], expected15.x);
    EXPECT_EQ(zone21WithJob15->workY[i], expected21.y);
    EXPECT_EQ(zone21WithJob15->workX[i], expected21.x);
    EXPECT_EQ(zone21WithJob27->workY[i], expected21.y);
  }

  runStep(steps::gaussKrugerToKrasovsky, *at15, StepJob{15});
  runStep(steps::zone21ToKrasovsky, *zone21WithJob27, StepJob{27});
  for (std::size_t i = 0; i < kra.size(); ++i) {
    EXPECT_NEAR(at15->workY[i], kra[i].y, 4e-10);
    EXPECT_NEAR(at15->workX[i], kra[i].x, 4e-10);
    EXPECT_NEAR(zone21WithJob27->workY[i], kra[i].y, 4e-10);
    EXPECT_NEAR(zone21WithJob27->workX[i], kra[i].x, 4e-10);
  }
}

}  // namespace
}  // namespace mx
