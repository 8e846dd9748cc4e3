// Running a route over the points of a job.
#pragma once

#include "route_table.hpp"
#include "step.hpp"

namespace mx {

// The operation behind a step code 20..47.
StepFunction stepFunction(StepCode step);

// Steps 20, 21, 38, 39, 42, 43: evaluated from a coefficient file.
bool isPolynomialStep(StepCode step);

// Copies the entered coordinates of every point into its working ones.
void copyEnteredToWorking(PointSet& points);

// Copies the entered into the working coordinates, then runs the steps of
// `route` one after another, each over all points, up to the first 0.
// Returns whether the route held a polynomial step (the listing then shows
// fewer decimals).  A missing coefficient file ends the run inside.
bool runRoute(const Route& route, PointSet& points, const StepJob& job);

}  // namespace mx
