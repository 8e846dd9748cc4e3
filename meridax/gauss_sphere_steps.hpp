// The double projections between the ellipsoids and the national planes,
// meeting at the Gauss spheres: BES -> Bessel sphere -> SZT, and
// IUG (or WGS-84, with the IUGG-67 constants unchanged) -> IUGG-67 sphere
// -> EOV (or the WGS plane values).  On the sphere the working pair holds
// the spherical latitude and the longitude from the sphere's central
// meridian, in radians.
#pragma once

#include "step.hpp"

namespace mx {

void besselSphereToSzt(PointSet& points, const StepJob& job);     // 28
void sztToBesselSphere(PointSet& points, const StepJob& job);     // 29
void besselToSphere(PointSet& points, const StepJob& job);        // 30
void besselSphereToEllipsoid(PointSet& points, const StepJob& job);  // 31
void iuggToSphere(PointSet& points, const StepJob& job);          // 32
void iuggSphereToEllipsoid(PointSet& points, const StepJob& job); // 33
void iuggSphereToEov(PointSet& points, const StepJob& job);       // 34
void eovToIuggSphere(PointSet& points, const StepJob& job);       // 35

}  // namespace mx
