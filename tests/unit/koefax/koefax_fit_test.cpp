// The least-squares fit of koefax: the equation solver, the polar angle of
// the centred points, the fits whose coefficients are known in closed form
// (shift, rotation, an exact polynomial), the exchange of the directions,
// and the residuals with the gross-error bounds.
#include "least_squares_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <vector>

#include "common_point_values.hpp"
#include "geodetic_constants.hpp"
#include "residuals.hpp"
#include "shortest_decimal.hpp"

namespace mx {
namespace {

constexpr auto point = testing::commonPoint;

// An irregular spread of EOV points round Budapest.
std::vector<PlanePoint> eovSpread() {
  return {{650123.456, 240001.125}, {661000.000, 238500.500}, {655750.250, 251200.000}, {643210.000, 247777.750},
          {648000.500, 229900.250}, {667300.125, 249000.000}, {652600.000, 244444.000}};
}

// Common points whose targets are `map` of the sources, (Y, X) -> (Y, X).
template <class Map>
std::vector<CommonPoint> commonPoints(Map map) {
  std::vector<CommonPoint> points;
  for (const PlanePoint& s : eovSpread()) {
    const PlanePoint t = map(s);
    points.push_back(point(s.y, s.x, t.y, t.x));
  }
  return points;
}

PlanePoint centroid(const std::vector<PlanePoint>& pts) {
  double y = 0.0;
  double x = 0.0;
  for (const PlanePoint& p : pts) {
    y += p.y;
    x += p.x;
  }
  return {y / static_cast<double>(pts.size()), x / static_cast<double>(pts.size())};
}

// --- equation solver ---------------------------------------------------------

// A scaled permutation needs a row and a column exchange at every step, and
// its inverse is exact: every sign of the exchange bookkeeping shows.
TEST(InvertInPlace, ScaledPermutationGivesItsExactInverse) {
  // Column by column: a(3,1) = 8, a(1,2) = 2, a(2,3) = -4.
  std::vector<double> a = {0, 0, 8, 2, 0, 0, 0, -4, 0};
  ASSERT_EQ(invertInPlace(a, 3), Inversion::done);
  // The inverse: b(1,3) = 1/8, b(2,1) = 1/2, b(3,2) = -1/4.
  const std::vector<double> inverse = {0, 0.5, 0, 0, 0, -0.25, 0.125, 0, 0};
  EXPECT_EQ(a, inverse);
}

TEST(InvertInPlace, GeneralMatrixTimesItsInverseIsTheIdentity) {
  // Rows (1 2 3), (0 1 4), (5 6 0): determinant 1, inverse in integers.
  const std::vector<double> original = {1, 0, 5, 2, 1, 6, 3, 4, 0};
  std::vector<double> a = original;
  ASSERT_EQ(invertInPlace(a, 3), Inversion::done);
  const std::vector<double> inverse = {-24, 20, -5, 18, -15, 4, 5, -4, 1};
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], inverse[i], 1e-12) << i;
}

TEST(InvertInPlace, AnExactZeroPivotIsReported) {
  std::vector<double> dependent = {1, 2, 2, 4};  // second column twice the first
  EXPECT_EQ(invertInPlace(dependent, 2), Inversion::zeroPivot);
  std::vector<double> zero(9, 0.0);
  EXPECT_EQ(invertInPlace(zero, 3), Inversion::zeroPivot);
}

// A pivot is measured against the diagonal of its row and column as given:
// 1e-12 left of a column's sum of squares is rounding, 1e-8 is not, at any
// scale of the matrix.
TEST(InvertInPlace, APivotNegligibleAgainstItsRowAndColumnIsReported) {
  struct Case {
    double scale;
    double left;
    Inversion expected;
  };
  for (const Case c : {Case{1.0, 1e-12, Inversion::negligiblePivot}, Case{1.0, 1e-8, Inversion::done},
                       Case{1e-60, 1e-12, Inversion::negligiblePivot}, Case{1e-60, 1e-8, Inversion::done},
                       Case{1e80, 1e-12, Inversion::negligiblePivot}, Case{1e80, 1e-8, Inversion::done}}) {
    SCOPED_TRACE(c.scale);
    SCOPED_TRACE(c.left);
    std::vector<double> a = {c.scale, c.scale, c.scale, c.scale * (1.0 + c.left)};
    EXPECT_EQ(invertInPlace(a, 2), c.expected);
  }
}

// --- polar angle -------------------------------------------------------------

struct AngleCase {
  double y;
  double x;
  double theta;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << "Y " << testing::plainDecimal(c.y) << " X " << testing::plainDecimal(c.x);
}

class PolarAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PolarAngle, CountsFromXTowardsY) {
  const AngleCase c = GetParam();
  EXPECT_EQ(polarAngle(c.y, c.x, fitAngles), c.theta);
}

// The axis band takes the stored quarter angles; elsewhere the full π.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolarAngle,
    ::testing::Values(AngleCase{0.0, 0.0, 1.5707963267948},            // the centroid itself
                      AngleCase{-3.0, 0.00005, 4.7123889803845},       // inside the band, below
                      AngleCase{3.0, -0.00009, 1.5707963267948},       // inside the band, above
                      AngleCase{-3.0, -0.0001, std::atan(30000.0) + 3.141592653589793},  // on its edge
                      AngleCase{-1.0, 1.0, std::atan(-1.0) + 2.0 * 3.141592653589793},
                      AngleCase{1.0, 1.0, std::atan(1.0)}, AngleCase{0.0, 2.0, 0.0}));

// --- fits with known coefficients ---------------------------------------------

TEST(FitDirection, DegreeZeroFitsTheMeanTarget) {
  std::vector<CommonPoint> points = {point(1, 2, 10.5, 20.25), point(5, 1, 11.5, 19.75), point(3, 7, 12.0, 21.0),
                                     point(2, 2, 10.0, 19.0)};
  const DirectionFit fit = fitDirection(points, 0);
  ASSERT_TRUE(fit.trusted());
  EXPECT_EQ(fit.coefficients.nc, 1);
  EXPECT_EQ(fit.coefficients.ys, 2.75);
  EXPECT_EQ(fit.coefficients.xs, 3.0);
  EXPECT_EQ(fit.coefficients.a[0], 20.0);   // mean target X
  EXPECT_EQ(fit.coefficients.b[0], -11.0);  // minus the mean target Y
}

TEST(FitDirection, ShiftGivesTheShiftedCentroidAndUnitScale) {
  std::vector<CommonPoint> points = commonPoints([](PlanePoint s) { return PlanePoint{s.y + 100.0, s.x + 200.0}; });
  const PlanePoint c = centroid(eovSpread());
  const DirectionFit fit = fitDirection(points, 1);
  ASSERT_TRUE(fit.trusted());
  EXPECT_NEAR(fit.coefficients.ys, c.y, 1e-9);
  EXPECT_NEAR(fit.coefficients.xs, c.x, 1e-9);
  EXPECT_NEAR(fit.coefficients.a[0], c.x + 200.0, 1e-6);
  EXPECT_NEAR(fit.coefficients.b[0], -(c.y + 100.0), 1e-6);
  EXPECT_NEAR(fit.coefficients.a[1], 1.0, 1e-12);
  EXPECT_NEAR(fit.coefficients.b[1], 0.0, 1e-12);
  // The sources are left centred.
  EXPECT_NEAR(points[0].y1, 650123.456 - c.y, 1e-9);
  EXPECT_NEAR(points[0].x1, 240001.125 - c.x, 1e-9);
}

// Turned about the centroid by α from +X towards +Y: A(2) = cos α, B(2) = −sin α.
TEST(FitDirection, RotationGivesCosineAndMinusSine) {
  const double alpha = 0.5235987755982988;  // 30°
  const PlanePoint c = centroid(eovSpread());
  std::vector<CommonPoint> points = commonPoints([&](PlanePoint s) {
    const double x = s.x - c.x;
    const double y = s.y - c.y;
    return PlanePoint{c.y + x * std::sin(alpha) + y * std::cos(alpha), c.x + x * std::cos(alpha) - y * std::sin(alpha)};
  });
  const DirectionFit fit = fitDirection(points, 1);
  ASSERT_TRUE(fit.trusted());
  EXPECT_NEAR(fit.coefficients.a[1], std::cos(alpha), 1e-12);
  EXPECT_NEAR(fit.coefficients.b[1], -std::sin(alpha), 1e-12);
  EXPECT_NEAR(fit.coefficients.a[0], c.x, 1e-6);
  EXPECT_NEAR(fit.coefficients.b[0], -c.y, 1e-6);
}

// Targets made by a cubic in the centred source are fitted exactly at
// degree 3; the record carries 4 terms and zeros beyond.
TEST(FitDirection, ExactCubicIsRecoveredAndHigherTermsStayZero) {
  const PlanePoint c = centroid(eovSpread());
  const std::complex<double> coef[] = {{240000.0, 650000.0}, {0.9999, 0.0123}, {2e-7, -1e-7}, {3e-12, 1e-12}};
  std::vector<CommonPoint> points = commonPoints([&](PlanePoint s) {
    const std::complex<double> z(s.x - c.x, s.y - c.y);
    const std::complex<double> t = coef[0] + coef[1] * z + coef[2] * z * z + coef[3] * z * z * z;
    return PlanePoint{t.imag(), t.real()};
  });
  const DirectionFit fit = fitDirection(points, 3);
  ASSERT_TRUE(fit.trusted());
  EXPECT_EQ(fit.coefficients.nc, 4);
  const double tolerance[] = {1e-4, 1e-9, 1e-13, 1e-18};
  for (int k = 0; k < 4; ++k) {
    // The coefficient of z^k is A(k+1) − i B(k+1).
    EXPECT_NEAR(fit.coefficients.a[k], coef[k].real(), tolerance[k]) << k;
    EXPECT_NEAR(fit.coefficients.b[k], -coef[k].imag(), tolerance[k]) << k;
  }
  for (int k = 4; k < PolyCoefficients::maxTerms; ++k) {
    EXPECT_EQ(fit.coefficients.a[k], 0.0);
    EXPECT_EQ(fit.coefficients.b[k], 0.0);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlanePoint t = evaluatePolar(fit.coefficients, fit.polar[i]);
    EXPECT_NEAR(t.y, points[i].y2, 1e-6);
    EXPECT_NEAR(t.x, points[i].x2, 1e-6);
  }
}

// A point at the centroid has r = 0 and the quarter angle; it only moves
// the constant term.
TEST(FitDirection, PointAtTheCentroidHasNoRadius) {
  std::vector<CommonPoint> points = {point(-10, 0, 5, 5), point(0, 0, 5, 5), point(10, 0, 5, 5)};
  const DirectionFit fit = fitDirection(points, 1);
  ASSERT_TRUE(fit.trusted());
  EXPECT_EQ(fit.polar[1].r, 0.0);
  EXPECT_EQ(fit.polar[1].theta, angles::halfPi);
}

// Coincident points leave nothing to fix a rotation and scale on.
TEST(FitDirection, CoincidentPointsMakeTheNormalMatrixSingular) {
  std::vector<CommonPoint> points(3, point(650000, 200000, 10000, 20000));
  EXPECT_EQ(fitDirection(points, 1).verdict, FitVerdict::zeroPivot);
  std::vector<CommonPoint> once(3, point(650000, 200000, 10000, 20000));
  EXPECT_TRUE(fitDirection(once, 0).trusted());  // a shift alone is still determined
}

// Points repeated at fewer places than the terms: no pivot need be exactly
// zero, but the fit is refused with the count of places.
TEST(FitDirection, FewerPlacesThanTermsAreCounted) {
  std::vector<CommonPoint> points;
  for (int i = 0; i < 11; ++i) {
    const double dy = i % 3 == 1 ? 100.0 : 0.0;
    const double dx = i % 3 == 2 ? 100.0 : 0.0;
    points.push_back(point(650000 + dy, 200000 + dx, -10000 + dy + 0.01 * i, 15000 + dx));
  }
  const DirectionFit fit = fitDirection(points, 10);
  EXPECT_EQ(fit.verdict, FitVerdict::tooFewDistinctPoints);
  EXPECT_EQ(fit.distinctPlaces, 3);
}

// Coordinates whose squares are beyond a double.
TEST(FitDirection, CoordinatesBeyondADoubleAreNotFinite) {
  std::vector<CommonPoint> points = {point(1e200, 200000, 0, 0), point(-1e200, 200000, 0, 0),
                                     point(650000, 200100, 0, 0)};
  EXPECT_EQ(fitDirection(points, 1).verdict, FitVerdict::notFinite);
  std::vector<CommonPoint> sum = {point(1.7e308, 200000, 0, 0), point(1.7e308, 200000, 0, 0)};
  EXPECT_EQ(fitDirection(sum, 0).verdict, FitVerdict::notFinite);
}

TEST(SwitchDirection, TargetBecomesSourceAndTheSavedSourceTheTarget) {
  std::vector<CommonPoint> points = {point(650000, 200000, 10000, 20000), point(651000, 201000, 11000, 21000)};
  const std::vector<PlanePoint> saved = saveSource(points);
  (void)fitDirection(points, 0);  // centres the source
  switchDirection(points, saved);
  EXPECT_EQ(points[1].y1, 11000.0);
  EXPECT_EQ(points[1].x1, 21000.0);
  EXPECT_EQ(points[1].y2, 651000.0);
  EXPECT_EQ(points[1].x2, 201000.0);
}

// --- residuals and the gross-error test --------------------------------------

struct BoundCase {
  double meanError;
  double vY;
  double vX;
  bool fails;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << "M " << testing::plainDecimal(c.meanError) << " vY " << testing::plainDecimal(c.vY) << " vX "
      << testing::plainDecimal(c.vX);
}

class GrossErrorBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(GrossErrorBound, IsTheSmallerOfThreeMAndTenMetresAndStrict) {
  const BoundCase c = GetParam();
  EXPECT_EQ(failsGrossErrorTest(Residual{0, 0, c.vY, c.vX}, c.meanError), c.fails);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrossErrorBound,
                         ::testing::Values(BoundCase{0.010, 0.0, 0.031, true},    // beyond 3M
                                           BoundCase{0.010, -0.031, 0.0, true},   // either sign, either axis
                                           BoundCase{0.010, 0.029, -0.029, false},
                                           BoundCase{1.0, 3.0, -3.0, false},      // exactly on 3M
                                           BoundCase{4.0, 0.0, 10.5, true},       // beyond 10 m, within 3M
                                           BoundCase{4.0, -10.5, 0.0, true},
                                           BoundCase{4.0, 10.0, -10.0, false},    // exactly on 10 m
                                           BoundCase{0.0, 0.0, 0.0, false}));     // an exact fit

TEST(Residuals, ComputedMinusGivenAndTheMeanError) {
  // Degree 0 on four points: the computed target is the mean (20, −(−11)).
  std::vector<CommonPoint> points = {point(1, 2, 10.5, 20.25), point(5, 1, 11.5, 19.75), point(3, 7, 12.0, 21.0),
                                     point(2, 2, 10.0, 19.0)};
  const DirectionFit fit = fitDirection(points, 0);
  const DirectionResiduals r = computeResiduals(points, 0, fit);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.points[0].tY, 11.0);
  EXPECT_EQ(r.points[0].tX, 20.0);
  EXPECT_EQ(r.points[0].vY, 0.5);
  EXPECT_EQ(r.points[0].vX, -0.25);
  // S = 0.3125 + 0.3125 + 2 + 2 = 4.625 over 2·4 − 2 = 6 observations to spare.
  EXPECT_EQ(r.sumOfSquares, 4.625);
  ASSERT_TRUE(r.meanErrorKnown);
  EXPECT_EQ(r.meanError, std::sqrt(4.625 / 6.0));
  EXPECT_FALSE(hasGrossError(r));  // largest residual 1 m against 3M = 2.6 m
}

TEST(Residuals, NoMeanErrorAndNoGrossErrorForAnExactFit) {
  std::vector<CommonPoint> points = {point(0, 0, 5, 7), point(0, 100, 5, 907)};
  const DirectionFit fit = fitDirection(points, 1);
  DirectionResiduals r = computeResiduals(points, 1, fit);
  EXPECT_FALSE(r.meanErrorKnown);
  r.points[0].vX = 100.0;  // whatever the residuals, nothing is tested
  EXPECT_FALSE(hasGrossError(r));
}

}  // namespace
}  // namespace mx
