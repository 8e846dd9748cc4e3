// The outlier test of one common point (data snooping by points): both
// coordinates of the point are left out together, and their residual
// from the fit without them is measured against the mean error of that
// fit.  With e_p the point's two residuals, H_pp its 2 × 2 block of the
// hat matrix and f the degrees of freedom of the whole fit,
//
//   q = e_pᵀ (I − H_pp)⁻¹ e_p,   s² = (S − q) / (f − 2),   T = q / (2 s²),
//
// and T follows Fisher's F distribution with 2 and f − 2 degrees of
// freedom when the point is as good as the others (normal errors of one
// standard deviation in every coordinate).  With two numerator degrees of
// freedom the distribution is closed: P(T > t) = (1 + 2t / d)^(−d/2),
// d = f − 2.  The point is flagged when P(T > t) < α.
//
// Why this test: a surveyor removes a point, not a coordinate, and a 1 m
// blunder shows in a direction that the axes do not know; the test on the
// residual vector does not change when the axes turn.  The standard
// deviation comes from the fit without the point, so a blunder does not
// hide itself by swelling the mean error, and koefax needs no a priori
// accuracy.  α = 0.001 is Baarda's usual level for data snooping; it
// holds for each point, so among 100 good points one is flagged in about
// one fit of ten.
#pragma once

namespace mx::inline koefax {

inline constexpr double kPointTestAlpha = 0.001;

// The value t with P(T > t) = alpha for T ~ F(2, d), d ≥ 1.
double pointTestBound(int d, double alpha = kPointTestAlpha);

// P(T > t) for T ~ F(2, d).
double pointTestProbability(double t, int d);

}  // namespace mx::koefax
