/*
 * Hands a job's points, polynomials and central meridian to the step functions, which get views of
 * the working arrays, not the entered coordinates.
 */
#include "job_route.hpp"

#include "coefficient_loading.hpp"
#include "step_table.hpp"

namespace mx::inline dialogue {

void copyEnteredToWorking(PointSet& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    points.workY[i] = points.srcY[i];
    points.workX[i] = points.srcX[i];
    points.workH[i] = points.srcH[i];
  }
}

std::optional<LoadFault> loadCoefficients(const Route& route, StepJob& job) {
  return loadCoefficients(route, job.polynomials, currentDirectoryOnly());
}

// The views point into the arrays' own storage, so resizing the point set can leave them dangling.
RoutePoints workingPoints(PointSet& points) {
  const std::size_t n = points.size();
  return {{points.workY.data(), n}, {points.workX.data(), n}, {points.workH.data(), n}, {}};
}

void runStep(StepCode step, PointSet& points, const StepJob& job) {
  stepFunction(step)(workingPoints(points), {&job.polynomials, nullptr, job.centralMeridian});
}

bool runRoute(const Route& route, PointSet& points, const StepJob& job) {
  // A repeated run starts from the entered values again, not from already converted ones.
  copyEnteredToWorking(points);
  runSteps(route, workingPoints(points), {&job.polynomials, nullptr, job.centralMeridian});
  return usesPolynomial(route);
}

}  // namespace mx::dialogue
