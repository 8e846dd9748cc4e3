// The conformal polynomial that links EOV with SZT, with Gauss-Krüger in
// the 21° zone and with the WGS plane values: fitted by koefax on common
// points, evaluated by meridax's polynomial steps.
//
//   X' + i Y' = Σ_{k=0}^{NC-1} (A[k] − i B[k]) z^k,   z = (X − XS) + i (Y − YS)
//
// with (Y, X) the source point and (YS, XS) the centroid of the source
// points of the fit.  z^k is formed in polar form, r^k (cos kθ + i sin kθ);
// the real part of the sum is the X (second) coordinate, the imaginary part
// the Y (first) one.  This file is the contract between the two programs:
// the fit builds its design columns from the same polar form, and its
// residuals come from the same evaluation that meridax runs.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"
#include "polar_angle.hpp"

namespace mx::inline geodesy {

// One fitted direction, as a coefficient file record holds it.  Record 1 of
// a file maps EOV onto the other system, record 2 back.
struct PolyCoefficients {
  static constexpr int maxTerms = 11;
  std::int32_t nc = 0;  // polynomial degree + 1
  double ys = 0.0;      // source centroid, metres
  double xs = 0.0;
  std::array<double, maxTerms> a{};  // real parts; a[k] belongs to power k
  std::array<double, maxTerms> b{};  // imaginary parts with reversed sign
};

// Fit and evaluation take θ with the same axis band (0.0001 m) and the same
// 14-digit quarter turns 1.5707963267948 and 4.7123889803845 on it.  Off
// the band the fit (koefax) lifts atan(y / x) by the full π and 2π, the
// evaluation (meridax's steps) by the 14-digit 3.1415926535897 and
// 6.2831853071794.  The two differ by less than 1e-13 rad, some hundredths
// of a micrometre 300 km from the centroid; both are kept as they have
// always been, so that every stored coefficient file still gives the
// numbers it always gave.
inline constexpr PolarAngles fitAngles{angles::axisTolerance, angles::halfPi, angles::threeHalvesPi, angles::pi,
                                       2.0 * angles::pi};
inline constexpr PolarAngles evaluationAngles{angles::axisTolerance, angles::halfPi, angles::threeHalvesPi,
                                              angles::pi14, angles::twoPi14};

// A centred point in polar form.
struct PolarForm {
  double r = 0.0;
  double theta = 0.0;  // from +X towards +Y, in [0, 2π)
};

// r = √(x² + y²) and θ of the centred point.
PolarForm polarForm(double y, double x, const PolarAngles& angles);

// One power of a centred point: r^k, cos kθ and sin kθ.
struct PowerTerm {
  double power = 0.0;
  double cosine = 0.0;
  double sine = 0.0;
};

// The term of power k as evaluatePolar makes it: r^k by the general power
// function, the angle k·θ.
inline PowerTerm powerTerm(const PolarForm& at, int k) {
  const double multiple = static_cast<double>(k);
  return {std::pow(at.r, multiple), std::cos(multiple * at.theta), std::sin(multiple * at.theta)};
}

// Adds the term of power k to a running sum of the polynomial:
//   X' += r^k (A[k] cos kθ + B[k] sin kθ),   Y' += r^k (A[k] sin kθ − B[k] cos kθ).
inline void addTerm(const PolyCoefficients& polynomial, int k, const PowerTerm& t, double& xSum, double& ySum) {
  const auto i = static_cast<std::size_t>(k);
  xSum = xSum + t.power * (polynomial.a[i] * t.cosine + polynomial.b[i] * t.sine);
  ySum = ySum + t.power * (polynomial.a[i] * t.sine - polynomial.b[i] * t.cosine);
}

// The sum of the polynomial over its terms, termOf(k) giving the PowerTerm
// of power k: the constant term A[0], −B[0] first, then the powers
// 1..NC−1 in order.  Terms made once and kept give the same sum, bit for
// bit, as terms made afresh.
template <class TermOf>
PlanePoint sumOfTerms(const PolyCoefficients& polynomial, TermOf termOf) {
  double xOut = polynomial.a[0];
  double yOut = -polynomial.b[0];
  for (int k = 1; k < polynomial.nc; ++k) addTerm(polynomial, k, termOf(k), xOut, yOut);
  return {yOut, xOut};
}

// The polynomial at a centred point given in polar form: (Y', X').  The sum
// starts with the constant term A[0], −B[0] and adds the powers 1..NC−1 in
// order, r^k by the general power function.
PlanePoint evaluatePolar(const PolyCoefficients& polynomial, const PolarForm& at);

// The polynomial at the source points (y, x), as meridax's steps evaluate
// it, a whole list in place: each point reduced to the centroid, then in
// polar form with evaluationAngles; (y, x) becomes the polynomial's (y, x).
void evaluatePolynomial(const PolyCoefficients& polynomial, std::span<double> y, std::span<double> x);

// One point, as a list of one.
PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x);

}  // namespace mx::geodesy
