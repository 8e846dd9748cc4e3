// A data file that a route needs and cannot use, as a value: which file,
// where it was looked for or found, and what is wrong with it.  Each front
// end words it in its own language.
#pragma once

#include <string>

#include "coefficient_file.hpp"
#include "data_places.hpp"
#include "grid_file.hpp"
#include "grid_outcome.hpp"

namespace mx::inline engine {

// The three kinds of data file a route reads.
enum class DataRole { coefficients, horizontalGrid, geoid };

enum class LoadProblem {
  missing,               // in none of the places searched
  unusableCoefficients,  // there, but coefficientRead tells what is wrong
  unusableGrid,          // there, but gridRead (and gridDamage) tell what is wrong
};

struct LoadFault {
  DataRole role;
  LoadProblem problem;
  std::string fileName;  // the file's fixed name
  std::string path;      // the file as found, in the place that holds it (empty when missing)
  DataPlaces searched;   // the places a missing file was looked for in, in order
  CoefficientRead coefficientRead = CoefficientRead::ok;
  GridFileRead gridRead = GridFileRead::ok;
  GridDamage gridDamage = GridDamage::none;
};

}  // namespace mx::engine
