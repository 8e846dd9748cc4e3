// A whole koefax fit at the limits: 500 common points at degree 10, both
// directions with their residuals and the documentation lines, the files
// aside.  Reported as time per job.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string_view>
#include <vector>

#include "adjustment_report.hpp"
#include "channel.hpp"
#include "least_squares_fit.hpp"
#include "residuals.hpp"
#include "text_stream.hpp"

namespace {

using namespace mx;

// A disk file that keeps nothing.
class DiscardChannel final : public Channel {
 public:
  void put(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  LineRead getLine(std::string& line) override {
    line.clear();
    return LineRead::endOfFile;
  }
  CloseResult close() override { return {}; }
};

// 500 points over the country, the other side a smooth conformal image.
std::vector<CommonPoint> countryPoints() {
  std::vector<CommonPoint> points;
  for (int i = 0; i < kMaxCommonPoints; ++i) {
    CommonPoint p;
    p.y1 = 430000.0 + 500000.0 * std::fmod(0.6180339887 * i, 1.0);
    p.x1 = 50000.0 + 300000.0 * std::fmod(0.7548776662 * i, 1.0);
    const std::complex<double> z(p.x1 - 200000.0, p.y1 - 650000.0);
    const std::complex<double> w = std::complex<double>(15000.0, -9000.0) + std::complex<double>(-0.9999, 0.0003) * z +
                                   std::complex<double>(1e-9, -2e-9) * z * z;
    p.y2 = w.imag();
    p.x2 = w.real();
    points.push_back(p);
  }
  return points;
}

void FitJob500PointsDegree10(benchmark::State& state) {
  constexpr int kDegree = 10;
  const std::vector<CommonPoint> prepared = countryPoints();
  TextStream documentation("DOC", StreamKind::disk, std::make_unique<DiscardChannel>());
  AdjustmentReport report(documentation, FitPair::eovSzt);
  for (auto _ : state) {
    std::vector<CommonPoint> points = prepared;
    const std::vector<PlanePoint> eov = saveSource(points);
    for (int direction = 0; direction < 2; ++direction) {
      if (direction == 1) {
        switchDirection(points, eov);
        report.writeExchangedList(points);
      }
      const DirectionFit fit = fitDirection(points, kDegree);
      report.writeCentroid(kDegree, fit.coefficients);
      report.writeCoefficients(fit.coefficients);
      const DirectionResiduals residuals = computeResiduals(points, kDegree, fit);
      report.writeResiduals(points, residuals);
      benchmark::DoNotOptimize(hasGrossError(residuals));
    }
  }
}
BENCHMARK(FitJob500PointsDegree10)->Unit(benchmark::kMillisecond);

// One direction's fit alone: design columns, normal equations, inversion.
void FitDirection500PointsDegree10(benchmark::State& state) {
  const std::vector<CommonPoint> prepared = countryPoints();
  for (auto _ : state) {
    std::vector<CommonPoint> points = prepared;
    benchmark::DoNotOptimize(fitDirection(points, 10).coefficients);
  }
}
BENCHMARK(FitDirection500PointsDegree10)->Unit(benchmark::kMicrosecond);

}  // namespace
