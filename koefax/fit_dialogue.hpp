// The koefax run: the opening screen, the pair, the common-point and the
// documentation file, the header limits, the coefficient file (new, or
// replaced after the operator agrees), then both directions without
// further questions, the gross-error warning and the three files closed in
// their order.
#pragma once

namespace mx {

// Runs one fitting job on the console; returns the exit status: exitNormal
// when the dialogue ended as foreseen (the coefficients written, a header
// refused, an overwrite declined), exitFault when a read, an open, a write
// or a singular normal matrix stopped the job.
int runFitting();

}  // namespace mx
