// What the residuals of one fitted direction say about each common point.
//
// The fit solves the 2n observation equations A x = ℓ (the X equations of
// all points, then the Y equations, unweighted) for the 2N + 2 unknowns.
// Its hat matrix H = A (AᵀA)⁻¹ Aᵀ carries the observations onto their
// fitted values; here it is formed from an orthogonal (Householder)
// factorization of the same design with its columns scaled to one, not
// from the normal matrix, whose powers r^k span a hundred orders of
// magnitude.  For every observation:
//
//   redundancy        r = 1 − h, the part of an error that shows in its residual;
//   standardized      w = v / (M √r), in units of its own standard deviation;
//   left out          the residual of the point predicted by the fit without
//                     it: both coordinates of the point are left out together,
//                     (I − H_pp)⁻¹ v_p with H_pp the point's 2 × 2 block.
//
// In a conformal fit the block is h I (the design is the real form of a
// complex one), so each coordinate's left-out residual is v / (1 − h).
// The point test is that of point_test.hpp.  M below its floor, the
// rounding of a coordinate to the file's millimetre, is taken as the
// floor: an exact polynomial leaves residuals of rounding only, and they
// prove nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "least_squares_fit.hpp"
#include "residuals.hpp"

namespace mx::inline koefax {

// A coordinate of the common-point file is given to the millimetre; its
// rounding has the standard deviation 1 mm / √12.
inline constexpr double kCoordinateUnit = 0.001;  // metres
inline constexpr double kMeanErrorFloor = 0.000288675134594813;  // kCoordinateUnit / √12

// A redundancy below this is taken as none: the point alone fixes part of
// the polynomial, so nothing checks it.
inline constexpr double kNoRedundancy = 1e-9;

struct PointStatistics {
  double vY = 0.0;  // residual, computed minus given
  double vX = 0.0;
  double redundancyY = 0.0;  // 1 − h
  double redundancyX = 0.0;
  double standardizedY = 0.0;  // v / (M √r); 0 when not known
  double standardizedX = 0.0;
  bool standardizedKnown = false;  // M known and r above kNoRedundancy
  double leftOutY = 0.0;  // predicted by the fit without the point, minus given
  double leftOutX = 0.0;
  bool leftOutKnown = false;  // the point is checked by the others
  double testValue = 0.0;     // T of point_test.hpp
  double probability = 1.0;   // P(T > testValue)
  bool tested = false;        // f ≥ 4 and the point checked by the others
  bool flagged = false;       // probability below kPointTestAlpha
};

struct DirectionStatistics {
  std::vector<PointStatistics> points;
  int observations = 0;      // 2n
  int unknowns = 0;          // 2N + 2
  int degreesOfFreedom = 0;  // f = 2n − 2N − 2
  bool meanErrorKnown = false;
  double meanError = 0.0;          // √(S / f), as the documentation lists it
  double testBound = 0.0;          // T above it is flagged; 0 when no test
  bool testAvailable = false;      // f ≥ 4
  double leftOutRms = 0.0;         // √(Σ |left-out residual|² / 2n), metres a coordinate
  bool leftOutRmsKnown = false;    // every point checked by the others
  double worstResidual = 0.0;      // the longest residual vector, √(vY² + vX²)
  std::size_t worstPoint = 0;
  double worstLeftOut = 0.0;       // the longest left-out residual vector
  std::size_t worstLeftOutPoint = 0;
  int flaggedPoints = 0;
};

// The statistics of a trusted fit with the residuals computed from it.
DirectionStatistics fitStatistics(const DirectionFit& fit, const DirectionResiduals& residuals, int degree);

// The diagonal 2 × 2 blocks of the hat matrix of the fit's design: for
// point i, (h(i, i), h(i, n + i), h(n + i, n + i)), X equation first.
struct HatBlock {
  double xx = 0.0;
  double xy = 0.0;
  double yy = 0.0;
};
std::vector<HatBlock> hatBlocks(const PolarPowers& powers);

}  // namespace mx::koefax
