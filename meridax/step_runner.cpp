/*
 * Converts points by looking up each step code in a fixed table and calling the function stored
 * there. The working coordinates are filled from the entered ones first, and every step is then
 * called on the same point set, so it is handed what the step before it left. A flag stored beside
 * each function tells whether a polynomial took part in the route.
 */
#include "step_runner.hpp"

#include <array>
#include <cstddef>

#include "gauss_kruger_steps.hpp"
#include "gauss_sphere_steps.hpp"
#include "geocentric_steps.hpp"
#include "polynomial_steps.hpp"
#include "spherical_steps.hpp"

namespace mx {

namespace {

struct StepEntry {
  StepFunction run;
  bool polynomial;
};

// Both ends count: codes 20 to 47 give 47 − 20 + 1 = 28 entries, one for each row below.
constexpr std::size_t kStepCount = lastStepCode - firstStepCode + 1;

// Indexed by step code − 20.
constexpr std::array<StepEntry, kStepCount> kSteps{{
    {eovToSztPolynomial, true},          // 20
    {sztToEovPolynomial, true},          // 21
    {herToSzt, false},                   // 22
    {sztToHer, false},                   // 23
    {hkrToSzt, false},                   // 24
    {sztToHkr, false},                   // 25
    {hdrToSzt, false},                   // 26
    {sztToHdr, false},                   // 27
    {besselSphereToSzt, false},          // 28
    {sztToBesselSphere, false},          // 29
    {besselToSphere, false},             // 30
    {besselSphereToEllipsoid, false},    // 31
    {iuggToSphere, false},               // 32
    {iuggSphereToEllipsoid, false},      // 33
    {iuggSphereToEov, false},            // 34
    {eovToIuggSphere, false},            // 35
    {exchangeKstSzt, false},             // 36
    {exchangeKstSzt, false},             // 37
    {gaussKrugerToEovPolynomial, true},  // 38
    {eovToGaussKrugerPolynomial, true},  // 39
    {krasovskyToGaussKruger, false},     // 40
    {gaussKrugerToKrasovsky, false},     // 41
    {wgsPlaneToEovPolynomial, true},     // 42
    {eovToWgsPlanePolynomial, true},     // 43
    {geocentricToWgs, false},            // 44
    {wgsToGeocentric, false},            // 45
    {krasovskyToZone21, false},          // 46
    {zone21ToKrasovsky, false},          // 47
}};

// The index is not checked, so the code must lie in 20..47; code 38, for example, reads index 18.
const StepEntry& entry(StepCode step) { return kSteps[static_cast<std::size_t>(step - firstStepCode)]; }

}  // namespace

StepFunction stepFunction(StepCode step) { return entry(step).run; }

bool isPolynomialStep(StepCode step) { return entry(step).polynomial; }

void copyEnteredToWorking(PointSet& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    points.workY[i] = points.srcY[i];
    points.workX[i] = points.srcX[i];
    points.workH[i] = points.srcH[i];
  }
}

bool runRoute(const Route& route, PointSet& points, const StepJob& job) {
  copyEnteredToWorking(points);
  bool polynomialUsed = false;
  for (const StepCode step : route) {
    // Tested before the lookup, because the end marker 0 has no entry in the table.
    if (step == endOfRoute) break;
    const StepEntry& e = entry(step);
    // Once true it stays true: the codes 21, 23, 0 return true although 23 is no polynomial step.
    polynomialUsed = polynomialUsed || e.polynomial;
    e.run(points, job);
  }
  return polynomialUsed;
}

}  // namespace mx
