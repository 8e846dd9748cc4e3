// The shipped correction grid and geoid, loaded once for the tests that
// convert through them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "etrs89.hpp"
#include "grid_file.hpp"

namespace mx::testing {

inline const std::string kGridDir = MX_GRID_DATA_DIR;

struct NationalGrids {
  GridFile<Ntv2Grid> horizontal = loadNtv2File(kGridDir + "/" + std::string(grid_files::horizontal));
  GridFile<GtxGrid> geoid = loadGtxFile(kGridDir + "/" + std::string(grid_files::geoid));

  bool loaded() const { return horizontal.grid && geoid.grid; }
  CorrectionGrids grids() const { return {*horizontal.grid, *geoid.grid}; }
};

inline const NationalGrids& nationalGrids() {
  static const NationalGrids grids;
  return grids;
}

}  // namespace mx::testing
