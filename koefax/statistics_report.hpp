// The adjustment report of koefax started with arguments (--report): for
// each direction the degrees of freedom, the mean error, the point test
// and its bound, and one line per common point with its residuals,
// redundancy, standardized and left-out residuals and test value; the
// check points; the comparison of the degrees.  Plain letters, lines
// ended by LF, metres with four decimals.
//
//   PONT          vY       vX      r      wY     wX     kY       kX        T  jel
//   K001      0.0003  -0.0002  0.969    0.52  -0.33  0.0003  -0.0002     0.21
//
// jel: * the point fails the test, - it cannot be tested.
#pragma once

#include <string>
#include <vector>

#include "adjustment_analysis.hpp"
#include "fit_pair.hpp"

namespace mx::inline koefax {

struct ReportInput {
  FitPair pair = FitPair::eovSzt;
  std::string commonPoints;  // the file names as given
  std::string checkPoints;
  std::vector<const DirectionAnalysis*> directions;
  std::vector<const DegreeComparison*> comparisons;  // one per direction, or none
};

std::string statisticsReport(const ReportInput& input);

// The name of a point without the blanks after it.
std::string pointName(const CommonPoint& point);

}  // namespace mx::koefax
