// The koefax dialogue: the opening screen, the pair, the common-point and
// the documentation file, the header limits, the coefficient file (new, or
// replaced after the operator agrees), then the fitting job without
// further questions, the gross-error warning and the three files closed in
// their order.
#pragma once

#include "fitting_job.hpp"

namespace mx::inline koefax {

// Runs one fitting job on the console; returns the exit status: exitNormal
// only when the coefficients were written, exitNothingWritten, exitFault
// when a read, an open, a write or a fit that cannot be trusted stopped the
// job, exitInputEnded when the console input ended first.
int runFitting();

}  // namespace mx::koefax
