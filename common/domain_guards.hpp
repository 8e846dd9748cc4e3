// Square roots and arc sines whose argument rounding can push a hair out of
// their domain far outside the country (near the poles of a rotated frame).
// Inside the domain the argument passes unchanged, so results there are
// those of the plain functions; NaN passes through.
#pragma once

#include <algorithm>
#include <cmath>

namespace mx {

inline double guardedSqrt(double v) { return std::sqrt(std::max(v, 0.0)); }

inline double guardedAsin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

}  // namespace mx
