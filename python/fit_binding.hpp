// koefax's fit from Python: the common points read by koefax's reader or
// given as an array, fitted in both directions with koefax's arithmetic,
// the adjustment's statistics, and the coefficient file written whole.
#pragma once

#include <pybind11/pybind11.h>

namespace mx::python {

void defineFit(pybind11::module_& m);

}  // namespace mx::python
