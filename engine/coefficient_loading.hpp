// The data files of a route, loaded before it runs: each polynomial step's
// record, read in the order the route runs the steps, so that the first
// file that fails is the one the operator is told of; and the national
// correction grid and geoid of a route through ETRS89.
#pragma once

#include <optional>
#include <string_view>

#include "data_places.hpp"
#include "etrs89.hpp"
#include "load_fault.hpp"
#include "route_tree.hpp"
#include "step.hpp"

namespace mx::inline engine {

// The file of a link, by its fixed name.
std::string_view coefficientFileOf(PolynomialLink link);

// Reads the record every polynomial step of `route` needs into
// `polynomials`, each file from the first of `places` that holds it.  A
// file in no place is missing; a name that is no plain file (a directory,
// a pipe), a record that cannot be read, or a file that breaks off after
// it, unusable, and no later place is tried.  Nothing is read for a route
// without polynomial steps.
std::optional<LoadFault> loadCoefficients(const Route& route, LinkPolynomials& polynomials, const DataPlaces& places);

// The correction grid and the geoid, both from the first place that
// holds each.
struct LoadedGrids {
  std::optional<Ntv2Grid> horizontal;
  std::optional<GtxGrid> geoid;
};
std::optional<LoadFault> loadGrids(LoadedGrids& grids, const DataPlaces& places);

}  // namespace mx::engine
