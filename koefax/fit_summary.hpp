// The one line koefax started with arguments writes on the standard output
// after a fit that was written, for scripts to read:
//
//   par=1 EOV-SZT fokszam=3 pontok=12 M1=0.012 M2=0.011 durva=0 fajl="EOV_SZT.POL" dok="pontok.doc"
//
// M1 is the mean error of the direction EOV to the other system (record 1),
// M2 of the way back, in metres with the three decimals of the
// documentation's F9.3 (a 0 before the point, "-" when the direction has
// none, n − N ≤ 1); durva the number of common points that fail the
// gross-error test in either direction; the two files as they were opened,
// in double quotes (\" and \\ inside, a control byte as \xHH), so that a
// name with a line end or a blank cannot forge a line or a field.
#pragma once

#include <string>

#include "fit_pair.hpp"
#include "fitting_job.hpp"

namespace mx::inline koefax {

// Without the line end.
std::string fitSummary(FitPair pair, const FittingOutcome& outcome, const std::string& coefficientFile,
                       const std::string& documentation);

}  // namespace mx::koefax
