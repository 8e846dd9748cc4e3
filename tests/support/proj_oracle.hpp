// PROJ's cs2cs as an independent oracle of the projections: the oblique
// Mercator with the EOV parameters on the IUGG-67 (GRS 67) ellipsoid, the
// transverse Mercator on the Krasovsky ellipsoid, the geocentric conversion
// on WGS-84.  Tests that use it skip where cs2cs is not installed.
#pragma once

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_on_path.hpp"
#include "scratch_directory.hpp"

namespace mx::testing {

using Triple = std::array<double, 3>;

inline constexpr double kDegree = 3.141592653589793 / 180.0;
inline constexpr double kMetresPerDegree = 6378000.0 * kDegree;

inline constexpr const char* kLatLonGrs67 = "+proj=longlat +ellps=GRS67";
inline constexpr const char* kEovGrs67 =
    "+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 +x_0=650000 +y_0=200000 "
    "+ellps=GRS67";
inline constexpr const char* kLatLonKrasovsky = "+proj=longlat +ellps=krass";
inline constexpr const char* kLatLonWgs84 = "+proj=longlat +ellps=WGS84";
inline constexpr const char* kGeocentricWgs84 = "+proj=geocent +ellps=WGS84";

inline std::string transverseMercator(int centralMeridian) {
  return "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(centralMeridian) + " +k=1 +x_0=0 +y_0=0 +ellps=krass";
}

inline bool haveCs2cs() { return haveCommand("cs2cs"); }

// Runs a PROJ tool over the triples, one a line: `command` reads in.txt
// and writes out.txt in a scratch directory of its own.  Empty when the
// tool fails or gives no triple for a line ("# Record n TRANSFORMATION
// ERROR ...").
inline std::vector<Triple> runProjTool(const std::string& command, const std::vector<Triple>& in) {
  ScratchDirectory scratch("proj");
  {
    std::ofstream input("in.txt");
    input.precision(17);
    for (const Triple& t : in) input << t[0] << ' ' << t[1] << ' ' << t[2] << '\n';
  }
  if (std::system((command + " < in.txt > out.txt 2> err.txt").c_str()) != 0) return {};
  std::ifstream output("out.txt");
  std::vector<Triple> out;
  std::string line;
  while (std::getline(output, line)) {
    std::istringstream fields(line);
    Triple t{};
    if (!(fields >> t[0] >> t[1] >> t[2])) return {};
    out.push_back(t);
  }
  if (out.size() != in.size()) return {};
  return out;
}

// Runs cs2cs from `source` to `target` over the triples (PROJ's axis
// order: longitude first, easting first).  Empty when it fails.
inline std::vector<Triple> cs2cs(const std::string& source, const std::string& target, const std::vector<Triple>& in) {
  return runProjTool("cs2cs -f %.12f " + source + " +to " + target, in);
}

}  // namespace mx::testing
