/*
 * Judges a finished fit point by point: how far each residual can be relied on, what it would be
 * had the point been left out, and whether the point looks like a gross error. hatBlocks rebuilds
 * the design from the fit's polar powers and derives a 2 by 2 block per point; fitStatistics
 * combines these with the residuals, so the fit is not repeated for each point. The residuals must
 * belong to the same fit and list the points in the same order.
 */
#include "fit_statistics.hpp"

#include <algorithm>
#include <cmath>

#include "point_test.hpp"

namespace mx::inline koefax {

namespace {

// The least number of degrees of freedom for the point test: two go to
// the point left out, and its standard deviation needs one more.
constexpr int kTestFreedom = 4;

// The fit's design, as the fit itself builds it.
std::vector<double> designColumns(const PolarPowers& powers) {
  // Rows times columns: 5 points of degree 1 need 10 rows and 4 columns, 40 values.
  std::vector<double> design(2 * powers.points() * 2 * (static_cast<std::size_t>(powers.degree()) + 1), 0.0);
  writeDesignColumns(powers, design.data());
  return design;
}

double dotFrom(const double* v, const double* w, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += v[i] * w[i];
  return sum;
}

}  // namespace

// Householder factorization A = Q R of the column-scaled design (scaling
// the columns leaves H unchanged); H = Q Qᵀ with Q's first 2N + 2 columns.
std::vector<HatBlock> hatBlocks(const PolarPowers& powers) {
  const std::size_t n = powers.points();
  const std::size_t rows = 2 * n;
  const std::size_t columns = 2 * (static_cast<std::size_t>(powers.degree()) + 1);
  std::vector<double> a = designColumns(powers);
  for (std::size_t j = 0; j < columns; ++j) {
    // Columns are stored one after another, so row i of column j is at j * rows + i.
    double* c = a.data() + j * rows;
    const double norm = std::sqrt(dotFrom(c, c, 0, rows));
    if (norm > 0.0) {
      for (std::size_t i = 0; i < rows; ++i) c[i] /= norm;
    }
  }
  // The reflectors I − 2 v vᵀ / vᵀv, v zero above its column's diagonal.
  std::vector<double> reflectors(rows * columns, 0.0);
  std::vector<double> lengths(columns, 0.0);  // vᵀv
  for (std::size_t j = 0; j < columns && j < rows; ++j) {
    double* c = a.data() + j * rows;
    double* v = reflectors.data() + j * rows;
    const double norm = std::sqrt(dotFrom(c, c, j, rows));
    // The sign opposite to c[j] avoids cancellation in v[j]: for c[j] = 3 and norm 5, alpha is -5
    // and v[j] becomes 8 instead of -2.
    const double alpha = c[j] > 0.0 ? -norm : norm;
    for (std::size_t i = j; i < rows; ++i) v[i] = c[i];
    v[j] -= alpha;
    lengths[j] = dotFrom(v, v, j, rows);
    // A column already zero from its diagonal down gives no reflector; the division below would be
    // by zero.
    if (lengths[j] == 0.0) continue;
    for (std::size_t k = j; k < columns; ++k) {
      double* w = a.data() + k * rows;
      const double f = 2.0 * dotFrom(v, w, j, rows) / lengths[j];
      for (std::size_t i = j; i < rows; ++i) w[i] -= f * v[i];
    }
  }
  // Q's first columns: the reflectors applied, last first, to the unit vectors.
  std::vector<double> q(rows * columns, 0.0);
  for (std::size_t k = 0; k < columns && k < rows; ++k) q[k * rows + k] = 1.0;
  for (std::size_t j = std::min(columns, rows); j-- > 0;) {
    if (lengths[j] == 0.0) continue;
    const double* v = reflectors.data() + j * rows;
    for (std::size_t k = 0; k < columns; ++k) {
      double* w = q.data() + k * rows;
      const double f = 2.0 * dotFrom(v, w, j, rows) / lengths[j];
      for (std::size_t i = j; i < rows; ++i) w[i] -= f * v[i];
    }
  }
  std::vector<HatBlock> blocks(n);
  for (std::size_t i = 0; i < n; ++i) {
    HatBlock& b = blocks[i];
    for (std::size_t k = 0; k < columns; ++k) {
      const double qx = q[k * rows + i];
      // The rows hold the n X equations first and the n Y equations after them, hence the offset
      // n.
      const double qy = q[k * rows + n + i];
      b.xx += qx * qx;
      b.xy += qx * qy;
      b.yy += qy * qy;
    }
  }
  return blocks;
}

DirectionStatistics fitStatistics(const DirectionFit& fit, const DirectionResiduals& residuals, int degree) {
  DirectionStatistics out;
  const std::size_t n = residuals.points.size();
  out.observations = 2 * static_cast<int>(n);
  out.unknowns = 2 * (degree + 1);
  out.degreesOfFreedom = out.observations - out.unknowns;
  out.meanErrorKnown = residuals.meanErrorKnown;
  out.meanError = residuals.meanError;
  // With 5 points and degree 1 there are 10 - 4 = 6 degrees of freedom, so the test runs and d is
  // 4.
  out.testAvailable = out.degreesOfFreedom >= kTestFreedom;
  const int d = out.degreesOfFreedom - 2;
  if (out.testAvailable) out.testBound = pointTestBound(d);
  // The floor keeps the divisions below finite when the fit passes through the points almost
  // exactly.
  const double sigma = std::max(out.meanError, kMeanErrorFloor);
  const double sum = residuals.sumOfSquares;

  const std::vector<HatBlock> blocks = hatBlocks(fit.powers);
  out.points.resize(n);
  // Cleared by a single point without a left-out residual, as a mean over the others would
  // mislead.
  out.leftOutRmsKnown = n > 0;
  double leftOutSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    PointStatistics& p = out.points[i];
    const Residual& v = residuals.points[i];
    const HatBlock& h = blocks[i];
    p.vY = v.vY;
    p.vX = v.vX;
    // The share of an error in the observation that shows in its own residual; near 0 the point
    // pulls the fit onto itself.
    p.redundancyX = 1.0 - h.xx;
    p.redundancyY = 1.0 - h.yy;
    const double length = std::hypot(v.vY, v.vX);
    if (length > out.worstResidual) {
      out.worstResidual = length;
      out.worstPoint = i;
    }
    const bool checked = p.redundancyX > kNoRedundancy && p.redundancyY > kNoRedundancy;
    if (out.meanErrorKnown && checked) {
      p.standardizedKnown = true;
      p.standardizedX = v.vX / (sigma * std::sqrt(p.redundancyX));
      p.standardizedY = v.vY / (sigma * std::sqrt(p.redundancyY));
    }
    // (I − H_pp)⁻¹ v_p, X first.
    const double det = p.redundancyX * p.redundancyY - h.xy * h.xy;
    // A determinant near zero means the fit depends on this point in some direction, so leaving it
    // out has no usable answer.
    if (!checked || det <= kNoRedundancy * kNoRedundancy) {
      out.leftOutRmsKnown = false;
      continue;
    }
    p.leftOutKnown = true;
    // With both redundancies 0.5, h.xy 0 and vX 2, the left-out residual is 0.5 * 2 / 0.25 = 4.
    p.leftOutX = (p.redundancyY * v.vX + h.xy * v.vY) / det;
    p.leftOutY = (h.xy * v.vX + p.redundancyX * v.vY) / det;
    leftOutSum += p.leftOutX * p.leftOutX + p.leftOutY * p.leftOutY;
    const double leftOutLength = std::hypot(p.leftOutY, p.leftOutX);
    if (leftOutLength > out.worstLeftOut) {
      out.worstLeftOut = leftOutLength;
      out.worstLeftOutPoint = i;
    }
    if (!out.testAvailable) continue;
    // The amount by which the sum of squares falls when the point is dropped. What remains has d
    // degrees of freedom, and testValue compares q per coordinate with that variance.
    const double q = v.vX * p.leftOutX + v.vY * p.leftOutY;
    const double s2 = std::max((sum - q) / static_cast<double>(d), kMeanErrorFloor * kMeanErrorFloor);
    p.tested = true;
    p.testValue = q / (2.0 * s2);
    p.probability = pointTestProbability(p.testValue, d);
    p.flagged = p.probability < kPointTestAlpha;
    if (p.flagged) ++out.flaggedPoints;
  }
  // Divided by the number of observations, two per point, so this is a value per coordinate.
  if (out.leftOutRmsKnown) out.leftOutRms = std::sqrt(leftOutSum / static_cast<double>(out.observations));
  return out;
}

}  // namespace mx::koefax
