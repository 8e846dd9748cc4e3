// Points per second through the step loop: the two seven-step routes
// (XYZ -> BES, XYZ -> GAK) and every elementary step on its own, over jobs
// of 2000 points of the country.  The polynomial steps read coefficient
// files of degree 4 written into a temporary directory for the run.
#include <benchmark/benchmark.h>

#include <memory>

#include "route_points.hpp"
#include "route_tree.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace {

using namespace mx;

constexpr SystemCode kBes = 7, kGak = 9, kXyz = 12;
using bench::benchJob;
using bench::enteredIn;

void runRouteBench(benchmark::State& state, SystemCode from, SystemCode to) {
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
  for (SystemCode from = 1; from <= menuSystemCount; ++from) {
    for (SystemCode to = 1; to <= menuSystemCount; ++to) {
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
  const auto step = static_cast<StepCode>(state.range(0));
  auto points = inputOf(step);
  const auto input = std::make_unique<PointSet>(*points);
  const StepJob& job = benchJob();
  for (auto _ : state) {
    points->workY = input->workY;
    points->workX = input->workX;
    points->workH = input->workH;
    runStep(step, *points, job);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points->count);
}
BENCHMARK(Step)->DenseRange(steps::firstStep, steps::zone21ToKrasovsky)->Unit(benchmark::kMicrosecond);

}  // namespace
