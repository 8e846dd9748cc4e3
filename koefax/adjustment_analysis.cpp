/*
 * Refits common points with a polynomial and measures how well it holds, at its own points and at
 * check points that had no part in it. analyseDirection runs one direction as a chain: hull of the
 * source places, fit, residuals, statistics, then checkResiduals; compareDegrees repeats the chain
 * from the fit on for each degree and remembers the row that predicts best. The opposite direction
 * has no code of its own: the caller passes the points through exchanged() first. Results that
 * rest on the coefficients are filled only after a trusted verdict.
 */
#include "adjustment_analysis.hpp"

#include <cmath>
#include <utility>

#include "conformal_polynomial.hpp"
#include "convex_hull.hpp"

namespace mx::inline koefax {

std::string secondSystemName(FitPair pair) {
  switch (pair) {
    case FitPair::eovSzt: return "SZT";
    case FitPair::eovGaussKruger: return "GAK";
    case FitPair::eovWgs: return "WGS";
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return "?";
}

std::string secondPlaneName(FitPair pair) {
  switch (pair) {
    case FitPair::eovSzt: return "SZT";
    case FitPair::eovGaussKruger: return "GAK-21";
    case FitPair::eovWgs: return "WGS-plane";
  }
  return "?";
}

std::vector<CommonPoint> exchanged(const std::vector<CommonPoint>& points) {
  std::vector<CommonPoint> out = points;
  for (CommonPoint& p : out) {
    std::swap(p.y1, p.y2);
    std::swap(p.x1, p.x2);
  }
  return out;
}

std::vector<PlanePoint> sourcePlaces(const std::vector<CommonPoint>& points) {
  std::vector<PlanePoint> places;
  places.reserve(points.size());
  for (const CommonPoint& p : points) places.push_back({p.y1, p.x1});
  return places;
}

CheckSummary checkResiduals(const PolyCoefficients& polynomial, const std::vector<CommonPoint>& checks,
                            const std::vector<PlanePoint>& hull) {
  CheckSummary out;
  out.known = !checks.empty();
  double sum = 0.0;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const CommonPoint& c = checks[i];
    const PlanePoint t = evaluatePolynomial(polynomial, c.y1, c.x1);
    // Computed minus given in the target plane, while the distance to the hull is taken in the
    // source plane, so the hull must come from the source places of the same direction.
    CheckResidual r{t.y - c.y2, t.x - c.x2, distanceOutsideHull(hull, {c.y1, c.x1})};
    sum += r.vY * r.vY + r.vX * r.vX;
    const double length = std::hypot(r.vY, r.vX);
    if (length > out.worst) {
      out.worst = length;
      out.worstPoint = i;
    }
    out.points.push_back(r);
  }
  // Each point brings two coordinates, hence 2m: residuals (3, 4) and (0, 0) give sum 25 and rms
  // √(25 / 4) = 2.5, while worst is 5 at index 0. Without check points the division would be by
  // zero, so rms stays 0 and known is false.
  if (out.known) out.rms = std::sqrt(sum / (2.0 * static_cast<double>(checks.size())));
  return out;
}

DirectionAnalysis analyseDirection(std::string label, std::vector<CommonPoint> points,
                                   std::vector<CommonPoint> checks, int degree) {
  DirectionAnalysis a;
  a.label = std::move(label);
  a.degree = degree;
  a.points = std::move(points);
  a.checks = std::move(checks);
  a.hull = convexHull(sourcePlaces(a.points));
  // The fit and the residuals work on this copy, so a.points keeps the prepared coordinates for
  // the caller whatever happens to the copy. computeResiduals must get the same copy that went
  // through fitDirection.
  std::vector<CommonPoint> work = a.points;
  a.fit = fitDirection(work, degree);
  // The label, points, check points, hull and verdict are already in place; residuals, statistics
  // and the check summary keep their empty defaults.
  if (!a.fit.trusted()) return a;
  a.residuals = computeResiduals(work, degree, a.fit);
  a.statistics = fitStatistics(a.fit, a.residuals, degree);
  a.checkSummary = checkResiduals(a.fit.coefficients, a.checks, a.hull);
  return a;
}

DegreeComparison compareDegrees(const std::vector<CommonPoint>& points, const std::vector<CommonPoint>& checks,
                                int highestDegree) {
  DegreeComparison out;
  out.byCheckPoints = !checks.empty();
  const std::vector<PlanePoint> hull = convexHull(sourcePlaces(points));
  double bestValue = 0.0;
  for (int degree = 0; degree <= highestDegree; ++degree) {
    DegreeRow row;
    row.degree = degree;
    // A fresh copy for each degree, so that no fit starts from points an earlier one has worked
    // on.
    std::vector<CommonPoint> work = points;
    const DirectionFit fit = fitDirection(work, degree);
    row.verdict = fit.verdict;
    if (fit.trusted()) {
      const DirectionResiduals residuals = computeResiduals(work, degree, fit);
      row.statistics = fitStatistics(fit, residuals, degree);
      row.checks = checkResiduals(fit.coefficients, checks, hull);
      const bool known = out.byCheckPoints ? row.checks.known : row.statistics.leftOutRmsKnown;
      const double value = out.byCheckPoints ? row.checks.rms : row.statistics.leftOutRms;
      // The row is pushed after this, so rows.size() is its own index, which equals the degree.
      // The strict comparison keeps the earlier row on a tie: values 0.30, 0.12, 0.12 leave best
      // at 1. An untrusted degree still gets a row but cannot become best.
      if (known && (!out.best || value < bestValue)) {
        out.best = out.rows.size();
        bestValue = value;
      }
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace mx::koefax
