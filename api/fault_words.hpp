// The library's faults in English, from the engine's fault values.
#pragma once

#include "fit_area_file.hpp"
#include "meridax/fit_area.hpp"
#include "meridax/meridax.hpp"
#include "route_conversion.hpp"

namespace meridax {

Fault faultOf(const mx::SetupFault& fault);
PointFault pointFaultOf(mx::PointOutcome outcome);
FitAreaFault fitAreaFaultOf(mx::FitAreaRead read);

}  // namespace meridax
