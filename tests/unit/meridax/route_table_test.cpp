// Routes and the step loop.  The stages below are what the working
// coordinates hold between steps, and each step is described by the stage
// it takes and the stage it leaves, independently of the route rows.
#include "route_tree.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "coefficient_file.hpp"
#include "coefficient_loading.hpp"
#include "scratch_directory.hpp"
#include "step_table.hpp"
#include "test_points.hpp"
#include "coefficient_screen.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

enum Stage {
  szt, her, hkr, hdr, eov, kst, bes, iug, gakJob, kra, wgs, xyz,
  gak21,         // Gauss-Krüger at 21°, the side of EOV_GAK.POL
  besselSphere,  // Bessel Gauss sphere
  iuggSphere,    // IUGG-67 Gauss sphere reached from IUG
  wgsSphere,     // the same sphere reached from WGS-84 angles
  wgsPlane,      // the WGS plane values, the side of EOV_WGS.POL
  etrs89,        // ETRS89 latitude, longitude and ellipsoidal height
};

constexpr const char* kSystemNames[] = {"", "SZT", "HER", "HKR", "HDR", "EOV", "KST",
                                        "BES", "IUG", "GAK", "KRA", "WGS", "XYZ", "ETRS89"};

// System code 1..13 to the stage its entered and listed coordinates are in.
constexpr Stage kSystemStage[] = {szt, szt, her, hkr, hdr, eov, kst, bes, iug, gakJob, kra, wgs, xyz, etrs89};

// Step codes as plain numbers, so that the stages do not lean on the
// names the route rows use.
struct Transition {
  int step;
  Stage from;
  Stage to;
};

constexpr Transition kTransitions[] = {
    {20, eov, szt},           {21, szt, eov},
    {22, her, szt},           {23, szt, her},
    {24, hkr, szt},           {25, szt, hkr},
    {26, hdr, szt},           {27, szt, hdr},
    {28, besselSphere, szt},  {29, szt, besselSphere},
    {30, bes, besselSphere},  {31, besselSphere, bes},
    {32, iug, iuggSphere},    {32, wgs, wgsSphere},
    {33, iuggSphere, iug},    {33, wgsSphere, wgs},
    {34, iuggSphere, eov},    {34, wgsSphere, wgsPlane},
    {35, eov, iuggSphere},    {35, wgsPlane, wgsSphere},
    {36, kst, szt},           {37, szt, kst},
    {38, gak21, eov},         {39, eov, gak21},
    {40, kra, gakJob},        {41, gakJob, kra},
    {42, wgsPlane, eov},      {43, eov, wgsPlane},
    {44, xyz, wgs},           {45, wgs, xyz},
    {46, kra, gak21},         {47, gak21, kra},
    {48, etrs89, eov},        {49, eov, etrs89},
};

constexpr int kPolynomialSteps[] = {20, 21, 38, 39, 42, 43};

bool containsPolynomialStep(const Route& route) {
  for (StepCode step : route) {
    for (int polynomial : kPolynomialSteps) {
      if (step == polynomial) return true;
    }
  }
  return false;
}

std::string describe(const Route& route) {
  std::string text;
  for (StepCode step : route) text += std::to_string(step) + " ";
  return text;
}

Route routeOf(std::initializer_list<int> steps) {
  Route route{};
  std::size_t j = 0;
  for (int step : steps) route[j++] = StepCode{step};
  return route;
}

// ETRS89 and XYZ are one frame: the geocentric step between them alone
// (NamedRoutes), outside the stages of the tree.
bool isOneFrame(SystemCode a, SystemCode b) { return (a == 12 && b == 13) || (a == 13 && b == 12); }

TEST(RouteTable, EveryOrderedPairLeadsStageByStageToItsTarget) {
  for (SystemCode from = 1; from <= systemCount; ++from) {
    for (SystemCode to = 1; to <= systemCount; ++to) {
      if (from == to || isOneFrame(from, to)) continue;
      const Route route = buildRoute(from, to);
      SCOPED_TRACE(std::string(kSystemNames[from]) + " -> " + kSystemNames[to] + ": " + describe(route));
      Stage stage = kSystemStage[from];
      std::size_t length = 0;
      while (length < route.size() && route[length] != endOfRoute) {
        const Transition* taken = nullptr;
        for (const Transition& t : kTransitions) {
          if (t.step == route[length] && t.from == stage) taken = &t;
        }
        ASSERT_NE(taken, nullptr) << "step " << route[length] << " does not take what step " << length
                                  << " left";
        stage = taken->to;
        ++length;
      }
      EXPECT_GE(length, 1u);
      EXPECT_EQ(stage, kSystemStage[to]) << "the route ends in another system";
      for (std::size_t j = length; j < route.size(); ++j) EXPECT_EQ(route[j], endOfRoute) << "after the end";
    }
  }
}

TEST(RouteTable, NamedRoutes) {
  const struct {
    SystemCode from;
    SystemCode to;
    Route route;
  } cases[] = {
      {1, 5, routeOf({21})},                                // SZT -> EOV: row 7 reversed
      {13, 12, routeOf({45})},                              // ETRS89 -> XYZ: one frame
      {12, 13, routeOf({44})},
      {5, 1, routeOf({20})},
      {8, 7, routeOf({32, 34, 20, 29, 31})},                // IUG -> BES
      {7, 8, routeOf({30, 28, 21, 35, 33})},                // BES -> IUG
      {12, 7, routeOf({44, 32, 34, 42, 20, 29, 31})},       // XYZ -> BES, all seven
      {7, 12, routeOf({30, 28, 21, 43, 35, 33, 45})},
      {12, 9, routeOf({44, 32, 34, 42, 39, 47, 40})},       // XYZ -> GAK, all seven
      {9, 11, routeOf({41, 46, 38, 43, 35, 33})},           // GAK -> WGS
      {11, 9, routeOf({32, 34, 42, 39, 47, 40})},
      {10, 9, routeOf({40})},
      {9, 10, routeOf({41})},
      {11, 5, routeOf({32, 34, 42})},
      {12, 11, routeOf({44})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buildRoute(c.from, c.to), c.route) << kSystemNames[c.from] << " -> " << kSystemNames[c.to];
  }
}

TEST(RouteTable, InverseStepsPairEvenWithNextOdd) {
  EXPECT_EQ(inverseStep(StepCode{20}), 21);
  EXPECT_EQ(inverseStep(StepCode{21}), 20);
  EXPECT_EQ(inverseStep(StepCode{46}), 47);
  EXPECT_EQ(inverseStep(StepCode{47}), 46);
}

// A job with no points still runs every step of its route.
TEST(StepRunner, PolynomialUsedExactlyWhenTheRouteHoldsAPolynomialStep) {
  PointSet points;
  const StepJob job{15};
  for (SystemCode from = 1; from <= systemCount; ++from) {
    for (SystemCode to = 1; to <= systemCount; ++to) {
      if (from == to) continue;
      const Route route = buildRoute(from, to);
      EXPECT_EQ(runRoute(route, points, job), containsPolynomialStep(route))
          << kSystemNames[from] << " -> " << kSystemNames[to];
    }
  }
  const std::pair<SystemCode, SystemCode> without[] = {{10, 9}, {9, 10}, {8, 5}, {7, 1}, {5, 8}};
  for (const auto& [from, to] : without) EXPECT_FALSE(runRoute(buildRoute(from, to), points, job));
  const std::pair<SystemCode, SystemCode> with[] = {{8, 1}, {5, 10}, {10, 5}, {5, 9}, {9, 5}, {11, 5}};
  for (const auto& [from, to] : with) EXPECT_TRUE(runRoute(buildRoute(from, to), points, job));
}

// The records are loaded for the route, whatever the number of points:
// IUG -> SZT needs record 1 of EOV_SZT.POL, and without the file the job
// cannot run.
TEST(StepRunner, ZeroPointJobStillNeedsItsCoefficientFile) {
  testing::ScratchDirectory scratch("route-empty");
  const Route route = buildRoute(8, 1);
  const std::vector<CoefficientNeed> needs = coefficientNeeds(route);
  ASSERT_EQ(needs.size(), 1u);
  EXPECT_EQ(needs[0].link, PolynomialLink::eovSzt);
  EXPECT_EQ(needs[0].record, LinkRecord::fromEov);
  StepJob job;
  const std::optional<Fault> fault = runFaultOf(loadCoefficients(route, job));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, FaultKind::missingCoefficientFile);
  EXPECT_EQ(fault->where, "EOV_SZT.POL");
  EXPECT_FALSE(loadCoefficients(buildRoute(8, 5), job)) << "IUG -> EOV reads no file";
}

// The KST exchange is its own inverse: running it twice shows that every
// step ran, once shows that the run stopped at the first 0.
TEST(StepRunner, StartsFromTheEnteredCoordinatesAndStopsAtTheFirstZero) {
  auto points = testing::pointsOf({{1000.0, 2000.0, 3.0}, {-5.5, 7.25, 4.0}});
  points->workY[0] = points->workX[0] = 99.0;  // left over from an earlier job
  const StepJob job;

  EXPECT_FALSE(runRoute(routeOf({36, 37}), *points, job));
  EXPECT_EQ(points->workY[0], 1000.0);
  EXPECT_EQ(points->workX[0], 2000.0);

  EXPECT_FALSE(runRoute(routeOf({36, 0, 37}), *points, job));
  EXPECT_EQ(points->workY[1], 500005.5);
  EXPECT_EQ(points->workX[1], 500000.0 - 7.25);
  EXPECT_EQ(points->workH[1], 4.0);
  // The entered coordinates stay for the listing.
  EXPECT_EQ(points->srcY[1], -5.5);
  EXPECT_EQ(points->srcX[1], 7.25);
}

}  // namespace
}  // namespace mx
