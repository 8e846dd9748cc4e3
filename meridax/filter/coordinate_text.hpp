// The numbers of the text and csv lines: metres with the run's decimals,
// angles in decimal degrees or as d-m-s 47-30-23.7654, with a decimal point
// or a decimal comma.
#pragma once

#include <string>

#include "filter_options.hpp"

namespace mx::filter {

class CoordinateText {
 public:
  explicit CoordinateText(const FilterOptions& options);

  void metres(std::string& out, double v, bool decimalComma) const;
  void angle(std::string& out, double degrees, bool decimalComma) const;
  // The coordinates of a point of `kind` in the order of its axes, then the
  // height (not for XYZ, whose Z is a coordinate) when `withHeight`.
  void point(std::string& out, meridax::Kind kind, const meridax::Point& p, char separator, bool decimalComma,
             bool withHeight) const;

 private:
  int metreDecimals_;
  int angleDecimals_;
  bool dms_;
};

}  // namespace mx::filter
