// The analysis koefax started with arguments makes of a fit beyond the
// documentation file: both directions refitted from the prepared common
// points (the same arithmetic, so the same coefficients), the statistics of
// every point, the check points that took no part in the fit, the convex
// hull of the common points, and the fits of every lower degree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common_point.hpp"
#include "fit_pair.hpp"
#include "fit_statistics.hpp"
#include "least_squares_fit.hpp"
#include "residuals.hpp"

namespace mx::inline koefax {

// A check point: computed by the polynomial as meridax would, minus given.
struct CheckResidual {
  double vY = 0.0;
  double vX = 0.0;
  double outside = 0.0;  // metres outside the hull of the common points, in the source plane
};

struct CheckSummary {
  std::vector<CheckResidual> points;
  bool known = false;   // there are check points
  double rms = 0.0;     // √(Σ (vY² + vX²) / 2m), metres a coordinate
  double worst = 0.0;   // the longest residual vector
  std::size_t worstPoint = 0;
};

// One fitted direction, source in (y1, x1) as prepared, not centred.
struct DirectionAnalysis {
  std::string label;  // "EOV -> SZT"
  int degree = 0;
  std::vector<CommonPoint> points;  // the direction's source and target
  std::vector<CommonPoint> checks;
  DirectionFit fit;
  DirectionResiduals residuals;        // when the fit is trusted
  DirectionStatistics statistics;      // when the fit is trusted
  CheckSummary checkSummary;
  std::vector<PlanePoint> hull;        // of the source points
};

// One degree of the comparison.
struct DegreeRow {
  int degree = 0;
  FitVerdict verdict = FitVerdict::trusted;
  DirectionStatistics statistics;
  CheckSummary checks;
};

// Every degree from 0 to the header's; `best` predicts best: the lowest
// check-point RMS when there are check points, else the lowest left-out
// RMS (of equals the lower degree).
struct DegreeComparison {
  std::vector<DegreeRow> rows;
  std::optional<std::size_t> best;
  bool byCheckPoints = false;
};

// The second system's name in the labels: SZT, GAK, WGS.
std::string secondSystemName(FitPair pair);
// The plane of the second system as the area file names it.
std::string secondPlaneName(FitPair pair);

// The points with source and target exchanged.
std::vector<CommonPoint> exchanged(const std::vector<CommonPoint>& points);

// Fits and analyses one direction.
DirectionAnalysis analyseDirection(std::string label, std::vector<CommonPoint> points,
                                   std::vector<CommonPoint> checks, int degree);

// The residuals of check points under a fitted polynomial.
CheckSummary checkResiduals(const PolyCoefficients& polynomial, const std::vector<CommonPoint>& checks,
                            const std::vector<PlanePoint>& hull);

DegreeComparison compareDegrees(const std::vector<CommonPoint>& points, const std::vector<CommonPoint>& checks,
                                int highestDegree);

// The source places of the points.
std::vector<PlanePoint> sourcePlaces(const std::vector<CommonPoint>& points);

}  // namespace mx::koefax
