// The area file koefax started with arguments leaves beside a coefficient
// file (EOV_WGS.POL.area beside EOV_WGS.POL): the convex hull of the
// common points the polynomials were fitted on, so that a program using
// the coefficients can tell a point where they interpolate from one where
// they extrapolate.  Plain text, lines ended by LF (a CR before it is
// ignored), blanks between the items:
//
//   koefax fit area 1
//   pair 3 EOV_WGS.POL degree 4 points 193
//   hull EOV 47
//   450000.000 165000.000
//   ...                        (47 lines: Y X in metres)
//   hull WGS-plane 47
//   ...
//
// The first line names the format and its version.  The second names the
// pair, the coefficient file, the degree and the number of common points.
// Then one hull per direction, in the source system of that direction:
// record 1's in EOV, record 2's in the second system as the polynomial
// sees it (SZT as read, GAK-21 the Gauss-Krüger 21° zone without false
// easting, WGS-plane the pseudo-EOV values of the WGS-84 points).  The
// vertices run counter-clockwise with Y to the right and X up, in
// millimetres; one or two vertices stand for points at one place or on a
// line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coordinates.hpp"

namespace mx::inline records {

inline constexpr std::string_view kFitAreaSuffix = ".area";
inline constexpr std::string_view kFitAreaMagic = "koefax fit area 1";
inline constexpr std::string_view kFitAreaEov = "EOV";

struct FitAreaHull {
  std::string system;  // EOV, SZT, GAK-21, WGS-plane
  std::vector<PlanePoint> vertices;
};

struct FitArea {
  int pair = 0;
  std::string coefficientFile;  // its plain name
  int degree = 0;
  int points = 0;
  std::vector<FitAreaHull> hulls;  // record 1's source first

  // The hull in EOV, or null.
  const FitAreaHull* eovHull() const;
};

// The file's text.
std::string fitAreaText(const FitArea& area);

// The area from a file's text; nothing when it is not such a file.
std::optional<FitArea> parseFitArea(std::string_view text);

// The area file beside `coefficientFile`: its path.
std::string fitAreaPath(std::string_view coefficientFile);

// Reads the area file of `coefficientFile`.  `present` tells whether there
// is one at all; a file that is there but does not read gives nothing.
std::optional<FitArea> readFitArea(const std::string& coefficientFile, bool* present);

}  // namespace mx::records
