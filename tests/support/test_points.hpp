// Point sets for the step tests: entered coordinates, copied into the
// working ones as the step runner does before the first step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "point_set.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace mx::testing {

struct Entered {
  double y;
  double x;
  double h = 0.0;
};

inline std::unique_ptr<PointSet> pointsOf(const std::vector<Entered>& entered) {
  auto points = std::make_unique<PointSet>();
  points->count = static_cast<std::int32_t>(entered.size());
  for (std::size_t i = 0; i < entered.size(); ++i) {
    points->srcY[i] = points->workY[i] = entered[i].y;
    points->srcX[i] = points->workX[i] = entered[i].x;
    points->srcH[i] = points->workH[i] = entered[i].h;
  }
  return points;
}

inline std::unique_ptr<PointSet> pointsOf(std::initializer_list<Entered> entered) {
  return pointsOf(std::vector<Entered>(entered));
}

// Runs one of meridax's steps over the points, as the step runner does.
using mx::runStep;
inline void runStep(StepCode step, PointSet& points) { mx::runStep(step, points, StepJob{}); }

// Latitude/longitude grid over Hungary and its border, degrees, with a
// height in the third member.
inline std::vector<Entered> hungaryGrid(double height = 150.0) {
  std::vector<Entered> grid;
  for (double lat = 45.7; lat <= 48.6; lat += 0.29) {
    for (double lon = 16.1; lon <= 22.95; lon += 0.685) grid.push_back({lat, lon, height});
  }
  return grid;
}

}  // namespace mx::testing
