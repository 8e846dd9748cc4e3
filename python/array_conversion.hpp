// Conversion of whole numpy columns through one library converter: the
// points read from the columns in the system's axis order, held to the
// country's area as the filter holds them, converted block by block, and
// written to the target's columns.  A long array is split over threads,
// each point converted whole on one of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "meridax/meridax.hpp"

namespace mx::python {

// What became of one point, as the module's Fault enum numbers it.
enum class ArrayFault : std::uint8_t {
  none,
  outside,       // outside Hungary in the source system (not converted)
  swappedAxes,   // outside as given, inside with the first two exchanged (not converted)
  noZone,
  otherZone,
  notFinite,
  outsideGrid,
  noGridData,
  noConvergence,
  noGeoidHeight,  // the position converted, no height from the geoid
  outsideZone,    // a Gauss-Krüger target easting outside its zone of the given meridian
};
inline constexpr int kArrayFaultCount = 11;

// One coordinate of every point: element i at data[i * stride].
struct Column {
  double* data = nullptr;
  std::ptrdiff_t stride = 1;
  double& operator[](std::size_t i) const { return data[static_cast<std::ptrdiff_t>(i) * stride]; }
};

struct ArrayJob {
  const meridax::Converter* converter = nullptr;
  meridax::System from{};
  meridax::System to{};
  std::size_t count = 0;
  // The source's coordinates in its axis order; in[2] null: no height given
  // (0 goes into the conversion).
  Column in[3];
  // The target's; out[2] null: the results carry no height, and a point
  // without a geoid height is no fault.
  Column out[3];
  std::uint8_t* faults = nullptr;
  bool checkArea = true;
};

// Converts the job on up to `threads` threads (0: every core); a short
// array stays on the calling thread.
void convertArrays(const ArrayJob& job, unsigned threads);

}  // namespace mx::python
