// What koefax started with arguments adds to a fit: the check points read
// before it, and after the coefficient file is written the area file
// beside it, the adjustment report, the residuals' table and the picture.
// The dialogue runs none of this.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line_options.hpp"
#include "coordinates.hpp"
#include "common_point.hpp"
#include "fit_pair.hpp"

namespace mx::inline koefax {

// One line for the error output, in the console code page.
using Tell = std::function<void(const std::string&)>;

// The check points of --check as read (prepareCommonPoints brings them
// into the fit's form); nothing, after a line told, when the file does not
// open or read.
std::optional<std::vector<CommonPoint>> readCheckPoints(const std::string& name, FitPair pair, const Tell& tell);

// Whether an output of the analysis would overwrite one of `inputs` or
// another output: told, true when refused.
bool analysisOutputRefused(const FitOptions& options, const std::vector<std::string>& taken, const Tell& tell);

struct FinishedFit {
  FitPair pair = FitPair::eovSzt;
  int degree = 0;
  std::vector<CommonPoint> prepared;  // EOV in (y1, x1), the second system in (y2, x2)
  std::vector<CommonPoint> checks;    // the same way round
  std::vector<CommonPoint> pointsAsRead;  // the second system as the file gives it
  std::vector<CommonPoint> checksAsRead;
  std::vector<PlanePoint> border;     // in EOV, for the picture; empty: none
  std::string coefficientFile;        // as opened
};

// The area file, then the outputs the options ask for; the report on the
// standard output comes after the summary line.  Returns exitNormal or,
// after a line told, exitFault.
int writeAnalysis(const FitOptions& options, const FinishedFit& fit, const Tell& tell);

}  // namespace mx::koefax
