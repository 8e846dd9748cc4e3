// The coefficient files of the polynomial links, loaded for a route before
// it runs: each polynomial step's record, read in the order the route runs
// the steps, so that the first file that fails is the one the operator is
// told of.
#pragma once

#include <optional>
#include <string_view>

#include "coefficient_places.hpp"
#include "route_table.hpp"
#include "run_fault.hpp"
#include "step.hpp"

namespace mx {

// The file of a link, by its fixed name.
std::string_view coefficientFileOf(PolynomialLink link);

// Reads the record every polynomial step of `route` needs into `job`.  A
// file that does not open is a missingCoefficientFile fault; a name that is
// no plain file (a directory, a pipe), a record that cannot be read, or a
// file that breaks off after it, a damagedCoefficientFile fault.  Nothing is read for a route without
// polynomial steps.
std::optional<Fault> loadCoefficients(const Route& route, StepJob& job);
// The same, each file taken from the first of `places` that holds it.
std::optional<Fault> loadCoefficients(const Route& route, StepJob& job, const CoefficientPlaces& places);

// The screen that tells the operator, right after the systems were
// chosen, that their route cannot run: the missing file and every place
// it was looked for in, or the fault of a damaged file.
void showUnusableCoefficientFile(const Fault& fault, const CoefficientPlaces& places);

}  // namespace mx
