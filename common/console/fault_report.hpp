// The report of a fault a run cannot go on from, on the error output.
#pragma once

#include "run_fault.hpp"

namespace mx::inline terminal {

// Writes out the console, then the fault's report and a CR LF on the error
// output; returns the exit status the run ends with.
int reportFault(const Fault& fault);

}  // namespace mx::terminal
