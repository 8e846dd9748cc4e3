// The polynomial steps, on coefficient files written into a scratch
// directory.  Expected values are worked out by hand from the complex form
//   X' + i Y' = Σ (A(k+1) − i B(k+1)) ((X − XS) + i (Y − YS))^k.
#include "polynomial_steps.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "coefficient_file.hpp"
#include "run_end.hpp"
#include "scratch_directory.hpp"
#include "test_points.hpp"

namespace mx {
namespace {

using testing::pointsOf;

PolyCoefficients polynomial(double ys, double xs, std::vector<double> a, std::vector<double> b) {
  PolyCoefficients p;
  p.nc = static_cast<std::int32_t>(a.size());
  p.ys = ys;
  p.xs = xs;
  for (std::size_t i = 0; i < a.size(); ++i) {
    p.a[i] = a[i];
    p.b[i] = b[i];
  }
  return p;
}

PolyCoefficients constant(double a1, double b1) { return polynomial(0.0, 0.0, {a1}, {b1}); }

void writeFile(const char* name, const std::vector<PolyCoefficients>& records) {
  auto writer = CoefficientWriter::open(name, OpenMode::createNew);
  ASSERT_TRUE(writer);
  for (const auto& record : records) ASSERT_TRUE(writer->write(record));
  ASSERT_TRUE(writer->close());
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PolynomialStepTest : public ::testing::Test {
 protected:
  testing::ScratchDirectory scratch_{"polynomial"};
  StepJob job_;
};

// Each step reads its own file and its own record: record 1 from EOV,
// record 2 onto EOV.  Constant polynomials tell which one was used.
TEST_F(PolynomialStepTest, EachStepUsesItsFileAndRecord) {
  writeFile("EOV_SZT.POL", {constant(11.0, -12.0), constant(21.0, -22.0)});
  writeFile("EOV_GAK.POL", {constant(13.0, -14.0), constant(23.0, -24.0)});
  writeFile("EOV_WGS.POL", {constant(15.0, -16.0), constant(25.0, -26.0)});
  const struct {
    const char* name;
    StepFunction step;
    double y;
    double x;
  } cases[] = {
      {"20", eovToSztPolynomial, 12.0, 11.0},         {"21", sztToEovPolynomial, 22.0, 21.0},
      {"39", eovToGaussKrugerPolynomial, 14.0, 13.0}, {"38", gaussKrugerToEovPolynomial, 24.0, 23.0},
      {"43", eovToWgsPlanePolynomial, 16.0, 15.0},    {"42", wgsPlaneToEovPolynomial, 26.0, 25.0},
  };
  for (const auto& c : cases) {
    auto points = pointsOf({{650000.0, 200000.0, 7.0}, {-3.0, 4.0, 8.0}});
    c.step(*points, job_);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(points->workY[i], c.y) << "step " << c.name;
      EXPECT_EQ(points->workX[i], c.x) << "step " << c.name;
    }
    EXPECT_EQ(points->workH[0], 7.0) << "step " << c.name << " touched the third coordinate";
  }
}

TEST_F(PolynomialStepTest, EvaluatesTheConformalPolynomial) {
  const struct {
    const char* what;
    PolyCoefficients record;
    testing::Entered point;
    double y;
    double x;
    double tolerance;
  } cases[] = {
      // r = 0 at the centroid: the constant term, whatever the other terms.
      {"centroid", polynomial(100.0, 200.0, {5.0, 2.0, 1.0}, {-7.0, 3.0, 0.5}), {100.0, 200.0}, 7.0, 5.0, 0.0},
      // A fit of degree 0.
      {"NC = 1", constant(1234.5, -678.25), {650123.0, 210456.0}, 678.25, 1234.5, 0.0},
      // z itself, moved by the constant term.
      {"NC = 2, A2 = 1", polynomial(650000.0, 200000.0, {10.0, 1.0}, {-20.0, 0.0}), {651234.5, 198765.25},
       1234.5 + 20.0, -1234.75 + 10.0, 1e-9},
      // (0.5 − 0.25 i)(x + i y) = (0.5 x + 0.25 y) + i (0.5 y − 0.25 x)
      {"NC = 2, rotation and scale", polynomial(0.0, 0.0, {0.0, 0.5}, {0.0, 0.25}), {3000.0, -8000.0},
       0.5 * 3000.0 + 0.25 * 8000.0, -0.5 * 8000.0 + 0.25 * 3000.0, 1e-9},
      // (4 + 3i)² = 7 + 24i
      {"NC = 3, square", polynomial(0.0, 0.0, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}), {3.0, 4.0}, 24.0, 7.0, 1e-12},
      // Off the first quadrant the 14-digit π and 2π leave about 1e-13 rad
      // in the direction, k·1e-13·r^k in the result.
      // Second quadrant, x < 0 < y: (−3 + 2i)² = 5 − 12i
      {"NC = 3, x < 0", polynomial(10.0, 10.0, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}), {12.0, 7.0}, -12.0, 5.0, 5e-12},
      // Fourth quadrant, y < 0 < x: (2 − 5i)³ = −142 + 65i
      {"NC = 4, x > 0 > y", polynomial(0.0, 0.0, {0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 0.0}), {-5.0, 2.0}, 65.0,
       -142.0, 2e-10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("EOV_SZT.POL");
    writeFile("EOV_SZT.POL", {c.record});
    auto points = pointsOf({c.point});
    eovToSztPolynomial(*points, job_);
    EXPECT_NEAR(points->workY[0], c.y, c.tolerance);
    EXPECT_NEAR(points->workX[0], c.x, c.tolerance);
  }
}

// Within 0.0001 m of the y axis the direction is taken from the sign of y
// alone, so both sides of the axis give the same result.
TEST_F(PolynomialStepTest, NearTheAxisTheDirectionFollowsTheSignOfY) {
  writeFile("EOV_SZT.POL", {polynomial(0.0, 0.0, {0.0, 1.0}, {0.0, 0.0})});
  auto points = pointsOf({{10.0, 0.00005}, {10.0, -0.00005}, {-10.0, 0.00009}, {-10.0, -0.00009}});
  eovToSztPolynomial(*points, job_);
  EXPECT_EQ(points->workX[0], points->workX[1]);
  EXPECT_EQ(points->workY[0], points->workY[1]);
  EXPECT_EQ(points->workX[2], points->workX[3]);
  EXPECT_EQ(points->workY[2], points->workY[3]);
  // As if on the axis: z = ±r i.
  EXPECT_NEAR(points->workX[0], 0.0, 1e-11);
  EXPECT_NEAR(points->workY[0], 10.0, 1e-9);
  EXPECT_NEAR(points->workX[2], 0.0, 1e-11);
  EXPECT_NEAR(points->workY[2], -10.0, 1e-9);
}

// Step 20 needs record 1 only; step 21 must read past it to record 2.
TEST_F(PolynomialStepTest, OneRecordServesStep20ButStopsStep21) {
  writeFile("EOV_SZT.POL", {constant(1.0, -2.0)});
  auto points = pointsOf({{5.0, 6.0}});
  eovToSztPolynomial(*points, job_);
  EXPECT_EQ(points->workY[0], 2.0);
  EXPECT_EXIT(sztToEovPolynomial(*points, job_), ::testing::ExitedWithCode(exitFault), "EOV_SZT\\.POL");
}

TEST_F(PolynomialStepTest, DamagedFileStopsTheRun) {
  {
    std::ofstream out("EOV_GAK.POL", std::ios::binary);
    out << "not a coefficient file";
  }
  writeFile("EOV_WGS.POL", {polynomial(0.0, 0.0, {0.0}, {0.0})});
  // NC of 12 terms: more than a record holds.
  PolyCoefficients tooMany = constant(1.0, 1.0);
  tooMany.nc = 12;
  writeFile("EOV_SZT.POL", {tooMany});
  auto points = pointsOf({{5.0, 6.0}});
  EXPECT_EXIT(gaussKrugerToEovPolynomial(*points, job_), ::testing::ExitedWithCode(exitFault), "EOV_GAK\\.POL");
  EXPECT_EXIT(eovToSztPolynomial(*points, job_), ::testing::ExitedWithCode(exitFault), "EOV_SZT\\.POL");
}

// The console shows the message and the run ends at once with a fault
// status; the bytes are the console code page's.
TEST_F(PolynomialStepTest, MissingFileIsToldAndEndsTheRun) {
  const std::string consoleFile = (scratch_.path() / "console.out").string();
  auto points = pointsOf({{5.0, 6.0}});
  std::fflush(stdout);
  EXPECT_EXIT(
      {
        if (!std::freopen(consoleFile.c_str(), "w", stdout)) std::abort();
        wgsPlaneToEovPolynomial(*points, job_);
      },
      ::testing::ExitedWithCode(exitFault), "");
  const std::string expected =
      "\r\n\r\n\r\n"
      "\r\n  *** A k\x82rt transzform\xA0" "ci\xA2 nem hajthat\xA2 v\x82gre, mert a transzform\xA0" "ci\xA2s"
      "\r\n      polinomok egy\x81tthat\xA2it tartalmaz\xA2 EOV_WGS.POL adatf\xA0jl nem l\x82te-"
      "\r\n      zik, vagy nincs az aktu\xA0lis directory-ban."
      "\r\n      -    A hiba elh\xA0r\xA1t\xA0sa a dokument\xA0" "ci\xA2" "ban le\xA1rt m\xA2" "don lehets\x82ges. ***"
      "\r\n\r\n";
  const std::string shown = readAll(consoleFile);
  // A line left open by an earlier test of this process may add one line end in front.
  EXPECT_TRUE(shown == expected || shown == "\r\n" + expected) << shown;
}

}  // namespace
}  // namespace mx
