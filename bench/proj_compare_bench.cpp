// The two routes that bench/compare_with_proj.sh sets against PROJ, over
// jobs of 2000 points: WGS-84 to geocentric XYZ (step 45) and IUGG-67 to
// EOV (steps 32 and 34); and their floor, the cost of just the
// transcendental functions those steps call, in the same number and with
// the very arguments the steps give them:
//
//   WGS -> XYZ, per point   sin, cos, sqrt (prime vertical), cos, sin
//   IUG -> EOV, per point   sin, pow, tan, pow, atan (onto the Gauss sphere),
//                           cos, sin, cos, sin, sqrt, asin, asin, tan, log
//                           (onto the EOV cylinder)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gauss_sphere.hpp"
#include "geodetic_constants.hpp"
#include "point_set.hpp"
#include "route_points.hpp"
#include "route_tree.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace {

using namespace mx;

constexpr SystemCode kEov = 5, kIug = 8, kWgs = 11, kXyz = 12;

// The points of the whole-job comparison: the same grid the script writes
// (latitude 45.8..48.5, longitude 16.2..22.8, heights 100..400 m).
std::unique_ptr<PointSet> gridPoints() { return bench::wgsPoints(); }

void route(benchmark::State& state, SystemCode from, SystemCode to) {
  auto points = gridPoints();
  const Route steps = buildRoute(from, to);
  const StepJob job{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(runRoute(steps, *points, job));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}

void ProjCompareRouteWgsToXyz(benchmark::State& state) { route(state, kWgs, kXyz); }
void ProjCompareRouteIugToEov(benchmark::State& state) { route(state, kIug, kEov); }
BENCHMARK(ProjCompareRouteWgsToXyz)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProjCompareRouteIugToEov)->Unit(benchmark::kMicrosecond);

// The arguments step 45 (WGS-84 to XYZ) gives its functions, point by point.
struct WgsToXyzArguments {
  std::vector<double> lat, radicand, lon;
};

WgsToXyzArguments wgsToXyzArguments(const PointSet& points) {
  WgsToXyzArguments a;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double lat = points.srcY[i] / angles::degreesPerRadian;
    const double sinLat = std::sin(lat);
    a.lat.push_back(lat);
    a.radicand.push_back(1.0 - wgs84::e2 * (sinLat * sinLat));
    a.lon.push_back(points.srcX[i] / angles::degreesPerRadian);
  }
  return a;
}

void ProjCompareFloorWgsToXyz(benchmark::State& state) {
  const auto points = gridPoints();
  const WgsToXyzArguments a = wgsToXyzArguments(*points);
  for (auto _ : state) {
    double sink = 0.0;
    for (std::size_t i = 0; i < a.lat.size(); ++i) {
      sink += std::sin(a.lat[i]) + std::cos(a.lat[i]) + std::sqrt(a.radicand[i]) + std::cos(a.lon[i]) +
              std::sin(a.lon[i]);
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}
BENCHMARK(ProjCompareFloorWgsToXyz)->Unit(benchmark::kMicrosecond);

// The arguments steps 32 and 34 (IUGG-67 onto the Gauss sphere, the sphere
// onto the EOV cylinder) give their functions, formed as the steps form them.
struct IugToEovArguments {
  // step 32
  std::vector<double> phi, base, quarterPlusHalfPhi, tanQuarter, t;
  // step 34
  std::vector<double> lat, dLon, radicand, sinPhiC, sinLambdaC, quarterPlusHalfPhiC, tanC;
};

IugToEovArguments iugToEovArguments(const PointSet& points) {
  using angles::pi;
  const GaussSphere& s = iuggGaussSphere;
  IugToEovArguments a;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double phi = points.srcY[i] * (pi / angles::degreesInPi);
    const double lambda = points.srcX[i] * (pi / angles::degreesInPi);
    const double eSinPhi = s.e * std::sin(phi);
    const double base = (1.0 - eSinPhi) / (1.0 + eSinPhi);
    const double tanQuarter = std::tan(pi / 4.0 + phi / 2.0);
    const double t = s.k * std::pow(base, s.n * s.e / 2.0) * std::pow(tanQuarter, s.n);
    a.phi.push_back(phi);
    a.base.push_back(base);
    a.quarterPlusHalfPhi.push_back(pi / 4.0 + phi / 2.0);
    a.tanQuarter.push_back(tanQuarter);
    a.t.push_back(t);

    const double lat = 2.0 * (std::atan(t) - pi / 4.0);
    const double dLon = s.n * (lambda - s.lambda0);
    const double cosLat = std::cos(lat);
    const double sinPhiC = std::sin(lat) * iugg67::cosPhi0 - cosLat * iugg67::sinPhi0 * std::cos(dLon);
    const double radicand = 1.0 - sinPhiC * sinPhiC;
    const double sinLambdaC = cosLat * std::sin(dLon) / std::sqrt(radicand);
    const double phiC = std::asin(sinPhiC);
    a.lat.push_back(lat);
    a.dLon.push_back(dLon);
    a.radicand.push_back(radicand);
    a.sinPhiC.push_back(sinPhiC);
    a.sinLambdaC.push_back(sinLambdaC);
    a.quarterPlusHalfPhiC.push_back(pi / 4.0 + phiC / 2.0);
    a.tanC.push_back(std::tan(pi / 4.0 + phiC / 2.0));
  }
  return a;
}

void ProjCompareFloorIugToEov(benchmark::State& state) {
  const auto points = gridPoints();
  const IugToEovArguments a = iugToEovArguments(*points);
  const GaussSphere& s = iuggGaussSphere;
  const double baseExponent = s.n * s.e / 2.0;
  for (auto _ : state) {
    double sink = 0.0;
    for (std::size_t i = 0; i < a.phi.size(); ++i) {
      sink += std::sin(a.phi[i]) + std::pow(a.base[i], baseExponent) + std::tan(a.quarterPlusHalfPhi[i]) +
              std::pow(a.tanQuarter[i], s.n) + std::atan(a.t[i]);
      sink += std::cos(a.lat[i]) + std::sin(a.lat[i]) + std::cos(a.dLon[i]) + std::sin(a.dLon[i]) +
              std::sqrt(a.radicand[i]) + std::asin(a.sinPhiC[i]) + std::asin(a.sinLambdaC[i]) +
              std::tan(a.quarterPlusHalfPhiC[i]) + std::log(a.tanC[i]);
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}
BENCHMARK(ProjCompareFloorIugToEov)->Unit(benchmark::kMicrosecond);

}  // namespace
