/*
 * Fills the table power by power but stores it point by point, so the terms summed for one point
 * lie side by side.
 */
#include "polar_powers.hpp"

namespace mx::inline koefax {

PolarPowers::PolarPowers(const std::vector<PolarForm>& polar, int degree)
    : points_(polar.size()), degree_(degree), terms_(static_cast<std::size_t>(degree) * polar.size()) {
  const auto stride = static_cast<std::size_t>(degree);
  for (int k = 1; k <= degree; ++k) {
    // With degree 3, k = 2 fills slots 1, 4, 7.
    PowerTerm* column = terms_.data() + static_cast<std::size_t>(k - 1);
    for (std::size_t i = 0; i < points_; ++i) column[i * stride] = powerTerm(polar[i], k);
  }
}

PlanePoint evaluatePowers(const PolyCoefficients& polynomial, const PolarPowers& powers, std::size_t i) {
  return sumOfTerms(polynomial, [&powers, i](int k) { return powers.term(k, i); });
}

}  // namespace mx::koefax
