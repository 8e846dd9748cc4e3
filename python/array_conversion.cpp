/*
 * Splits a job's index range into shares, one for each thread used, and runs convertRange on every
 * share. Within a share the points pass in blocks: read from the columns, sifted by the area
 * check, converted in place by the library, then written back at their own index with a fault
 * code. The threads share the job and its converter, but each writes only the indices of its own
 * range, so no lock is taken.
 */
#include "array_conversion.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <thread>
#include <vector>

namespace mx::python {

namespace {

using meridax::Kind;
using meridax::Point;
using meridax::PointFault;

// Points converted at once by one thread: the library's blocks, a few
// dozen of them between two reads of the columns.
constexpr std::size_t kPointsPerPass = 8192;
// Below this many points a thread costs more than it saves.
constexpr std::size_t kPointsPerThreadAtLeast = 65536;

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// Maps by name, not by number, because ArrayFault has two area faults in between that PointFault
// lacks. The return after the switch serves a value outside the enumeration.
ArrayFault arrayFaultOf(PointFault fault) {
  switch (fault) {
    case PointFault::none: return ArrayFault::none;
    case PointFault::noZone: return ArrayFault::noZone;
    case PointFault::otherZone: return ArrayFault::otherZone;
    case PointFault::notFinite: return ArrayFault::notFinite;
    case PointFault::outsideGrid: return ArrayFault::outsideGrid;
    case PointFault::noGridData: return ArrayFault::noGridData;
    case PointFault::noConvergence: return ArrayFault::noConvergence;
    case PointFault::noGeoidHeight: return ArrayFault::noGeoidHeight;
    case PointFault::outsideZone: return ArrayFault::outsideZone;
  }
  return ArrayFault::notFinite;
}

// A point from the columns in the axis order of its kind: geocentric
// X Y Z, every other kind its first coordinate (Y, latitude) first.
Point pointFrom(const Column (&c)[3], Kind kind, std::size_t i) {
  // For a geocentric source the third column is Z, so a null column means Z = 0 there, not height
  // 0.
  const double height = c[2].data ? c[2][i] : 0.0;
  if (kind == Kind::geocentric) return Point::geocentric(c[0][i], c[1][i], height);
  return Point{c[0][i], c[1][i], height};
}

void writePoint(const Column (&c)[3], Kind kind, std::size_t i, const Point& p) {
  const bool geocentric = kind == Kind::geocentric;
  c[0][i] = geocentric ? p.geocentricX() : p.y;
  c[1][i] = geocentric ? p.geocentricY() : p.x;
  if (c[2].data) c[2][i] = p.h;
}

// Plane serves for every target kind, since with three equal NaN values the axis order makes no
// difference.
void writeRefused(const Column (&c)[3], std::size_t i) {
  writePoint(c, Kind::plane, i, Point{kRefused, kRefused, kRefused});
}

void convertRange(const ArrayJob& job, std::size_t begin, std::size_t end) {
  const Kind fromKind = meridax::describe(job.from).kind;
  const Kind toKind = meridax::describe(job.to).kind;
  const bool heightsOut = job.out[2].data != nullptr;
  std::vector<Point> points;
  std::vector<PointFault> faults;
  // places[k] is the column index of points[k]. The two grow together, because refused points
  // leave gaps: if index 1 of 0, 1, 2 is refused, places is {0, 2}.
  std::vector<std::size_t> places;
  points.reserve(kPointsPerPass);
  places.reserve(kPointsPerPass);
  for (std::size_t start = begin; start < end; start += kPointsPerPass) {
    const std::size_t stop = std::min(end, start + kPointsPerPass);
    points.clear();
    places.clear();
    for (std::size_t i = start; i < stop; ++i) {
      const Point p = pointFrom(job.in, fromKind, i);
      const meridax::Plausibility plausibility =
          job.checkArea ? meridax::checkPlausibility(job.from, p) : meridax::Plausibility::plausible;
      if (plausibility == meridax::Plausibility::plausible) {
        points.push_back(p);
        places.push_back(i);
        continue;
      }
      job.faults[i] = static_cast<std::uint8_t>(plausibility == meridax::Plausibility::swappedAxes
                                                    ? ArrayFault::swappedAxes
                                                    : ArrayFault::outside);
      writeRefused(job.out, i);
    }
    // One fault entry for each point kept, reset for every block so that none carries over from
    // the block before.
    faults.assign(points.size(), PointFault::none);
    job.converter->convert(points, faults);
    for (std::size_t k = 0; k < points.size(); ++k) {
      const std::size_t i = places[k];
      ArrayFault fault = arrayFaultOf(faults[k]);
      // A point given without a height needs none from the geoid.
      if (fault == ArrayFault::noGeoidHeight && !heightsOut && toKind != Kind::geocentric) fault = ArrayFault::none;
      job.faults[i] = static_cast<std::uint8_t>(fault);
      // A missing geoid height still leaves a usable position, so the point is written with its
      // fault code kept.
      if (fault == ArrayFault::none || fault == ArrayFault::noGeoidHeight) writePoint(job.out, toKind, i, points[k]);
      else writeRefused(job.out, i);
    }
  }
}

}  // namespace

void convertArrays(const ArrayJob& job, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Whole multiples of the minimum only: 131071 points give 1 and stay on the calling thread,
  // 200000 give 3.
  const std::size_t most = std::max<std::size_t>(1, job.count / kPointsPerThreadAtLeast);
  const std::size_t used = std::min<std::size_t>(threads, most);
  if (used <= 1) {
    convertRange(job, 0, job.count);
    return;
  }
  // Rounded up so that the shares cover every point: 200000 points on 3 threads give 66667, 66667
  // and 66666, the last cut by the min below.
  const std::size_t share = (job.count + used - 1) / used;
  // The destructor of each jthread joins, so the function returns only after all shares are done
  // and the reference to the job stays valid throughout.
  std::vector<std::jthread> workers;
  workers.reserve(used - 1);
  for (std::size_t t = 1; t < used; ++t) {
    const std::size_t begin = std::min(job.count, t * share);
    const std::size_t end = std::min(job.count, begin + share);
    workers.emplace_back([&job, begin, end] { convertRange(job, begin, end); });
  }
  convertRange(job, 0, std::min(job.count, share));
}

}  // namespace mx::python
