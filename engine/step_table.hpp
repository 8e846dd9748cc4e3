// The steps behind the step codes, and running a route over the points of
// a job.  Each step is a short adapter from the working coordinates of the
// points to one operation of the geodesy library.
#pragma once

#include <optional>
#include <vector>

#include "route_table.hpp"
#include "step.hpp"

namespace mx {

// The operation behind a step code 20..47.
StepFunction stepFunction(StepCode step);

// Steps 20, 21, 38, 39, 42, 43: evaluated from a coefficient file.
bool isPolynomialStep(StepCode step);

// The coefficient file record a polynomial step evaluates.
struct CoefficientNeed {
  PolynomialLink link;
  LinkRecord record;
};
std::optional<CoefficientNeed> coefficientNeed(StepCode step);

// The records the polynomial steps of a route evaluate, in the order the
// route runs them.
std::vector<CoefficientNeed> coefficientNeeds(const Route& route);

// Copies the entered coordinates of every point into its working ones.
void copyEnteredToWorking(PointSet& points);

// Copies the entered into the working coordinates, then runs the steps of
// `route` one after another, each over all points, up to the first 0.  The
// polynomial steps take their records from `job`.  Returns whether the
// route held a polynomial step (the listing then shows fewer decimals).
bool runRoute(const Route& route, PointSet& points, const StepJob& job);

}  // namespace mx
