/*
 * Words the fit area notes as plain strings without a line end, and leaves printing to the caller.
 */
#include "fit_area_notice.hpp"

#include <cstdio>

namespace mx::filter {

std::string outsideFitAreaNote(std::string_view where, std::string_view name, const meridax::OutsideFitArea& outside) {
  char distance[64];
  // One decimal is kept: 1234.56 becomes "1234.6".
  std::snprintf(distance, sizeof distance, "%.1f", outside.distance);
  std::string note(where);
  note += ": ";
  // Without a name its blank goes too: "pts.txt:12: lies ...".
  if (!name.empty()) {
    note += name;
    note += ' ';
  }
  note += "lies ";
  note += distance;
  note += " m outside the fit area of " + outside.coefficientFile + " (converted)";
  return note;
}

std::string unusableFitAreaNote(const meridax::UnusableFitArea& area) {
  return "the fit area file " + area.path + " is not used (" + std::string(meridax::describe(area.fault)) +
         "); its points are not checked";
}

}  // namespace mx::filter
