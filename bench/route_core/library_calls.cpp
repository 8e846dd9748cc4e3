// The floor of every route: the maths library calls its steps make over
// the bench's 2000 points, with the very arguments they get (recorded
// through math_interposer.cpp in one run of the route), made again
// independently of each other, function by function; the best of many
// passes, in nanoseconds per point, and the calls per point (see
// route_timing.hpp).  A square root the compiler turns into an instruction
// is no call and is not counted.
#include "recorded_calls.hpp"
#include "route_tree.hpp"
#include "route_timing.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace {

using namespace mx;
using namespace mx::bench;

double replay(const RecordedCalls& calls) {
  double sum = 0.0;
  for (std::size_t f = 0; f < libraryFunctionCount; ++f) {
    const auto& a = calls.first[f];
    if (a.empty()) continue;
    const auto function = static_cast<LibraryFunction>(f);
    if (function == LibraryFunction::sincos) {
      const SineCosine call = realSineCosine();
      for (const double x : a) {
        double s = 0.0, c = 0.0;
        call(x, &s, &c);
        sum += s + c;
      }
    } else if (!calls.second[f].empty()) {
      const Binary call = realBinary(function);
      const auto& b = calls.second[f];
      for (std::size_t i = 0; i < a.size(); ++i) sum += call(a[i], b[i]);
    } else {
      const Unary call = realUnary(function);
      for (const double x : a) sum += call(x);
    }
  }
  return sum;
}

}  // namespace

int main() {
  forEveryRoute([](SystemCode from, SystemCode to, PointSet& points) {
    const Route route = buildRoute(from, to);
    RecordedCalls calls;
    recorder() = &calls;
    static_cast<void>(runRoute(route, points, benchJob()));
    recorder() = nullptr;
    volatile double sink = 0.0;
    const double ns = bestNanoseconds(kPasses, [&] { sink = replay(calls); });
    std::printf("%.2f ", static_cast<double>(calls.count()) / static_cast<double>(points.size()));
    return ns;
  });
  return 0;
}
