/*
 * Evaluates the closed upper tail of F(2, d) and its inverse, so each function undoes the other.
 */
#include "point_test.hpp"

#include <cmath>

namespace mx::inline koefax {

double pointTestBound(int d, double alpha) {
  const double dd = static_cast<double>(d);
  return dd / 2.0 * (std::pow(alpha, -2.0 / dd) - 1.0);
}

double pointTestProbability(double t, int d) {
  const double dd = static_cast<double>(d);
  return std::pow(1.0 + 2.0 * t / dd, -dd / 2.0);
}

}  // namespace mx::koefax
