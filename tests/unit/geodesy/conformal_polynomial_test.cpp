// The conformal polynomial of the links, evaluated as meridax's steps
// evaluate it.  Expected values are worked out by hand from the complex form
//   X' + i Y' = Σ (A(k+1) − i B(k+1)) ((X − XS) + i (Y − YS))^k.
#include "conformal_polynomial.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mx {
namespace {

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

TEST(ConformalPolynomial, EvaluatesTheComplexForm) {
  const struct {
    const char* what;
    PolyCoefficients record;
    double y0;
    double x0;
    double y;
    double x;
    double tolerance;
  } cases[] = {
      // r = 0 at the centroid: the constant term, whatever the other terms.
      {"centroid", polynomial(100.0, 200.0, {5.0, 2.0, 1.0}, {-7.0, 3.0, 0.5}), 100.0, 200.0, 7.0, 5.0, 0.0},
      // A fit of degree 0.
      {"NC = 1", constant(1234.5, -678.25), 650123.0, 210456.0, 678.25, 1234.5, 0.0},
      // z itself, moved by the constant term.
      {"NC = 2, A2 = 1", polynomial(650000.0, 200000.0, {10.0, 1.0}, {-20.0, 0.0}), 651234.5, 198765.25,
       1234.5 + 20.0, -1234.75 + 10.0, 1e-9},
      // (0.5 − 0.25 i)(x + i y) = (0.5 x + 0.25 y) + i (0.5 y − 0.25 x)
      {"NC = 2, rotation and scale", polynomial(0.0, 0.0, {0.0, 0.5}, {0.0, 0.25}), 3000.0, -8000.0,
       0.5 * 3000.0 + 0.25 * 8000.0, -0.5 * 8000.0 + 0.25 * 3000.0, 1e-9},
      // (4 + 3i)² = 7 + 24i
      {"NC = 3, square", polynomial(0.0, 0.0, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}), 3.0, 4.0, 24.0, 7.0, 1e-12},
      // Off the first quadrant the 14-digit π and 2π leave about 1e-13 rad
      // in the direction, k·1e-13·r^k in the result.
      // Second quadrant, x < 0 < y: (−3 + 2i)² = 5 − 12i
      {"NC = 3, x < 0", polynomial(10.0, 10.0, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}), 12.0, 7.0, -12.0, 5.0, 5e-12},
      // Fourth quadrant, y < 0 < x: (2 − 5i)³ = −142 + 65i
      {"NC = 4, x > 0 > y", polynomial(0.0, 0.0, {0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 0.0}), -5.0, 2.0, 65.0,
       -142.0, 2e-10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanePoint p = evaluatePolynomial(c.record, c.y0, c.x0);
    EXPECT_NEAR(p.y, c.y, c.tolerance);
    EXPECT_NEAR(p.x, c.x, c.tolerance);
  }
}

// Within 0.0001 m of the y axis the direction is taken from the sign of y
// alone, so both sides of the axis give the same result.
TEST(ConformalPolynomial, NearTheAxisTheDirectionFollowsTheSignOfY) {
  const PolyCoefficients identity = polynomial(0.0, 0.0, {0.0, 1.0}, {0.0, 0.0});
  const PlanePoint above[] = {evaluatePolynomial(identity, 10.0, 0.00005), evaluatePolynomial(identity, 10.0, -0.00005)};
  const PlanePoint below[] = {evaluatePolynomial(identity, -10.0, 0.00009),
                              evaluatePolynomial(identity, -10.0, -0.00009)};
  EXPECT_EQ(above[0].x, above[1].x);
  EXPECT_EQ(above[0].y, above[1].y);
  EXPECT_EQ(below[0].x, below[1].x);
  EXPECT_EQ(below[0].y, below[1].y);
  // As if on the axis: z = ±r i.
  EXPECT_NEAR(above[0].x, 0.0, 1e-11);
  EXPECT_NEAR(above[0].y, 10.0, 1e-9);
  EXPECT_NEAR(below[0].x, 0.0, 1e-11);
  EXPECT_NEAR(below[0].y, -10.0, 1e-9);
}

// The fit and the evaluation share the axis band and its quarter turns and
// the first quadrant bit for bit; elsewhere they part by the difference of
// the full and the 14-digit π.
TEST(ConformalPolynomial, FitAndEvaluationAnglesPartOnlyByTheStoredPi) {
  const struct {
    double y;
    double x;
    double apart;
  } cases[] = {
      {0.0, 0.0, 0.0},                                     // the centroid: a quarter turn
      {-3.0, 0.00005, 0.0},                                // on the band
      {3.0, 4.0, 0.0},                                     // first quadrant: atan alone
      {3.0, -4.0, 3.141592653589793 - 3.1415926535897},    // x < 0: + π
      {-3.0, 4.0, 2.0 * 3.141592653589793 - 6.2831853071794},  // y < 0 < x: + 2π
  };
  for (const auto& c : cases) {
    const double fit = polarAngle(c.y, c.x, fitAngles);
    const double evaluation = polarAngle(c.y, c.x, evaluationAngles);
    EXPECT_NEAR(fit - evaluation, c.apart, 1e-15) << c.y << ", " << c.x;
    if (c.apart == 0.0) {
      EXPECT_EQ(fit, evaluation) << c.y << ", " << c.x;
    }
  }
  EXPECT_EQ(polarAngle(0.0, 0.0, fitAngles), 1.5707963267948);
  EXPECT_EQ(polarAngle(-1.0, 0.0, evaluationAngles), 4.7123889803845);
}

}  // namespace
}  // namespace mx
