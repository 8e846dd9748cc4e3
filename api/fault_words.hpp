// The library's faults in English, from the engine's fault values.
#pragma once

#include "meridax/meridax.hpp"
#include "route_conversion.hpp"

namespace meridax {

Fault faultOf(const mx::SetupFault& fault);
PointFault pointFaultOf(mx::PointOutcome outcome);

}  // namespace meridax
