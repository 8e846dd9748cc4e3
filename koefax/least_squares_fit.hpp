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
// run, evaluatePolar, on the powers the design was built from.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "conformal_polynomial.hpp"
#include "common_point.hpp"
#include "coordinates.hpp"
#include "polar_powers.hpp"

namespace mx::inline koefax {

// Why a direction's coefficients cannot be trusted, if they cannot: such a
// fit is told as singular and never written.
enum class FitVerdict {
  trusted,
  zeroPivot,             // a pivot of the normal matrix is zero, or negligible (invertInPlace)
  tooFewDistinctPoints,  // fewer distinct source places than N + 1
  notFinite,             // the centroid, the size of the normal matrix or a coefficient
};

struct DirectionFit {
  PolyCoefficients coefficients;  // nc = N + 1, the source centroid, A and B
  std::vector<PolarForm> polar;   // of every centred source point (fitAngles)
  PolarPowers powers;             // their powers 1..N, for the design and the residuals
  FitVerdict verdict = FitVerdict::trusted;  // anything else: A and B hold nothing to use
  int distinctPlaces = 0;         // of the source points; 0 when the fit stopped before counting them
  bool trusted() const { return verdict == FitVerdict::trusted; }
};

// A pivot counts as zero when its magnitude is at most this share of
// sqrt(a(r,r) a(c,c)), the diagonal elements, in the matrix as given, of
// the row r and the column c it comes from.  In the normal matrix that
// share is the part of a column's sum of squares that the columns pivoted
// before it leave unexplained: free of scale, so a fit over a few
// millimetres is judged as one over the country, and each power of r
// against its own size (2n for the constant term, some 1e110 for r^10
// over the country; a bound on the largest element alone, m eps of it,
// would refuse every country-wide fit of degree 2 and more).
// Measured shares: a column that depends on the others keeps rounding only,
// 2e-14 and less (degree 10 from three places, seven points within 2 cm
// with one 270 km away, a second direction at two places); well-posed fits
// keep 4e-7 and more (0.3 in the examples, 0.16 for degree 10 from 500
// points over the country or within 3 cm, 1e-5 for degree 10 through
// eleven points within 5 mm, 4e-7 through eleven points on a line 1 mm
// apart).  1e-10 lies some three orders of magnitude from either side; the
// fits it lets through are computed exactly as before.  A matrix without a
// diagonal (a permutation) is held to the exact test only.
inline constexpr double kNegligiblePivot = 1e-10;

enum class Inversion {
  done,
  zeroPivot,        // the largest remaining pivot is exactly 0
  negligiblePivot,  // it is not above kNegligiblePivot of its row and column
};

// The fit's design, column by column into `columns`: 2N + 2 columns of 2n
// rows, column j from columns + j·2n; A(1..N+1), then B(1..N+1); rows
// 0..n-1 the X equations, n..2n-1 the Y equations; N the powers' degree.
void writeDesignColumns(const PolarPowers& powers, double* columns);

// Inverts the square matrix of order m, stored column by column (row i,
// column j at j·m + i, counted from 0), by Gauss-Jordan elimination with
// complete pivoting.  Stops, leaving the matrix half reduced, at the first
// pivot that counts as zero.
Inversion invertInPlace(std::span<double> matrix, std::size_t order);

// Fits one direction: the source (Y1, X1) of every point is reduced to the
// centroid in place, the target (Y2, X2) is left as it is.  The verdict is
// the first of: a centroid or normal matrix that is not finite, an exact
// zero pivot, fewer distinct source places than N + 1 (a conformal
// polynomial of degree N is fixed by N + 1 points), a negligible pivot,
// a coefficient that is not finite.
DirectionFit fitDirection(std::vector<CommonPoint>& points, int degree);

// The source of the first direction, kept before it is centred, for the
// second direction's target.
std::vector<PlanePoint> saveSource(const std::vector<CommonPoint>& points);

// Exchanges the roles of the systems: the old target becomes the source,
// the saved source of the first direction the target.
void switchDirection(std::vector<CommonPoint>& points, const std::vector<PlanePoint>& savedSource);

}  // namespace mx::koefax
