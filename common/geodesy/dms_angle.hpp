// Degrees, minutes and seconds of a latitude or longitude, as the operator
// types them and the files and listings hold them, and the conversions to
// and from the decimal degrees that travel between the steps.
//
// The seconds are single precision in meridax (DmsAngle) and double in
// koefax (DmsAngle64); the rest of the triple is the same.  A triple has no
// sign of its own and is never normalised: each field is used as it stands.
#pragma once

#include <cstdint>
#include <type_traits>

namespace mx::inline geodesy {

template <typename Seconds>
struct BasicDmsAngle {
  static_assert(std::is_same_v<Seconds, float> || std::is_same_v<Seconds, double>);
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  Seconds seconds = 0;

  friend bool operator==(const BasicDmsAngle&, const BasicDmsAngle&) = default;
};

using DmsAngle = BasicDmsAngle<float>;     // meridax: seconds rounded to single precision
using DmsAngle64 = BasicDmsAngle<double>;  // koefax: seconds as typed

// degrees + (minutes / 60 + seconds / 3600), in double: the two fractions
// first, then the whole degrees.  Minutes or seconds of 60 and more, and
// negative fields, are simply added.
double dmsToDegrees(const DmsAngle& angle);
double dmsToDegrees(const DmsAngle64& angle);

// Splits decimal degrees into whole degrees and minutes (both truncated
// toward zero) and single-precision seconds.  The minutes pass through
// single precision, so that minutes and seconds come from the same float
// value; there is no carry: an angle a hair below a whole degree gives the
// degree below with 60 minutes and 0 seconds, and seconds a hair below 60
// stay below 60.  Angles outside the 32-bit range saturate; NaN gives 0.
DmsAngle degreesToDms(double degrees);

}  // namespace mx::geodesy
