// Residuals of one fitted direction, its mean error, and the gross-error
// test of the common points.
#pragma once

#include <vector>

#include "common_point.hpp"
#include "least_squares_fit.hpp"

namespace mx::inline koefax {

// A point fails when a residual exceeds 3M or 10 m, the comparisons strict:
// a residual exactly on the bound passes.
inline constexpr double kGrossErrorFactor = 3.0;
inline constexpr double kGrossErrorLimit = 10.0;  // metres

struct Residual {
  double tY = 0.0;  // target computed by the polynomial
  double tX = 0.0;
  double vY = 0.0;  // computed minus given
  double vX = 0.0;
};

struct DirectionResiduals {
  std::vector<Residual> points;
  double sumOfSquares = 0.0;
  bool meanErrorKnown = false;  // n − N ≥ 2: more observations than unknowns
  double meanError = 0.0;       // M = √(S / (2n − (2N + 2)))
};

DirectionResiduals computeResiduals(const std::vector<CommonPoint>& points, int degree, const DirectionFit& fit);

bool failsGrossErrorTest(const Residual& residual, double meanError);

// True when a point of the direction fails; never when the mean error is unknown.
bool hasGrossError(const DirectionResiduals& residuals);

}  // namespace mx::koefax
