// Least-squares fit of a conformal polynomial of degree N on the common
// points, one direction at a time:
//
//   X2 + i Y2 = Σ_{k=0..N} (A(k+1) − i B(k+1)) z^k,   z = (X1 − XS) + i (Y1 − YS)
//
// with z^k taken in polar form, r^k (cos kθ + i sin kθ), with the fit's
// angles of conformal_polynomial.hpp.  The 2N + 2
// unknowns, A(1..N+1) then B(1..N+1), come from the normal equations of the
// 2n observation equations (the X equations of all points, then the Y
// equations), solved by inverting the normal matrix in place (Gauss-Jordan
// elimination with complete pivoting: Press et al., Numerical Recipes,
// §2.1).  The residuals come from the evaluation meridax's polynomial steps
// run, evaluatePolar.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "conformal_polynomial.hpp"
#include "common_point.hpp"
#include "coordinates.hpp"

namespace mx {

struct DirectionFit {
  PolyCoefficients coefficients;  // nc = N + 1, the source centroid, A and B
  std::vector<PolarForm> polar;   // of every centred source point (fitAngles), for the residuals
  bool regular = true;            // false: a pivot was exactly 0; A and B then hold nothing
};

// Inverts the square matrix of order m, stored column by column (row i,
// column j at j·m + i, counted from 0), by Gauss-Jordan elimination with
// complete pivoting.  Returns false, leaving the matrix half reduced, when
// the largest remaining pivot is exactly 0.
bool invertInPlace(std::span<double> matrix, std::size_t order);

// Fits one direction: the source (Y1, X1) of every point is reduced to the
// centroid in place, the target (Y2, X2) is left as it is.
DirectionFit fitDirection(std::vector<CommonPoint>& points, int degree);

// The source of the first direction, kept before it is centred, for the
// second direction's target.
std::vector<PlanePoint> saveSource(const std::vector<CommonPoint>& points);

// Exchanges the roles of the systems: the old target becomes the source,
// the saved source of the first direction the target.
void switchDirection(std::vector<CommonPoint>& points, const std::vector<PlanePoint>& savedSource);

}  // namespace mx
