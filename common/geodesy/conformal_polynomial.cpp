#include "conformal_polynomial.hpp"

#include <cmath>

#include "point_batch.hpp"

namespace mx::inline geodesy {

PolarForm polarForm(double y, double x, const PolarAngles& angles) {
  return {std::sqrt(x * x + y * y), polarAngle(y, x, angles)};
}

PlanePoint evaluatePolar(const PolyCoefficients& polynomial, const PolarForm& at) {
  return sumOfTerms(polynomial, [&at](int k) { return powerTerm(at, k); });
}

void evaluatePolynomial(const PolyCoefficients& polynomial, std::span<double> y, std::span<double> x) {
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues r, theta, xOut, yOut, cosine, sine, power;
    for (std::size_t i = 0; i < count; ++i) {
      const double xc = second[i] - polynomial.xs;
      const double yc = first[i] - polynomial.ys;
      const PolarForm at = polarForm(yc, xc, evaluationAngles);
      r[i] = at.r;
      theta[i] = at.theta;
      xOut[i] = polynomial.a[0];
      yOut[i] = -polynomial.b[0];
    }
    for (int k = 1; k < polynomial.nc; ++k) {
      const double multiple = static_cast<double>(k);
      // A sine and a cosine of one angle in one loop: the library's pair call.
      for (std::size_t i = 0; i < count; ++i) {
        cosine[i] = std::cos(multiple * theta[i]);
        sine[i] = std::sin(multiple * theta[i]);
      }
      for (std::size_t i = 0; i < count; ++i) power[i] = std::pow(r[i], multiple);
      for (std::size_t i = 0; i < count; ++i) addTerm(polynomial, k, {power[i], cosine[i], sine[i]}, xOut[i], yOut[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = yOut[i];
      second[i] = xOut[i];
    }
  });
}

PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x) {
  return asListOfOne<PlanePoint>(y, x, [&polynomial](std::span<double> yList, std::span<double> xList) {
    evaluatePolynomial(polynomial, yList, xList);
  });
}

}  // namespace mx::geodesy
