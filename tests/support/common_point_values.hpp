// A koefax common point from its two coordinate pairs, without a name, for
// the tests that hand points to the fit directly.
#pragma once

#include "common_point.hpp"

namespace mx::testing {

inline CommonPoint commonPoint(double y1, double x1, double y2, double x2) {
  CommonPoint p;
  p.y1 = y1;
  p.x1 = x1;
  p.y2 = y2;
  p.x2 = x2;
  return p;
}

}  // namespace mx::testing
