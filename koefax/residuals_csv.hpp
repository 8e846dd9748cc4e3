// The residuals as a table for a spreadsheet or a GIS (--residuals
// FILE.csv): a header row, then one row per common point and direction,
// then one per check point and direction; comma separated, LF line ends,
// metres.
//
//   kind,direction,point,EOV_Y,EOV_X,<second system>,vY,vX,redundancyY,redundancyX,
//   standardizedY,standardizedX,leftOutY,leftOutX,T,p,flagged,outside
//
// EOV_Y, EOV_X: the point in EOV (Y to the east, X to the north, metres,
// EPSG:23700), as the file gives it.  The second system as the file gives
// it: SZT_Y,SZT_X (metres), GK_Y,GK_X (metres, Y with its zone number and
// false easting) or WGS84_latitude,WGS84_longitude (decimal degrees), so
// that the table goes onto a map without a join.
// kind: common or check.  vY, vX: computed minus given, in the target
// system of the direction.  redundancy: 1 − h.  standardized: v / (M √r).
// leftOut: the point predicted by the fit without it, minus given.  T, p:
// the point test and its probability; flagged: 1 when p < 0.001, 0 when
// not, empty when the point cannot be tested.  outside: metres outside the
// hull of the common points (check points; 0 for the common points).  A
// value that cannot be computed is left empty.
#pragma once

#include <string>
#include <vector>

#include "adjustment_analysis.hpp"
#include "common_point.hpp"
#include "fit_pair.hpp"

namespace mx::inline koefax {

struct ResidualsTable {
  FitPair pair = FitPair::eovSzt;
  std::vector<const DirectionAnalysis*> directions;
  const std::vector<CommonPoint>* points = nullptr;  // as read, in the order of the fit
  const std::vector<CommonPoint>* checks = nullptr;  // as read
};

std::string residualsCsv(const ResidualsTable& table);

}  // namespace mx::koefax
