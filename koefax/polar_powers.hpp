// The powers 1..N of every centred source point of a fit, r^k, cos kθ and
// sin kθ, made once by the same library calls that evaluatePolar makes:
// the fit's design columns and its residuals are built from them, so that
// each call is made once per point and power, not once for the design and
// again for the residuals.
#pragma once

#include <cstddef>
#include <vector>

#include "conformal_polynomial.hpp"

namespace mx::inline koefax {

class PolarPowers {
 public:
  PolarPowers() = default;
  // The calls of each power k run over all points before the next power,
  // so that the points' calls do not wait on one another.
  PolarPowers(const std::vector<PolarForm>& polar, int degree);

  std::size_t points() const { return points_; }
  int degree() const { return degree_; }
  // Power k of point i, k = 1..degree().
  const PowerTerm& term(int k, std::size_t i) const {
    return terms_[i * static_cast<std::size_t>(degree_) + static_cast<std::size_t>(k - 1)];
  }

 private:
  std::size_t points_ = 0;
  int degree_ = 0;
  std::vector<PowerTerm> terms_;  // point by point, its powers in order
};

// evaluatePolar at point i of the powers, bit for bit: the same sum of the
// same terms.  The polynomial's degree is at most the powers' degree.
PlanePoint evaluatePowers(const PolyCoefficients& polynomial, const PolarPowers& powers, std::size_t i);

}  // namespace mx::koefax
