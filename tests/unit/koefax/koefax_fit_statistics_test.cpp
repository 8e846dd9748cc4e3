// What koefax tells of each common point beyond its residual: the
// redundancies, standardized and left-out residuals against a least-squares
// fit written out here on its own (complex powers, normal equations by
// Gaussian elimination, the point left out and the fit made again), the
// point test's bound against its closed form, and a table of fits whose
// answers are known: an exact polynomial, one blunder among good points,
// check points from the same truth, points on a line or at two places.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "adjustment_analysis.hpp"
#include "common_point_values.hpp"
#include "fit_statistics.hpp"
#include "point_test.hpp"

namespace mx {
namespace {

using Complex = std::complex<double>;

constexpr auto point = testing::commonPoint;

// A repeatable normal deviate: a linear congruential generator through
// the Box-Muller transform.
class Noise {
 public:
  explicit Noise(unsigned seed) : state_(seed) {}
  double next() {
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.141592653589793 * u2);
  }

 private:
  double uniform() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
  }
  unsigned long long state_;
};

// A smooth map of the kind the links are: turned, scaled, bent a little.
// z = X + iY in kilometres from a place near Budapest.
PlanePoint truth(double y, double x) {
  const Complex z((x - 200000.0) / 1000.0, (y - 650000.0) / 1000.0);
  const Complex w = Complex(15000.0, -10000.0) + Complex(999.8, 12.5) * z + Complex(0.004, -0.002) * z * z;
  return {w.imag(), w.real()};
}

// n points scattered over some 100 km, targets from the truth plus noise.
std::vector<CommonPoint> scattered(int n, unsigned seed, double sigma) {
  Noise place(seed);
  Noise error(seed * 7 + 3);
  std::vector<CommonPoint> points;
  for (int i = 0; i < n; ++i) {
    const double y = 650000.0 + 30000.0 * place.next();
    const double x = 200000.0 + 30000.0 * place.next();
    const PlanePoint t = truth(y, x);
    points.push_back(point(y, x, t.y + sigma * error.next(), t.x + sigma * error.next()));
  }
  return points;
}

// --- an independent least squares --------------------------------------------

// The fit of X2 + i Y2 = Σ (A_k − i B_k) z^k with z = X1 + i Y1 in
// kilometres from a fixed place, not the centroid (a polynomial of degree
// N in z spans the same functions wherever the origin), by its normal
// equations.
Complex place(const CommonPoint& p) { return Complex((p.x1 - 200000.0) / 1000.0, (p.y1 - 650000.0) / 1000.0); }

struct SmallFit {
  int degree;
  std::vector<Complex> c;  // A_k − i B_k

  Complex at(const CommonPoint& p) const {
    const Complex z = place(p);
    Complex w = 0.0;
    Complex power = 1.0;
    for (int k = 0; k <= degree; ++k) {
      w += c[k] * power;
      power *= z;
    }
    return w;
  }
};

// The real design row of one observation: ∂/∂A_k is z^k, ∂/∂B_k is −i z^k;
// `imaginary` picks the Y equation.
std::vector<double> designRow(const CommonPoint& p, int degree, bool imaginary) {
  const Complex z = place(p);
  std::vector<double> row;
  Complex power = 1.0;
  std::vector<Complex> powers;
  for (int k = 0; k <= degree; ++k) {
    powers.push_back(power);
    power *= z;
  }
  for (const Complex& zk : powers) row.push_back(imaginary ? zk.imag() : zk.real());
  for (const Complex& zk : powers) {
    const Complex d = Complex(0.0, -1.0) * zk;
    row.push_back(imaginary ? d.imag() : d.real());
  }
  return row;
}

// The inverse of a small symmetric matrix by Gauss-Jordan with partial pivoting.
std::vector<std::vector<double>> inverse(std::vector<std::vector<double>> a) {
  const std::size_t m = a.size();
  std::vector<std::vector<double>> inv(m, std::vector<double>(m, 0.0));
  for (std::size_t i = 0; i < m; ++i) inv[i][i] = 1.0;
  for (std::size_t k = 0; k < m; ++k) {
    std::size_t best = k;
    for (std::size_t i = k + 1; i < m; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[best][k])) best = i;
    }
    std::swap(a[k], a[best]);
    std::swap(inv[k], inv[best]);
    const double pivot = a[k][k];
    for (std::size_t j = 0; j < m; ++j) {
      a[k][j] /= pivot;
      inv[k][j] /= pivot;
    }
    for (std::size_t i = 0; i < m; ++i) {
      if (i == k) continue;
      const double f = a[i][k];
      for (std::size_t j = 0; j < m; ++j) {
        a[i][j] -= f * a[k][j];
        inv[i][j] -= f * inv[k][j];
      }
    }
  }
  return inv;
}

struct Normal {
  std::vector<std::vector<double>> inverse;
  SmallFit fit;
};

Normal solve(const std::vector<CommonPoint>& points, int degree) {
  const std::size_t m = 2 * static_cast<std::size_t>(degree + 1);
  std::vector<std::vector<double>> n(m, std::vector<double>(m, 0.0));
  std::vector<double> rhs(m, 0.0);
  for (const CommonPoint& p : points) {
    for (const bool imaginary : {false, true}) {
      const std::vector<double> row = designRow(p, degree, imaginary);
      const double observed = imaginary ? p.y2 : p.x2;
      for (std::size_t i = 0; i < m; ++i) {
        rhs[i] += row[i] * observed;
        for (std::size_t j = 0; j < m; ++j) n[i][j] += row[i] * row[j];
      }
    }
  }
  Normal out{inverse(n), {degree, {}}};
  for (int k = 0; k <= degree; ++k) {
    double a = 0.0;
    double b = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
      a += out.inverse[static_cast<std::size_t>(k)][j] * rhs[j];
      b += out.inverse[static_cast<std::size_t>(degree + 1 + k)][j] * rhs[j];
    }
    out.fit.c.emplace_back(a, -b);
  }
  return out;
}

// h of one observation: row (AᵀA)⁻¹ rowᵀ.
double hatDiagonal(const std::vector<double>& row, const std::vector<std::vector<double>>& inv) {
  double h = 0.0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    for (std::size_t j = 0; j < row.size(); ++j) h += row[i] * inv[i][j] * row[j];
  }
  return h;
}

TEST(KoefaxFitStatistics, AgreeWithAFitWorkedOutOnItsOwn) {
  for (const int degree : {1, 2}) {
    const std::vector<CommonPoint> points = scattered(9, 11, 0.05);
    const DirectionAnalysis a = analyseDirection("test", points, {}, degree);
    ASSERT_TRUE(a.fit.trusted());
    const Normal own = solve(points, degree);
    double sum = 0.0;
    for (const CommonPoint& p : points) sum += std::norm(own.fit.at(p) - Complex(p.x2, p.y2));
    const int f = 2 * 9 - 2 * (degree + 1);
    const double m = std::sqrt(sum / f);
    EXPECT_NEAR(a.statistics.meanError, m, 1e-9 * m) << degree;
    EXPECT_EQ(a.statistics.degreesOfFreedom, f);

    for (std::size_t i = 0; i < points.size(); ++i) {
      const PointStatistics& s = a.statistics.points[i];
      const Complex v = own.fit.at(points[i]) - Complex(points[i].x2, points[i].y2);
      EXPECT_NEAR(s.vX, v.real(), 1e-7);
      EXPECT_NEAR(s.vY, v.imag(), 1e-7);
      const double hX = hatDiagonal(designRow(points[i], degree, false), own.inverse);
      const double hY = hatDiagonal(designRow(points[i], degree, true), own.inverse);
      EXPECT_NEAR(s.redundancyX, 1.0 - hX, 1e-9) << "point " << i;
      EXPECT_NEAR(s.redundancyY, 1.0 - hY, 1e-9) << "point " << i;
      EXPECT_NEAR(s.standardizedX, v.real() / (m * std::sqrt(1.0 - hX)), 1e-6);
      EXPECT_NEAR(s.standardizedY, v.imag() / (m * std::sqrt(1.0 - hY)), 1e-6);

      // The point left out and the fit made again without it.
      std::vector<CommonPoint> others = points;
      others.erase(others.begin() + static_cast<long>(i));
      const Normal without = solve(others, degree);
      const Complex leftOut = without.fit.at(points[i]) - Complex(points[i].x2, points[i].y2);
      ASSERT_TRUE(s.leftOutKnown);
      EXPECT_NEAR(s.leftOutX, leftOut.real(), 1e-6) << "point " << i;
      EXPECT_NEAR(s.leftOutY, leftOut.imag(), 1e-6) << "point " << i;

      // T from the fit without the point: its squared misclosure against
      // its variance r σ², σ from the other points' residuals.
      double othersSum = 0.0;
      for (const CommonPoint& p : others) othersSum += std::norm(without.fit.at(p) - Complex(p.x2, p.y2));
      const double s2 = othersSum / (f - 2);
      const double t = std::norm(leftOut) * (1.0 - hX) / (2.0 * s2);
      ASSERT_TRUE(s.tested);
      EXPECT_NEAR(s.testValue, t, 1e-6 * std::max(1.0, t)) << "point " << i;
    }
  }
}

// --- the point test's bound -------------------------------------------------------

TEST(KoefaxPointTest, BoundIsTheQuantileOfFTwoD) {
  // F(2, 2): P(T > t) = 1 / (1 + t).
  EXPECT_NEAR(pointTestBound(2), 999.0, 1e-9);
  for (const int d : {1, 3, 10, 100, 372}) {
    EXPECT_NEAR(pointTestProbability(pointTestBound(d), d), kPointTestAlpha, 1e-12) << d;
  }
  // With many degrees of freedom 2T is χ² with 2: the bound is −ln α.
  EXPECT_NEAR(pointTestBound(100000000), -std::log(kPointTestAlpha), 1e-5);
}

// --- fits with known answers -----------------------------------------------------

enum class Expect { clean, noisy, blunderFlagged, lineOnly, refused };

struct KnownFit {
  const char* what;
  std::vector<CommonPoint> points;
  std::vector<CommonPoint> checks;
  int degree;
  Expect expect;
  std::size_t blunder = 0;  // the point with the blunder
};

void PrintTo(const KnownFit& c, std::ostream* os) { *os << c.what; }

// The exact polynomial, through points at the file's millimetres.
std::vector<CommonPoint> exact(int n) {
  std::vector<CommonPoint> points = scattered(n, 5, 0.0);
  return points;
}

std::vector<CommonPoint> withBlunder(std::vector<CommonPoint> points, std::size_t at) {
  points[at].y2 += 0.6;
  points[at].x2 -= 0.8;  // 1 m
  return points;
}

std::vector<CommonPoint> onALine(int n) {
  std::vector<CommonPoint> points;
  for (int i = 0; i < n; ++i) {
    const double y = 640000.0 + 1000.0 * i;
    const double x = 190000.0 + 500.0 * i;
    const PlanePoint t = truth(y, x);
    points.push_back(point(y, x, t.y, t.x));
  }
  return points;
}

// 1 km off the line of onALine, square to it, beside its middle.
CommonPoint offTheLine() {
  const double length = std::hypot(1000.0, 500.0);
  const double y = 645000.0 - 1000.0 * 500.0 / length;
  const double x = 192500.0 + 1000.0 * 1000.0 / length;
  const PlanePoint t = truth(y, x);
  return point(y, x, t.y, t.x);
}

std::vector<CommonPoint> atTwoPlaces(int n) {
  std::vector<CommonPoint> points;
  for (int i = 0; i < n; ++i) {
    const double y = i % 2 == 0 ? 640000.0 : 660000.0;
    const double x = 200000.0;
    const PlanePoint t = truth(y, x);
    points.push_back(point(y, x, t.y + 0.001 * i, t.x));
  }
  return points;
}

class KoefaxKnownFits : public ::testing::TestWithParam<KnownFit> {};

TEST_P(KoefaxKnownFits, TellWhatTheyMust) {
  const KnownFit& c = GetParam();
  const DirectionAnalysis a = analyseDirection("test", c.points, c.checks, c.degree);
  if (c.expect == Expect::refused) {
    EXPECT_FALSE(a.fit.trusted());
    return;
  }
  ASSERT_TRUE(a.fit.trusted());
  const DirectionStatistics& s = a.statistics;
  switch (c.expect) {
    case Expect::clean:
      for (const PointStatistics& p : s.points) {
        EXPECT_LT(std::hypot(p.vY, p.vX), 1e-6);
        EXPECT_FALSE(p.flagged);
      }
      EXPECT_EQ(s.flaggedPoints, 0);
      break;
    case Expect::blunderFlagged:
      EXPECT_TRUE(s.points[c.blunder].flagged);
      EXPECT_EQ(s.worstLeftOutPoint, c.blunder);
      // The left-out residual shows the whole metre, the residual less of it.
      EXPECT_NEAR(std::hypot(s.points[c.blunder].leftOutY, s.points[c.blunder].leftOutX), 1.0, 0.05);
      EXPECT_LE(s.flaggedPoints, 2);
      break;
    case Expect::lineOnly:
      // A line of points fixes a conformal polynomial, but only along it:
      // the area is the segment, and a place off it lies outside.
      EXPECT_EQ(a.hull.size(), 2u);
      ASSERT_FALSE(a.checkSummary.points.empty());
      EXPECT_NEAR(a.checkSummary.points[0].outside, 1000.0, 1e-6);
      break;
    case Expect::noisy:
    case Expect::refused: break;
  }
  if (c.expect == Expect::noisy) {
    ASSERT_TRUE(a.checkSummary.known);
    // Check points of the same accuracy: their RMS is the mean error, within
    // what 50 points can tell (some 10 %), and a little more for the
    // polynomial's own error.
    EXPECT_GT(a.checkSummary.rms, 0.75 * s.meanError);
    EXPECT_LT(a.checkSummary.rms, 1.35 * s.meanError);
  }
}

std::vector<CommonPoint> firstOf(const std::vector<CommonPoint>& points, std::size_t n) {
  return {points.begin(), points.begin() + static_cast<long>(n)};
}
std::vector<CommonPoint> afterFirst(const std::vector<CommonPoint>& points, std::size_t n) {
  return {points.begin() + static_cast<long>(n), points.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KoefaxKnownFits,
    ::testing::Values(KnownFit{"exactPolynomial", exact(30), {}, 2, Expect::clean},
                      KnownFit{"oneMetreAmongHundred", withBlunder(scattered(101, 21, 0.02), 37), {}, 2,
                               Expect::blunderFlagged, 37},
                      KnownFit{"checkPointsOfTheSameTruth", firstOf(scattered(150, 33, 0.02), 100),
                               afterFirst(scattered(150, 33, 0.02), 100), 2, Expect::noisy},
                      KnownFit{"collinear", onALine(12), {offTheLine()}, 2, Expect::lineOnly},
                      KnownFit{"atTwoPlaces", atTwoPlaces(12), {}, 2, Expect::refused}),
    [](const ::testing::TestParamInfo<KnownFit>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
