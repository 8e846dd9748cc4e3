#include "geocentric_steps.hpp"

#include <cmath>

#include "geodetic_constants.hpp"

namespace mx {

using angles::degreesPerRadian;
using wgs84::a;
using wgs84::b;
using wgs84::e2;
using wgs84::ep2;

void geocentricToWgs(PointSet& points, const StepJob&) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = points.workX[i];
    const double y = points.workY[i];
    const double z = points.srcH[i];
    const double p = std::sqrt(x * x + y * y);
    double lat;
    double h;
    if (p == 0.0) {
      // On the rotation axis: a pole, the height along the axis.
      lat = std::copysign(angles::pi / 2.0, z);
      h = std::abs(z) - b;
    } else {
      // Bowring's closed form from the parametric latitude θ.
      const double theta = std::atan(z * a / b / p);
      const double sinTheta = std::sin(theta);
      const double cosTheta = std::cos(theta);
      lat = std::atan((z + ep2 * b * (sinTheta * sinTheta * sinTheta)) /
                      (p - e2 * a * (cosTheta * cosTheta * cosTheta)));
      const double sinLat = std::sin(lat);
      h = p / std::cos(lat) - a / std::sqrt(1.0 - e2 * (sinLat * sinLat));
    }
    // atan(Y/X) covers the longitudes within 90° of Greenwich, the country
    // among them; X <= 0 takes the full-circle value.
    const double lon = x > 0.0 ? std::atan(y / x) : std::atan2(y, x);
    points.workY[i] = lat * degreesPerRadian;
    points.workX[i] = lon * degreesPerRadian;
    points.workH[i] = h;
  }
}

void wgsToGeocentric(PointSet& points, const StepJob&) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double lat = points.workY[i] / degreesPerRadian;
    const double lon = points.workX[i] / degreesPerRadian;
    const double h = points.srcH[i];
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double n = a / std::sqrt(1.0 - e2 * (sinLat * sinLat));  // prime vertical radius
    points.workX[i] = (h + n) * std::cos(lon) * cosLat;
    points.workY[i] = (h + n) * std::sin(lon) * cosLat;
    points.workH[i] = (h + (1.0 - e2) * n) * sinLat;
  }
}

}  // namespace mx
