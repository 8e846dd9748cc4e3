// A job's route over its points: the entered coordinates copied into the
// working ones, then the route's steps over them, with the job's
// coefficient records and central meridian.
#pragma once

#include <cstdint>
#include <optional>

#include "load_fault.hpp"
#include "point_set.hpp"
#include "route_tree.hpp"
#include "step.hpp"

namespace mx::inline dialogue {

// What the steps of a job read besides the points.
struct StepJob {
  std::int32_t centralMeridian = 21;  // GAK central meridian, degrees (steps 40, 41)
  // The records of the polynomial steps, loaded before the route runs.
  LinkPolynomials polynomials{};

  PolyCoefficients& polynomial(PolynomialLink link, LinkRecord record) { return polynomials.of(link, record); }
  const PolyCoefficients& polynomial(PolynomialLink link, LinkRecord record) const {
    return polynomials.of(link, record);
  }
};

// The coefficient records of a route read into the job, from the current
// directory alone.
std::optional<LoadFault> loadCoefficients(const Route& route, StepJob& job);

// The working coordinates of a job's points, as the steps take them.
RoutePoints workingPoints(PointSet& points);

// One step over the working coordinates of a job's points.
void runStep(StepCode step, PointSet& points, const StepJob& job);

// Copies the entered coordinates of every point into its working ones.
void copyEnteredToWorking(PointSet& points);

// Copies the entered into the working coordinates, then runs the steps of
// `route` one after another, each over all points, up to the first 0.
// Returns whether the route held a polynomial step (the listing then
// shows fewer decimals).  The dialogue's routes never reach the grid.
bool runRoute(const Route& route, PointSet& points, const StepJob& job);

}  // namespace mx::dialogue
