#include "polynomial_steps.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "geodetic_constants.hpp"
#include "layout.hpp"
#include "record_io.hpp"
#include "run_end.hpp"
#include "text_stream.hpp"

namespace mx {

namespace {

constexpr std::string_view kEovSztFile = coefficient_files::eovSzt;
constexpr std::string_view kEovGakFile = coefficient_files::eovGak;
constexpr std::string_view kEovWgsFile = coefficient_files::eovWgs;

// Record 1 maps from EOV, record 2 onto EOV; record 2 is reached by reading record 1.
constexpr int kFromEov = 1;
constexpr int kOntoEov = 2;

constexpr auto kMissingFile = layout(
    R"((/, /, /, /, "   *** A kért transzformáció nem hajtható végre, mert a transzformációs", /, )"
    R"("       polinomok együtthatóit tartalmazó ", A11, " adatfájl nem léte-", /, )"
    R"("       zik, vagy nincs az aktuális directory-ban.", /, )"
    R"("       -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***", /, /))");

// Direction of (x, y) from the x axis towards the y axis, in [0, 2π), with
// the 14-digit angles the coefficient files were fitted with.
double polarAngle(double y, double x) {
  using namespace angles;
  if (std::abs(x) < axisTolerance) return y >= 0.0 ? halfPi : threeHalvesPi;
  const double t = std::atan(y / x);
  if (x < 0.0) return t + pi14;
  if (y < 0.0) return t + twoPi14;
  return t;
}

PolyCoefficients readRecord(std::string_view fileName, int record) {
  const std::unique_ptr<CoefficientReader> reader = CoefficientReader::open(std::string(fileName));
  if (!reader) stopForMissingCoefficientFile(fileName);
  PolyCoefficients polynomial;
  for (int i = 0; i < record; ++i) polynomial = reader->readOrStop();
  // A file that breaks off after the records the step needs did not come
  // whole from koefax: none of it is used.
  const CoefficientRead rest = reader->readToEnd();
  if (rest != CoefficientRead::ok) endRun(coefficientReadMessage(fileName, rest));
  return polynomial;
}

void runPolynomial(PointSet& points, std::string_view fileName, int record) {
  const PolyCoefficients polynomial = readRecord(fileName, record);
  transformWorkingPairs(points, [&polynomial](double y, double x) { return evaluatePolynomial(polynomial, y, x); });
}

}  // namespace

PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x) {
  const auto& a = polynomial.a;
  const auto& b = polynomial.b;
  x = x - polynomial.xs;
  y = y - polynomial.ys;
  const double r = std::sqrt(x * x + y * y);
  const double theta = polarAngle(y, x);
  double xOut = a[0];
  double yOut = -b[0];
  for (int k = 1; k < polynomial.nc; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double c = std::cos(k * theta);
    const double s = std::sin(k * theta);
    const double rk = std::pow(r, static_cast<double>(k));
    xOut = xOut + rk * (a[i] * c + b[i] * s);
    yOut = yOut + rk * (a[i] * s - b[i] * c);
  }
  return {yOut, xOut};
}

void stopForMissingCoefficientFile(std::string_view fileName) {
  write<kMissingFile>(console(), fileName);
  // The console is written out on the way; no closing text follows.
  std::exit(exitFault);
}

void eovToSztPolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovSztFile, kFromEov); }
void sztToEovPolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovSztFile, kOntoEov); }
void gaussKrugerToEovPolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovGakFile, kOntoEov); }
void eovToGaussKrugerPolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovGakFile, kFromEov); }
void wgsPlaneToEovPolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovWgsFile, kOntoEov); }
void eovToWgsPlanePolynomial(PointSet& points, const StepJob&) { runPolynomial(points, kEovWgsFile, kFromEov); }

}  // namespace mx
