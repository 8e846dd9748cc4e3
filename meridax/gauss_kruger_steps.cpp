/*
 * Wraps the point-by-point Gauss-Krüger formulas as job steps: the four steps share one forward
 * and one inverse loop over the working pairs and differ in where the central meridian comes from.
 */
#include "gauss_kruger_steps.hpp"

#include "gauss_kruger.hpp"
#include "geodetic_constants.hpp"

namespace mx {

namespace {

void forward(PointSet& points, std::int32_t centralMeridian) {
  transformWorkingPairs(points, [centralMeridian](double lat, double lon) {
    return gaussKrugerForward(lat, lon, centralMeridian);
  });
}

void inverse(PointSet& points, std::int32_t centralMeridian) {
  transformWorkingPairs(points, [centralMeridian](double y, double x) {
    return gaussKrugerInverse(y, x, centralMeridian);
  });
}

}  // namespace

void krasovskyToGaussKruger(PointSet& points, const StepJob& job) { forward(points, job.centralMeridian); }
void gaussKrugerToKrasovsky(PointSet& points, const StepJob& job) { inverse(points, job.centralMeridian); }
// The job goes unused: these two steps take the fixed meridian constant, whatever central meridian
// the job holds.
void krasovskyToZone21(PointSet& points, const StepJob&) { forward(points, gaussKrugerZones::polynomialMeridianDeg); }
void zone21ToKrasovsky(PointSet& points, const StepJob&) { inverse(points, gaussKrugerZones::polynomialMeridianDeg); }

}  // namespace mx
