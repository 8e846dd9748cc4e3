// The residuals as a table for a spreadsheet (--residuals FILE.csv): a
// header row, then one row per common point and direction, then one per
// check point and direction; comma separated, LF line ends, metres.
//
//   kind,direction,point,vY,vX,redundancyY,redundancyX,standardizedY,standardizedX,
//   leftOutY,leftOutX,T,p,flagged,outside
//
// kind: common or check.  vY, vX: computed minus given.  redundancy: 1 − h.
// standardized: v / (M √r).  leftOut: the point predicted by the fit
// without it, minus given.  T, p: the point test and its probability;
// flagged: 1 when p < 0.001, 0 when not, empty when the point cannot be
// tested.  outside: metres outside the hull of the common points (check
// points; 0 for the common points).  A value that cannot be computed is
// left empty.
#pragma once

#include <string>
#include <vector>

#include "adjustment_analysis.hpp"

namespace mx::inline koefax {

std::string residualsCsv(const std::vector<const DirectionAnalysis*>& directions);

}  // namespace mx::koefax
