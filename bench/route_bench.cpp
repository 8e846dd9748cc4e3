// Points per second through the step loop: the two seven-step routes
// (XYZ -> BES, XYZ -> GAK) and every elementary step on its own, over jobs
// of 2000 points of the country.  The polynomial steps read coefficient
// files of degree 4 written into a temporary directory for the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "coefficient_file.hpp"
#include "coefficient_links.hpp"
#include "route_table.hpp"
#include "step_table.hpp"

namespace {

using namespace mx;

constexpr SystemCode kSzt = 1, kEov = 5, kBes = 7, kGak = 9, kWgs = 11, kXyz = 12;
constexpr std::int32_t kCentralMeridian = 15;

// Near-linear links with small terms up to the fourth power, so that the
// evaluation does the work of a real fit and the points stay in place.
PolyCoefficients link(double ys, double xs, double linear, double yOut, double xOut) {
  PolyCoefficients p;
  p.nc = 5;
  p.ys = ys;
  p.xs = xs;
  p.a = {xOut, linear + 1e-6, 1e-12, 1e-18, 1e-24};
  p.b = {-yOut, 2e-6, -1e-12, 1e-18, -1e-24};
  return p;
}

void writeLink(const char* name, const PolyCoefficients& fromEov, const PolyCoefficients& ontoEov) {
  auto writer = CoefficientWriter::open(name, OpenMode::createOrReplace);
  if (!writer || !writer->write(fromEov) || !writer->write(ontoEov) || !writer->close()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
}

// The run's working directory with the three coefficient files, removed at
// the end of the run.
class BenchDirectory {
 public:
  BenchDirectory()
      : previous_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() / ("mx-route-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    // SZT: axes reversed about the Budapest origin.
    writeLink("EOV_SZT.POL", link(650684.0, 237444.0, -2.0, 0.0, 0.0), link(0.0, 0.0, -2.0, 650684.0, 237444.0));
    // Gauss-Krüger at 21°: shifted, scale 1.
    writeLink("EOV_GAK.POL", link(650000.0, 200000.0, 0.0, -147700.0, 5224000.0),
              link(-147700.0, 5224000.0, 0.0, 650000.0, 200000.0));
    // WGS plane values: close to EOV.
    writeLink("EOV_WGS.POL", link(650000.0, 200000.0, 0.0, 650000.0, 200000.0),
              link(650000.0, 200000.0, 0.0, 650000.0, 200000.0));
  }
  ~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void enterBenchDirectory() { static const BenchDirectory directory; }

// The job of every benchmark: the bench's central meridian and the records
// of all six polynomial steps, loaded once from the bench directory.
const StepJob& benchJob() {
  static const StepJob job = [] {
    using namespace steps;
    enterBenchDirectory();
    StepJob loaded{kCentralMeridian};
    const Route all{eovToSzt, sztToEov, gaussKrugerToEov, eovToGaussKruger, wgsPlaneToEov, eovToWgsPlane};
    if (const auto fault = loadCoefficients(all, loaded)) {
      std::fprintf(stderr, "%s\n", faultMessage(*fault).c_str());
      std::exit(1);
    }
    return loaded;
  }();
  return job;
}

// 2000 WGS-84 points over the country: latitude 45.8..48.5, longitude
// 16.2..22.8, heights 100..400 m.
std::unique_ptr<PointSet> wgsPoints() {
  auto points = std::make_unique<PointSet>();
  points->count = PointSet::capacity;
  for (std::size_t i = 0; i < points->size(); ++i) {
    points->srcY[i] = 45.8 + static_cast<double>(i % 50) * 0.054;
    points->srcX[i] = 16.2 + static_cast<double>(i / 50) * 0.165;
    points->srcH[i] = 100.0 + static_cast<double>(i % 300);
  }
  return points;
}

// The same points entered in `system`.
std::unique_ptr<PointSet> enteredIn(SystemCode system) {
  auto points = wgsPoints();
  if (system == kWgs) return points;
  static_cast<void>(runRoute(buildRoute(kWgs, system), *points, benchJob()));
  for (std::size_t i = 0; i < points->size(); ++i) {
    points->srcY[i] = points->workY[i];
    points->srcX[i] = points->workX[i];
    points->srcH[i] = points->workH[i];
  }
  return points;
}

void runRouteBench(benchmark::State& state, SystemCode from, SystemCode to) {
  enterBenchDirectory();
  auto points = enteredIn(from);
  const Route route = buildRoute(from, to);
  const StepJob& job = benchJob();
  for (auto _ : state) {
    benchmark::DoNotOptimize(runRoute(route, *points, job));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}

void XyzToBes(benchmark::State& state) { runRouteBench(state, kXyz, kBes); }
void XyzToGak(benchmark::State& state) { runRouteBench(state, kXyz, kGak); }
BENCHMARK(XyzToBes)->Unit(benchmark::kMicrosecond);
BENCHMARK(XyzToGak)->Unit(benchmark::kMicrosecond);

// The points in the stage that `step` takes: the first route that holds the
// step, run up to it.
std::unique_ptr<PointSet> inputOf(StepCode step) {
  for (SystemCode from = 1; from <= systemCount; ++from) {
    for (SystemCode to = 1; to <= systemCount; ++to) {
      if (from == to) continue;
      const Route route = buildRoute(from, to);
      for (std::size_t j = 0; j < route.size() && route[j] != endOfRoute; ++j) {
        if (route[j] != step) continue;
        auto points = enteredIn(from);
        Route prefix{};
        for (std::size_t k = 0; k < j; ++k) prefix[k] = route[k];
        static_cast<void>(runRoute(prefix, *points, benchJob()));
        return points;
      }
    }
  }
  return nullptr;
}

// Each pass starts again from the step's input; the copy is a small part
// of the time.
void Step(benchmark::State& state) {
  enterBenchDirectory();
  const auto step = static_cast<StepCode>(state.range(0));
  auto points = inputOf(step);
  const auto input = std::make_unique<PointSet>(*points);
  const StepFunction run = stepFunction(step);
  const StepJob& job = benchJob();
  for (auto _ : state) {
    points->workY = input->workY;
    points->workX = input->workX;
    points->workH = input->workH;
    run(*points, job);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}
BENCHMARK(Step)->DenseRange(steps::firstStep, steps::lastStep)->Unit(benchmark::kMicrosecond);

}  // namespace
