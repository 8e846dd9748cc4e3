// Every one of the 132 routes over the bench's 2000 points, timed the same
// way by both route programs: the best of many passes, in nanoseconds per
// point, one line a route ("FROM TO ns"), so that bench/compare_with_proj.sh
// can set the core beside its library calls route by route.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "point_set.hpp"
#include "route_points.hpp"
#include "system_registry.hpp"

namespace mx::bench {

inline constexpr int kPasses = 60;

// The best time of `passes` calls of pass(), in nanoseconds.
template <class Pass>
double bestNanoseconds(int passes, Pass pass) {
  double best = 0.0;
  for (int i = 0; i < passes; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (i == 0 || took < best) best = took;
  }
  return best;
}

// Calls measure(from, to, points) for every route, which returns the time
// of the route's work over the points, and prints it per point.
template <class Measure>
void forEveryRoute(Measure measure) {
  for (SystemCode from = 1; from <= menuSystemCount; ++from) {
    for (SystemCode to = 1; to <= menuSystemCount; ++to) {
      if (from == to) continue;
      auto points = enteredIn(from);
      const double ns = measure(from, to, *points);
      std::printf("%s %s %.2f\n", std::string(systemInfo(from).shortName).c_str(),
                  std::string(systemInfo(to).shortName).c_str(), ns / static_cast<double>(points->size()));
    }
  }
}

}  // namespace mx::bench
