// Geocentric X, Y, Z and WGS-84 latitude, longitude and ellipsoidal height.
// Z points to the north pole, X lies in the Greenwich meridian, Y towards
// 90° east.  The third input of both steps is the entered third
// coordinate: the entered Z for 44, the entered height for 45.
#pragma once

#include "step.hpp"

namespace mx {

// 44: (workY, workX) geocentric Y, X and the entered Z to latitude and
// longitude in degrees, the height into workH.  Closed form.
void geocentricToWgs(PointSet& points, const StepJob& job);

// 45: latitude and longitude in degrees and the entered height to
// geocentric Y, X, with Z into workH.
void wgsToGeocentric(PointSet& points, const StepJob& job);

}  // namespace mx
