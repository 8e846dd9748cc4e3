/*
 * Turns a fitted polynomial into target places, residuals and one mean error; the tests then judge
 * each residual against that mean error, so computeResiduals comes first.
 */
#include "residuals.hpp"

#include <cmath>

namespace mx::inline koefax {

DirectionResiduals computeResiduals(const std::vector<CommonPoint>& points, int degree, const DirectionFit& fit) {
  DirectionResiduals result;
  result.points.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlanePoint t = evaluatePowers(fit.coefficients, fit.powers, i);
    Residual r{t.y, t.x, t.y - points[i].y2, t.x - points[i].x2};
    result.sumOfSquares = result.sumOfSquares + (r.vY * r.vY + r.vX * r.vX);
    result.points.push_back(r);
  }
  // Observations 2n less unknowns 2N + 2.
  const int redundancy = 2 * (static_cast<int>(points.size()) - degree) - 2;
  // Four points at degree 3 give 2 * (4 - 3) - 2 = 0: the root is then skipped and meanError stays
  // 0.
  result.meanErrorKnown = redundancy > 0;
  if (result.meanErrorKnown) result.meanError = std::sqrt(result.sumOfSquares / static_cast<double>(redundancy));
  return result;
}

bool failsGrossErrorTest(const Residual& residual, double meanError) {
  // With M = 4 m this bound is 12 m, and the 10 m limit decides.
  const double bound = kGrossErrorFactor * meanError;
  const double vx = std::abs(residual.vX);
  const double vy = std::abs(residual.vY);
  return vx > bound || vy > bound || vx > kGrossErrorLimit || vy > kGrossErrorLimit;
}

bool hasGrossError(const DirectionResiduals& residuals) {
  // meanError is still 0 here, and a bound of 0 would fail each nonzero residual.
  if (!residuals.meanErrorKnown) return false;
  bool found = false;
  for (const Residual& r : residuals.points) found = found || failsGrossErrorTest(r, residuals.meanError);
  return found;
}

}  // namespace mx::koefax
