// The polynomial steps and the loading of their records.  A step is a plain
// function of the points and the records in its job; the records come from
// the coefficient files before the route runs, one per polynomial step in
// route order.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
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

using testing::pointsOf;
using testing::runStep;

PolyCoefficients constant(double a1, double b1) {
  PolyCoefficients p;
  p.nc = 1;
  p.a[0] = a1;
  p.b[0] = b1;
  return p;
}

void writeFile(const char* name, const std::vector<PolyCoefficients>& records) {
  auto writer = CoefficientWriter::open(name, OpenMode::createNew);
  ASSERT_TRUE(writer);
  for (const auto& record : records) ASSERT_TRUE(writer->write(record));
  ASSERT_TRUE(writer->close());
}

Route routeOf(StepCode step) { return Route{step}; }

// Each step evaluates its own record: record 1 from EOV, record 2 onto EOV.
// Constant polynomials tell which one was used.
TEST(PolynomialSteps, EachStepUsesItsLinkAndRecord) {
  using namespace steps;
  StepJob job;
  using enum PolynomialLink;
  using enum LinkRecord;
  job.polynomial(eovSzt, fromEov) = constant(11.0, -12.0);
  job.polynomial(eovSzt, ontoEov) = constant(21.0, -22.0);
  job.polynomial(eovGak, fromEov) = constant(13.0, -14.0);
  job.polynomial(eovGak, ontoEov) = constant(23.0, -24.0);
  job.polynomial(eovWgs, fromEov) = constant(15.0, -16.0);
  job.polynomial(eovWgs, ontoEov) = constant(25.0, -26.0);
  const struct {
    StepCode step;
    double y;
    double x;
  } cases[] = {
      {eovToSzt, 12.0, 11.0},         {sztToEov, 22.0, 21.0},      {eovToGaussKruger, 14.0, 13.0},
      {gaussKrugerToEov, 24.0, 23.0}, {eovToWgsPlane, 16.0, 15.0}, {wgsPlaneToEov, 26.0, 25.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    EXPECT_TRUE(isPolynomialStep(c.step));
    auto points = pointsOf({{650000.0, 200000.0, 7.0}, {-3.0, 4.0, 8.0}});
    runStep(c.step, *points, job);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(points->workY[i], c.y);
      EXPECT_EQ(points->workX[i], c.x);
    }
    EXPECT_EQ(points->workH[0], 7.0) << "the third coordinate was touched";
  }
}

class CoefficientLoading : public testing::ScratchTest {};

TEST_F(CoefficientLoading, EachPolynomialStepOfTheRouteGetsItsRecord) {
  writeFile("EOV_SZT.POL", {constant(11.0, -12.0), constant(21.0, -22.0)});
  writeFile("EOV_WGS.POL", {constant(15.0, -16.0), constant(25.0, -26.0)});
  // WGS -> HER: 32, 34, 42 (EOV_WGS.POL record 2), 20 (EOV_SZT.POL record 1), 23.
  const Route route = buildRoute(11, 2);
  StepJob job;
  ASSERT_FALSE(loadCoefficients(route, job));
  EXPECT_EQ(job.polynomial(PolynomialLink::eovWgs, LinkRecord::ontoEov).a[0], 25.0);
  EXPECT_EQ(job.polynomial(PolynomialLink::eovSzt, LinkRecord::fromEov).a[0], 11.0);
  EXPECT_EQ(job.polynomial(PolynomialLink::eovSzt, LinkRecord::ontoEov).nc, 0) << "not needed, not read";
}

// Step 20 needs record 1 only; step 21 must read past it to record 2.
TEST_F(CoefficientLoading, OneRecordServesStep20ButNotStep21) {
  writeFile("EOV_SZT.POL", {constant(1.0, -2.0)});
  StepJob job;
  ASSERT_FALSE(loadCoefficients(routeOf(steps::eovToSzt), job));
  auto points = pointsOf({{5.0, 6.0}});
  runStep(steps::eovToSzt, *points, job);
  EXPECT_EQ(points->workY[0], 2.0);
  const std::optional<Fault> fault = runFaultOf(loadCoefficients(routeOf(steps::sztToEov), job));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, FaultKind::damagedCoefficientFile);
  EXPECT_EQ(faultMessage(*fault), "*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_SZT.POL (nincs t\x94" "bb rekord) ***");
}

TEST_F(CoefficientLoading, DamagedOrMissingFileIsAFaultNamingIt) {
  { std::ofstream("EOV_GAK.POL", std::ios::binary) << "not a coefficient file"; }
  // NC of 12 terms: more than a record holds.
  PolyCoefficients tooMany = constant(1.0, 1.0);
  tooMany.nc = 12;
  writeFile("EOV_SZT.POL", {tooMany});
  StepJob job;
  const struct {
    StepCode step;
    FaultKind kind;
    const char* message;
  } cases[] = {
      {steps::gaussKrugerToEov, FaultKind::damagedCoefficientFile,
       "*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_GAK.POL (hi\xA0nyzik a f\xA0jljel) ***"},
      {steps::eovToSzt, FaultKind::damagedCoefficientFile,
       "*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_SZT.POL (az NC nincs 1 \x82s 11 k\x94z\x94tt) ***"},
      {steps::wgsPlaneToEov, FaultKind::missingCoefficientFile, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    const std::optional<Fault> fault = runFaultOf(loadCoefficients(routeOf(c.step), job));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, c.kind);
    EXPECT_EQ(fault->status(), exitFault);
    if (c.message) {
      EXPECT_EQ(faultMessage(*fault), c.message);
    }
  }
}

// The first file of the route that fails is the one named.
TEST_F(CoefficientLoading, TheFirstFailingFileOfTheRouteIsNamed) {
  // GAK -> SZT: 41, 46, 38 (EOV_GAK.POL), 20 (EOV_SZT.POL).
  const Route route = buildRoute(9, 1);
  StepJob job;
  std::optional<Fault> fault = runFaultOf(loadCoefficients(route, job));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->where, "EOV_GAK.POL");
  writeFile("EOV_GAK.POL", {constant(1.0, 2.0), constant(3.0, 4.0)});
  fault = runFaultOf(loadCoefficients(route, job));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, FaultKind::missingCoefficientFile);
  EXPECT_EQ(fault->where, "EOV_SZT.POL");
}

}  // namespace
}  // namespace mx
