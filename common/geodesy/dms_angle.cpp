#include "dms_angle.hpp"

#include <cmath>
#include <limits>

namespace mx::inline geodesy {

namespace {

constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerDegree = 3600.0;

// Lifts an angle that lies a rounding error below a whole number of minutes
// to that number before it is cut; the single-precision value widened to
// double, as the old programs held it.
constexpr double kSplitNudge = static_cast<double>(1.0e-15f);

template <typename Seconds>
double toDegrees(const BasicDmsAngle<Seconds>& angle) {
  const double fraction = static_cast<double>(angle.minutes) / kMinutesPerDegree +
                          static_cast<double>(angle.seconds) / kSecondsPerDegree;
  return static_cast<double>(angle.degrees) + fraction;
}

std::int32_t truncateToInt32(double value) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLow) return std::numeric_limits<std::int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

double dmsToDegrees(const DmsAngle& angle) { return toDegrees(angle); }

double dmsToDegrees(const DmsAngle64& angle) { return toDegrees(angle); }

DmsAngle degreesToDms(double degrees) {
  const double v = degrees + kSplitNudge;
  DmsAngle angle;
  angle.degrees = truncateToInt32(v);
  const float m = static_cast<float>((v - angle.degrees) * kMinutesPerDegree);
  angle.minutes = truncateToInt32(m);
  angle.seconds = static_cast<float>((static_cast<double>(m) - angle.minutes) * kSecondsPerMinute);
  return angle;
}

}  // namespace mx::geodesy
