// The point files of meridax: the input file of a job and the output file
// of its results, one point a line, in the layout of the system's kind.
//
//   plane        (1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3)              Y, X, height
//   ellipsoidal  (1X, A10, 2(2X, I3, "-", I2, "-", F7.4), 2X, F9.3)     latitude, longitude, height
//   geocentric   (1X, A10, 3(2X, F12.3))                                X, Y, Z
//
// On reading, the separator columns of the angles may hold anything.  An
// output file is a valid input file of a later job.
#pragma once

#include <array>

#include "point_set.hpp"
#include "record_io.hpp"
#include "system_registry.hpp"

namespace mx::inline dialogue {

// One point as a record holds it.  The first coordinate of a point is Y
// (latitude; geocentric Y), the second X (longitude; geocentric X), the
// third the height (geocentric Z); angles in decimal degrees.
struct PointRecord {
  std::array<char, PointSet::nameLength> name{};
  double y = 0.0;
  double x = 0.0;
  double h = 0.0;
};

// The two plane-like coordinates in the order a record or a listing line
// of the kind shows them: geocentric records put X before Y, all others Y
// before X.
struct ShownPair {
  double first;
  double second;
};
constexpr ShownPair shownOrder(SystemKind kind, double y, double x) {
  return kind == SystemKind::geocentric ? ShownPair{x, y} : ShownPair{y, x};
}

// Reads the next record of a point file.  Items before a bad field keep
// their new values.
ReadStatus readPointRecord(TextStream& file, SystemKind kind, PointRecord& point);

// Writes one record of an output file.
void writePointRecord(TextStream& file, SystemKind kind, const PointRecord& point);

// Whether every number of the record fits its field: a record that does
// not would hold asterisks, which no later job reads.
bool pointRecordFits(SystemKind kind, const PointRecord& point);

}  // namespace mx::dialogue
