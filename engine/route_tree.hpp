// The routes between the twelve systems: one row per unordered pair,
// leading from the higher-numbered system to the lower-numbered one; the
// other direction runs the row backwards with every step inverted.
#pragma once

#include <array>
#include <cstddef>

#include "step.hpp"
#include "system_table.hpp"

namespace mx {

inline constexpr std::size_t maxRouteSteps = 7;

// The steps first, zeros after them.
using Route = std::array<StepCode, maxRouteSteps>;

// Row K = (a − 1)(a − 2)/2 + b − 1 (from 0) for a > b.
inline constexpr std::size_t routeTableRows = systemCount * (systemCount - 1) / 2;
extern const std::array<Route, routeTableRows> routeTable;

// The route from one system to another (different) one.
Route buildRoute(SystemCode from, SystemCode to);

}  // namespace mx
