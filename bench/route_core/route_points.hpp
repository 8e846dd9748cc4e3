// The points and the job of the route benchmarks: 2000 points of the
// country entered in any system, and the records of all six polynomial
// steps, read from coefficient files of degree 4 written into a temporary
// directory for the run (near-linear links, so the points stay in place).
#pragma once

#include <cstdint>
#include <memory>

#include "point_set.hpp"
#include "step.hpp"
#include "system_registry.hpp"
#include "job_route.hpp"

namespace mx::bench {

inline constexpr std::int32_t kCentralMeridian = 15;

// The job of every route benchmark: the bench's central meridian and the
// polynomial records, loaded once (the first call enters the directory).
const StepJob& benchJob();

// 2000 WGS-84 points over the country: latitude 45.8..48.5, longitude
// 16.2..22.8, heights 100..400 m.
std::unique_ptr<PointSet> wgsPoints();

// The same points entered in `system`.
std::unique_ptr<PointSet> enteredIn(SystemCode system);

}  // namespace mx::bench
