// An elementary conversion step: one pass over the points of a job,
// rewriting their working coordinates in place.
#pragma once

#include <cstdint>

#include "point_set.hpp"

namespace mx {

// 20..47 in inverse pairs: an even code and the next odd one.  0 ends a route.
using StepCode = std::int32_t;
inline constexpr StepCode endOfRoute = 0;
inline constexpr StepCode firstStepCode = 20;
inline constexpr StepCode lastStepCode = 47;

// What a step reads of its job besides the points.
struct StepJob {
  std::int32_t centralMeridian = 21;  // GAK central meridian, degrees (steps 40, 41)
};

using StepFunction = void (*)(PointSet& points, const StepJob& job);

}  // namespace mx
