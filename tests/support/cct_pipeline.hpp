// PROJ's cct running the oracle pipeline of the national grid: EOV (Y, X,
// EOMA height) through the inverse oblique Mercator on GRS 67, the NTv2
// shift and the geoid to ETRS89 longitude, latitude (degrees) and
// ellipsoidal height; with inverse, the other way.  Tests that use it skip
// where cct is not installed.
#pragma once

#include <string>
#include <vector>

#include "command_on_path.hpp"
#include "proj_oracle.hpp"

namespace mx::testing {

inline bool haveCct() { return haveCommand("cct"); }

// The EOV step alone: EOV to HD72 longitude, latitude in degrees.
inline std::string eovToHd72Pipeline() {
  return std::string("+proj=pipeline +step +inv ") + kEovGrs67 + " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
}

inline std::string eovToEtrs89Pipeline(const std::string& gridDir) {
  return std::string("+proj=pipeline +step +inv ") + kEovGrs67 + " +step +proj=hgridshift +grids=" + gridDir +
         "/etrs2eov_notowgs.gsb +step +proj=vgridshift +grids=" + gridDir +
         "/geoid_eht2014.gtx +multiplier=1 +step +proj=unitconvert +xy_in=rad +xy_out=deg";
}

// Runs cct over the triples; empty when it fails or refuses any of them.
inline std::vector<Triple> cct(const std::string& pipeline, const std::vector<Triple>& in, bool inverse = false) {
  return runProjTool(std::string("cct -d 12 ") + (inverse ? "-I " : "") + pipeline, in);
}

}  // namespace mx::testing
