// The steps behind the step codes, and running a route over a list of
// points.  Each step is a short adapter from the working coordinates of
// the points to one operation of the geodesy library.
#pragma once

#include <optional>
#include <vector>

#include "route_tree.hpp"
#include "step.hpp"

namespace mx::inline engine {

// The operation behind a step code 20..49.
StepFunction stepFunction(StepCode step);

// Steps 20, 21, 38, 39, 42, 43: evaluated from a coefficient file.
bool isPolynomialStep(StepCode step);
// Steps 48, 49: through the national correction grid and geoid.
bool isGridStep(StepCode step);

// The coefficient file record a polynomial step evaluates.
struct CoefficientNeed {
  PolynomialLink link;
  LinkRecord record;
};
std::optional<CoefficientNeed> coefficientNeed(StepCode step);

// The records the polynomial steps of a route evaluate, in the order the
// route runs them.
std::vector<CoefficientNeed> coefficientNeeds(const Route& route);

// The route holds a polynomial step (a listing then shows a decimal
// less); a grid step.
bool usesPolynomial(const Route& route);
bool usesGrid(const Route& route);

// Runs the steps of `route` one after another, each over all points, up
// to the first 0.
void runSteps(const Route& route, RoutePoints points, const StepContext& context);

}  // namespace mx::engine
