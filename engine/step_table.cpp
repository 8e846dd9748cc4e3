#include "step_table.hpp"

#include <array>
#include <cstddef>
#include <span>

#include "eov_projection.hpp"
#include "gauss_kruger.hpp"
#include "gauss_kruger_zones.hpp"
#include "gauss_sphere.hpp"
#include "geocentric.hpp"
#include "military_stereographic.hpp"
#include "oblique_cylinders.hpp"
#include "szt_stereographic.hpp"

namespace mx {

namespace {

using gaussKrugerZones::polynomialMeridianDeg;

// --- adapters: the working pair of every point through one operation -------
//
// Every step with library calls runs over the whole working lists at once
// (point_batch.hpp); the KST exchange, two subtractions a point, point by
// point.

std::span<double> workingFirst(PointSet& points) { return {points.workY.data(), points.size()}; }
std::span<double> workingSecond(PointSet& points) { return {points.workX.data(), points.size()}; }

template <CylinderZone Zone>
void cylinderToSztStep(PointSet& points, const StepJob&) {
  cylinderToSzt(Zone, workingFirst(points), workingSecond(points));
}

template <CylinderZone Zone>
void sztToCylinderStep(PointSet& points, const StepJob&) {
  sztToCylinder(Zone, workingFirst(points), workingSecond(points));
}

void sphereToSztStep(PointSet& points, const StepJob&) { sphereToSzt(workingFirst(points), workingSecond(points)); }

void sztToSphereStep(PointSet& points, const StepJob&) { sztToSphere(workingFirst(points), workingSecond(points)); }

template <const GaussSphere& Sphere>
void ellipsoidToSphereStep(PointSet& points, const StepJob&) {
  ellipsoidToSphere(Sphere, workingFirst(points), workingSecond(points));
}

template <const GaussSphere& Sphere>
void sphereToEllipsoidStep(PointSet& points, const StepJob&) {
  sphereToEllipsoid(Sphere, workingFirst(points), workingSecond(points));
}

void sphereToEovStep(PointSet& points, const StepJob&) { sphereToEov(workingFirst(points), workingSecond(points)); }

void eovToSphereStep(PointSet& points, const StepJob&) { eovToSphere(workingFirst(points), workingSecond(points)); }

void exchangeKstSztStep(PointSet& points, const StepJob&) {
  transformWorkingPairs(points, [](double y, double x) { return exchangeKstSzt({y, x}); });
}

template <PolynomialLink Link, LinkRecord Record>
void polynomialStep(PointSet& points, const StepJob& job) {
  evaluatePolynomial(job.polynomial(Link, Record), workingFirst(points), workingSecond(points));
}

void gaussKrugerForwardStep(PointSet& points, const StepJob& job) {
  gaussKrugerForward(workingFirst(points), workingSecond(points), job.centralMeridian);
}

void gaussKrugerInverseStep(PointSet& points, const StepJob& job) {
  gaussKrugerInverse(workingFirst(points), workingSecond(points), job.centralMeridian);
}

void zone21ForwardStep(PointSet& points, const StepJob&) {
  gaussKrugerForward(workingFirst(points), workingSecond(points), polynomialMeridianDeg);
}

void zone21InverseStep(PointSet& points, const StepJob&) {
  gaussKrugerInverse(workingFirst(points), workingSecond(points), polynomialMeridianDeg);
}

// The third input of both geocentric steps is the entered third
// coordinate: the entered Z for 44, the entered height for 45.
void geocentricToWgsStep(PointSet& points, const StepJob&) {
  const std::span<double> enteredThird{points.srcH.data(), points.size()};
  const std::span<double> workingThird{points.workH.data(), points.size()};
  geocentricToGeodetic({workingSecond(points), workingFirst(points), enteredThird},
                       {workingFirst(points), workingSecond(points), workingThird});
}

void wgsToGeocentricStep(PointSet& points, const StepJob&) {
  const std::span<double> enteredThird{points.srcH.data(), points.size()};
  const std::span<double> workingThird{points.workH.data(), points.size()};
  geodeticToGeocentric({workingFirst(points), workingSecond(points), enteredThird},
                       {workingSecond(points), workingFirst(points), workingThird});
}

// --- the table ----------------------------------------------------------------

struct StepEntry {
  StepFunction run;
  std::optional<CoefficientNeed> coefficients;  // polynomial steps only
};

using enum PolynomialLink;
using enum LinkRecord;
using enum CylinderZone;

constexpr std::size_t kStepCount = steps::lastStep - steps::firstStep + 1;

// Indexed by step code − 20.
constexpr std::array<StepEntry, kStepCount> kSteps{{
    {polynomialStep<eovSzt, fromEov>, CoefficientNeed{eovSzt, fromEov}},  // 20 EOV -> SZT
    {polynomialStep<eovSzt, ontoEov>, CoefficientNeed{eovSzt, ontoEov}},  // 21 SZT -> EOV
    {cylinderToSztStep<northern>, {}},                                    // 22 HER -> SZT
    {sztToCylinderStep<northern>, {}},                                    // 23 SZT -> HER
    {cylinderToSztStep<middle>, {}},                                      // 24 HKR -> SZT
    {sztToCylinderStep<middle>, {}},                                      // 25 SZT -> HKR
    {cylinderToSztStep<southern>, {}},                                    // 26 HDR -> SZT
    {sztToCylinderStep<southern>, {}},                                    // 27 SZT -> HDR
    {sphereToSztStep, {}},                                                // 28 Bessel sphere -> SZT
    {sztToSphereStep, {}},                                                // 29 SZT -> Bessel sphere
    {ellipsoidToSphereStep<besselGaussSphere>, {}},                       // 30 BES -> Bessel sphere
    {sphereToEllipsoidStep<besselGaussSphere>, {}},                       // 31 Bessel sphere -> BES
    {ellipsoidToSphereStep<iuggGaussSphere>, {}},                         // 32 IUG -> IUGG-67 sphere
    {sphereToEllipsoidStep<iuggGaussSphere>, {}},                         // 33 IUGG-67 sphere -> IUG
    {sphereToEovStep, {}},                                                // 34 IUGG-67 sphere -> EOV
    {eovToSphereStep, {}},                                                // 35 EOV -> IUGG-67 sphere
    {exchangeKstSztStep, {}},                                             // 36 KST -> SZT
    {exchangeKstSztStep, {}},                                             // 37 SZT -> KST
    {polynomialStep<eovGak, ontoEov>, CoefficientNeed{eovGak, ontoEov}},  // 38 GAK 21° -> EOV
    {polynomialStep<eovGak, fromEov>, CoefficientNeed{eovGak, fromEov}},  // 39 EOV -> GAK 21°
    {gaussKrugerForwardStep, {}},                                         // 40 KRA -> GAK
    {gaussKrugerInverseStep, {}},                                         // 41 GAK -> KRA
    {polynomialStep<eovWgs, ontoEov>, CoefficientNeed{eovWgs, ontoEov}},  // 42 WGS plane -> EOV
    {polynomialStep<eovWgs, fromEov>, CoefficientNeed{eovWgs, fromEov}},  // 43 EOV -> WGS plane
    {geocentricToWgsStep, {}},                                            // 44 XYZ -> WGS
    {wgsToGeocentricStep, {}},                                            // 45 WGS -> XYZ
    {zone21ForwardStep, {}},                                              // 46 KRA -> GAK 21°
    {zone21InverseStep, {}},                                              // 47 GAK 21° -> KRA
}};

const StepEntry& entry(StepCode step) { return kSteps[static_cast<std::size_t>(step - steps::firstStep)]; }

}  // namespace

StepFunction stepFunction(StepCode step) { return entry(step).run; }

bool isPolynomialStep(StepCode step) { return entry(step).coefficients.has_value(); }

std::optional<CoefficientNeed> coefficientNeed(StepCode step) { return entry(step).coefficients; }

std::vector<CoefficientNeed> coefficientNeeds(const Route& route) {
  std::vector<CoefficientNeed> needs;
  for (const StepCode step : route) {
    if (step == steps::endOfRoute) break;
    if (const auto need = coefficientNeed(step)) needs.push_back(*need);
  }
  return needs;
}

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
    if (step == steps::endOfRoute) break;
    const StepEntry& e = entry(step);
    polynomialUsed = polynomialUsed || e.coefficients.has_value();
    e.run(points, job);
  }
  return polynomialUsed;
}

}  // namespace mx
