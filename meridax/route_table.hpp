// The routes between the twelve systems: one row per unordered pair,
// leading from the higher-numbered system to the lower-numbered one; the
// other direction runs the row backwards with every step inverted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "step.hpp"

namespace mx {

// 1 SZT, 2 HER, 3 HKR, 4 HDR, 5 EOV, 6 KST, 7 BES, 8 IUG, 9 GAK, 10 KRA,
// 11 WGS, 12 XYZ.
using SystemCode = std::int32_t;
inline constexpr SystemCode systemCount = 12;

inline constexpr std::size_t maxRouteSteps = 7;

// The steps first, zeros after them.
using Route = std::array<StepCode, maxRouteSteps>;

// Row K = (a − 1)(a − 2)/2 + b − 1 (from 0) for a > b.
inline constexpr std::size_t routeTableRows = systemCount * (systemCount - 1) / 2;
extern const std::array<Route, routeTableRows> routeTable;

// The inverse of a step: even codes pair with the next odd one.
constexpr StepCode inverseStep(StepCode step) { return step % 2 == 0 ? step + 1 : step - 1; }

// The route from one system to another (different) one.
Route buildRoute(SystemCode from, SystemCode to);

}  // namespace mx
