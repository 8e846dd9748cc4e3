// The common points left out of a fit by name (--exclude NAME[,NAME...]),
// so that a point the report flags can be dropped and the fit repeated
// without editing the file.  A name is the point's name as the file holds
// it, its blanks before and after not counted, letters compared exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common_point.hpp"

namespace mx::inline koefax {

class ExcludedPoints {
 public:
  ExcludedPoints() = default;
  // The names of a comma-separated list; empty names are skipped.
  explicit ExcludedPoints(std::string_view list);

  bool empty() const { return names_.empty(); }
  const std::vector<std::string>& names() const { return names_; }

  // Removes the points named from `points`; returns those removed, in file
  // order.
  std::vector<CommonPoint> leaveOut(std::vector<CommonPoint>& points) const;

  // The names that match none of `points`.
  std::vector<std::string> unmatched(const std::vector<CommonPoint>& points) const;

 private:
  bool names(const CommonPoint& point) const;

  std::vector<std::string> names_;
};

// A point's name without the blanks around it.
std::string trimmedName(const CommonPoint& point);

}  // namespace mx::koefax
