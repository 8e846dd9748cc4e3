// Square roots, arc sines and quotients that fail far outside the country,
// near the poles of a rotated frame, where rounding and the stored rotations
// (whose cos² + sin² is not exactly 1) push an argument a hair out of its
// domain.  Inside the domain the operation is the plain one, bit for bit;
// NaN passes through.
#pragma once

#include <algorithm>
#include <cmath>

namespace mx::inline geodesy {

inline double guardedSqrt(double v) { return std::sqrt(std::max(v, 0.0)); }

inline double guardedAsin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

// The sine of a longitude formed as (cos φ · sin λ) / cos φ.  At the pole of
// the frame cos φ is 0 and the longitude is free: 0 is taken.
inline double longitudeSine(double numerator, double cosLat) { return cosLat == 0.0 ? 0.0 : numerator / cosLat; }

}  // namespace mx::geodesy
