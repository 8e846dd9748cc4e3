/*
 * Evaluates the complex polynomial at one centred polar point, at one source point, or over whole
 * lists in place. The point forms reduce to the centroid, take polarForm and add the terms through
 * sumOfTerms. The list form writes the same arithmetic out in batch loops, so a change to the
 * order of operations in one must be repeated in the other to keep the results equal bit for bit.
 */
#include "conformal_polynomial.hpp"

#include <cmath>

#include "point_batch.hpp"

namespace mx {

PolarForm polarForm(double y, double x, const PolarAngles& angles) {
  return {std::sqrt(x * x + y * y), polarAngle(y, x, angles)};
}

PlanePoint evaluatePolar(const PolyCoefficients& polynomial, const PolarForm& at) {
  return sumOfTerms(polynomial, [&at](int k) { return powerTerm(at, k); });
}

PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x) {
  x = x - polynomial.xs;
  y = y - polynomial.ys;
  return evaluatePolar(polynomial, polarForm(y, x, evaluationAngles));
}

void evaluatePolynomial(const PolyCoefficients& polynomial, std::span<double> y, std::span<double> x) {
  const auto& a = polynomial.a;
  const auto& b = polynomial.b;
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues r, theta, xOut, yOut, c, s, rk;
    for (std::size_t i = 0; i < count; ++i) {
      const double xc = second[i] - polynomial.xs;
      const double yc = first[i] - polynomial.ys;
      r[i] = std::sqrt(xc * xc + yc * yc);
      theta[i] = polarAngle(yc, xc, evaluationAngles);
      xOut[i] = a[0];
      // For k = 0 the power and the cosine are 1 and the sine is 0, which leaves a[0] and −b[0].
      yOut[i] = -b[0];
    }
    for (int k = 1; k < polynomial.nc; ++k) {
      const auto j = static_cast<std::size_t>(k);
      const double multiple = static_cast<double>(k);
      // A sine and a cosine of one angle in one loop: the library's pair call.
      for (std::size_t i = 0; i < count; ++i) {
        c[i] = std::cos(multiple * theta[i]);
        s[i] = std::sin(multiple * theta[i]);
      }
      for (std::size_t i = 0; i < count; ++i) rk[i] = std::pow(r[i], multiple);
      for (std::size_t i = 0; i < count; ++i) {
        xOut[i] = xOut[i] + rk[i] * (a[j] * c[i] + b[j] * s[i]);
        yOut[i] = yOut[i] + rk[i] * (a[j] * s[i] - b[j] * c[i]);
      }
    }
    // The inputs are overwritten last, with Y' in the first list.
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = yOut[i];
      second[i] = xOut[i];
    }
  });
}

}  // namespace mx
