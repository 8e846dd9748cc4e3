#include "conformal_polynomial.hpp"

#include <cmath>

namespace mx {

PolarForm polarForm(double y, double x, const PolarAngles& angles) {
  return {std::sqrt(x * x + y * y), polarAngle(y, x, angles)};
}

PlanePoint evaluatePolar(const PolyCoefficients& polynomial, const PolarForm& at) {
  const auto& a = polynomial.a;
  const auto& b = polynomial.b;
  double xOut = a[0];
  double yOut = -b[0];
  for (int k = 1; k < polynomial.nc; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double c = std::cos(static_cast<double>(k) * at.theta);
    const double s = std::sin(static_cast<double>(k) * at.theta);
    const double rk = std::pow(at.r, static_cast<double>(k));
    xOut = xOut + rk * (a[i] * c + b[i] * s);
    yOut = yOut + rk * (a[i] * s - b[i] * c);
  }
  return {yOut, xOut};
}

PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x) {
  x = x - polynomial.xs;
  y = y - polynomial.ys;
  return evaluatePolar(polynomial, polarForm(y, x, evaluationAngles));
}

}  // namespace mx
