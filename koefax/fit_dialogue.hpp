// The koefax run: the opening screen, the pair, the common-point and the
// documentation file, the header limits, the coefficient file (new, or
// replaced after the operator agrees), then both directions without
// further questions, the gross-error warning and the three files closed in
// their order.
#pragma once

namespace mx {

// koefax's status beside those of run_fault.hpp: the dialogue ran its
// course and wrote no coefficients (a header refused, the overwrite
// declined), so that a script can tell it from a fit that was made.
inline constexpr int exitNothingWritten = 3;

// Runs one fitting job on the console; returns the exit status: exitNormal
// only when the coefficients were written, exitNothingWritten, exitFault
// when a read, an open, a write or a fit that cannot be trusted stopped the
// job, exitInputEnded when the console input ended first.
int runFitting();

}  // namespace mx
