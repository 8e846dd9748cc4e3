// The screen that tells the operator, right after the systems were
// chosen, that their route cannot run: the missing coefficient file and
// every place it was looked for in, or the fault of a damaged one.
#pragma once

#include <optional>

#include "load_fault.hpp"
#include "run_fault.hpp"

namespace mx::inline dialogue {

// A load fault as the run's fault value, in the dialogue's words:
//   *** Hibás együtthatófájl: EOV_SZT.POL (csonka fájl) ***
//   *** Nincs meg az együtthatófájl: EOV_SZT.POL ***
Fault runFaultOf(const LoadFault& fault);
std::optional<Fault> runFaultOf(const std::optional<LoadFault>& fault);

void showUnusableCoefficientFile(const LoadFault& fault);

}  // namespace mx::dialogue
