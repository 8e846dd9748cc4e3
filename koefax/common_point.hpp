// A common point: known in EOV and in the second system of the pair, one
// line of the common-point file.  The documentation file echoes each line
// in the columns it was read from.
#pragma once

#include <array>
#include <cstddef>

#include "layout.hpp"

namespace mx::inline koefax {

struct CommonPoint {
  static constexpr std::size_t nameLength = 10;
  std::array<char, nameLength> name{};  // as it stands in the file, never interpreted
  double y1 = 0.0;                      // source of the direction being fitted (EOV first)
  double x1 = 0.0;
  double y2 = 0.0;                      // target: the second system, as read, then as prepared
  double x2 = 0.0;
};

inline constexpr int kMaxCommonPoints = 500;
inline constexpr int kMaxDegree = 10;

// The common-point file: the degree, the number of points, then one point
// a line.  Pairs 1 and 2 give the second system as plane coordinates (the
// Gauss-Krüger Y with its zone number and false easting), pair 3 gives the
// WGS-84 latitude and longitude in degrees, minutes and seconds; the
// separator columns of the angles may hold anything.
inline constexpr int kHeaderLines = 2;
inline constexpr auto kDegreeLine = layout(R"((1X, I2))");
inline constexpr auto kCountLine = layout(R"((1X, I3))");
inline constexpr auto kPlanePointLine = layout(R"((1X, A10, 4F14.3))");
inline constexpr auto kWgsPointLine = layout(R"((1X, A10, 2F14.3, 2(2X, I2, 1X, I2, 1X, F7.4)))");

}  // namespace mx::koefax
