// The direction of a plane point from the +X axis towards +Y, in [0, 2π),
// as the national formulas take it: atan(y / x) lifted into the right
// quadrant, with fixed quarter turns on a narrow band about the Y axis
// where the quotient would blow up.  Each use keeps the band and the angle
// values it has always had.
#pragma once

#include <cmath>

namespace mx::inline geodesy {

struct PolarAngles {
  double axisBand;       // |x| below it lies on the Y axis
  double halfPi;         // on the band, y >= 0
  double threeHalvesPi;  // on the band, y < 0
  double pi;             // added for x < 0
  double twoPi;          // added for x > 0, y < 0
};

inline double polarAngle(double y, double x, const PolarAngles& angles) {
  if (std::abs(x) < angles.axisBand) return y >= 0.0 ? angles.halfPi : angles.threeHalvesPi;
  const double t = std::atan(y / x);
  if (x < 0.0) return t + angles.pi;
  if (y < 0.0) return t + angles.twoPi;
  return t;
}

}  // namespace mx::geodesy
