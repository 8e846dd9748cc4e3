// KST, the military stereographic system: SZT with both axes reversed and a
// false origin of 500000 m on each, so that the country has positive
// coordinates.  The exchange is its own inverse.
#pragma once

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

constexpr PlanePoint exchangeKstSzt(PlanePoint point) {
  return {sztFamily::kstOffset - point.y, sztFamily::kstOffset - point.x};
}

}  // namespace mx::geodesy
