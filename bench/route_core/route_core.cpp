// The core of every route: runRoute over the bench's 2000 points, the
// best of many passes, in nanoseconds per point (see route_timing.hpp).
#include "route_tree.hpp"
#include "route_timing.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

int main() {
  using namespace mx;
  bench::forEveryRoute([](SystemCode from, SystemCode to, PointSet& points) {
    const Route route = buildRoute(from, to);
    const StepJob& job = bench::benchJob();
    volatile bool sink = false;
    return bench::bestNanoseconds(bench::kPasses, [&] { sink = runRoute(route, points, job); });
  });
  return 0;
}
