// Whole point lists through one formula, one library call at a time: each
// call is made for every point of a batch before the next call starts, so
// that the calls of independent points overlap in the processor instead of
// waiting on each other.  Every point still meets exactly its own
// operations, with its own arguments, in its own order; only the points
// are interleaved.  The batch is a few hundred points, its intermediate
// values held on the stack.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace mx::inline geodesy {

inline constexpr std::size_t pointBatch = 256;

using BatchValues = std::array<double, pointBatch>;

// Calls run(begin, count) for consecutive batches of [0, total).
template <class Run>
void forEachBatch(std::size_t total, Run run) {
  for (std::size_t begin = 0; begin < total; begin += pointBatch) run(begin, std::min(pointBatch, total - begin));
}

// The cosine and the sine of count angles, each pair in one loop, so that
// the library may make them one call.
template <class Angles, class Cosines, class Sines>
void cosineAndSine(const Angles& angle, std::size_t count, Cosines& cosine, Sines& sine) {
  for (std::size_t i = 0; i < count; ++i) {
    cosine[i] = std::cos(angle[i]);
    sine[i] = std::sin(angle[i]);
  }
}

// One point of two coordinates through a list form: a list of one, so
// that the point meets the very operations of every point of a list.
template <class Point, class ListForm>
Point asListOfOne(double first, double second, ListForm listForm) {
  listForm(std::span<double>(&first, 1), std::span<double>(&second, 1));
  return {first, second};
}

}  // namespace mx::geodesy
