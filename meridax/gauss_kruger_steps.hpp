// Gauss-Krüger on the Krasovsky ellipsoid, between KRA latitude/longitude
// and plane coordinates without false easting: at the job's central
// meridian (40, 41), or in the 21° zone that EOV_GAK.POL is fitted in
// (46, 47).
#pragma once

#include "step.hpp"

namespace mx {

void krasovskyToGaussKruger(PointSet& points, const StepJob& job);  // 40
void gaussKrugerToKrasovsky(PointSet& points, const StepJob& job);  // 41
void krasovskyToZone21(PointSet& points, const StepJob& job);       // 46
void zone21ToKrasovsky(PointSet& points, const StepJob& job);       // 47

}  // namespace mx
