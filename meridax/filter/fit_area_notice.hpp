// The filter's notes on points outside the area a coefficient file was
// fitted on (its area file, include/meridax/fit_area.hpp): one line on the
// standard error per point and file, the point converted all the same and
// the exit status unchanged.
//
//   meridax: pts.txt:12: K017 lies 1234.5 m outside the fit area of EOV_WGS.POL (converted)
#pragma once

#include <string>
#include <string_view>

#include "meridax/fit_area.hpp"

namespace mx::filter {

// The note on one point; `name` may be empty.
std::string outsideFitAreaNote(std::string_view where, std::string_view name, const meridax::OutsideFitArea& outside);

// The note on an area file that is not used.
std::string unusableFitAreaNote(const meridax::UnusableFitArea& area);

}  // namespace mx::filter
