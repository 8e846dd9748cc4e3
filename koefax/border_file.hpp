// A border to draw on the picture of a fit (--border FILE): one corner a
// line, longitude and latitude in decimal degrees on the HD72 (IUGG-67)
// ellipsoid, blank lines and lines starting with # skipped, as
// examples/border_of_hungary.txt holds the country's border.
#pragma once

#include <string>
#include <vector>

#include "coordinates.hpp"

namespace mx::inline koefax {

struct BorderRead {
  bool read = false;
  long badLine = 0;                // the first line that is no corner; 0 when the file did not open
  std::vector<PlanePoint> corners;  // in EOV, in file order
};

BorderRead readBorder(const std::string& name);

}  // namespace mx::koefax
