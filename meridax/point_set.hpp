// The points of one job: identifiers, the coordinates as entered and the
// working coordinates that the steps of a route rewrite in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mx::inline dialogue {

struct PointSet {
  static constexpr std::int32_t capacity = 2000;
  static constexpr std::size_t nameLength = 10;

  // Number of points of the job, 0..capacity; point i of the job is index i - 1.
  std::int32_t count = 0;
  std::array<std::array<char, nameLength>, capacity> name{};  // used with named points
  std::array<std::int32_t, capacity> number{};                // used with automatic numbering

  // As entered: Y, X, height (plane); latitude, longitude in decimal
  // degrees, height (ellipsoidal); geocentric Y, X, Z.
  std::array<double, capacity> srcY{};
  std::array<double, capacity> srcX{};
  std::array<double, capacity> srcH{};

  // Working copies; (workY, workX) is the pair every step rewrites.
  std::array<double, capacity> workY{};
  std::array<double, capacity> workX{};
  std::array<double, capacity> workH{};

  std::size_t size() const { return static_cast<std::size_t>(count); }
};

// Rewrites the working pair of every point, in order:
// (workY, workX) <- transform(workY, workX), the result any two-member pair.
template <class Transform>
void transformWorkingPairs(PointSet& points, Transform transform) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [first, second] = transform(points.workY[i], points.workX[i]);
    points.workY[i] = first;
    points.workX[i] = second;
  }
}

}  // namespace mx::dialogue
