// Where the coefficients of a conversion were fitted: koefax, started with
// arguments, leaves beside each coefficient file an area file
// (EOV_WGS.POL.area) with the convex hull of its common points in EOV.
// Inside the hull the polynomial interpolates between common points;
// outside it extrapolates, and its error grows quickly with the distance.
// A conversion converts such points all the same; this check names them.
//
//   auto area = meridax::FitAreaCheck::load(meridax::System::WGS, meridax::System::EOV);
//   if (area) for (const auto& o : area->outside(points)) warn(o.index, o.coefficientFile, o.distance);
//
// Coefficient files without an area file (the dialogue of koefax writes
// none, nor did older versions) are not checked.  An area file binds itself
// to its coefficient file (size and checksum): one that does not match, as
// after a refit by the dialogue, is not used and is told by unusable().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "meridax/meridax.hpp"

namespace meridax {

struct OutsideFitArea {
  std::size_t index = 0;        // of the point in the span checked
  std::string coefficientFile;  // the coefficient file as found (directory and name)
  double distance = 0.0;        // metres from the hull, in EOV
};

// Why an area file beside a coefficient file is not used.
enum class FitAreaFault : std::uint8_t {
  notAPlainFile,           // a directory, a pipe, a device
  tooLarge,                // far larger than any area file
  readError,               // the system failed to read it
  notAnAreaFile,           // its text is no area file
  unbound,                 // written by an older koefax, without the binding to its coefficient file
  otherCoefficientFile,    // it names another coefficient file
  coefficientFileChanged,  // the coefficient file is not the one it was fitted with (refitted since)
  nonFiniteVertex,         // a vertex that is not a finite number
};

struct UnusableFitArea {
  std::string path;  // of the area file
  FitAreaFault fault;
};

// The text of an area file's fault, in English.
std::string_view describe(FitAreaFault fault);

class FitAreaCheck {
 public:
  // The areas of the coefficient files the route from `from` to `to`
  // reads, found where the converter finds the files.  Null when no file
  // of the route has a readable area file beside it.
  static std::unique_ptr<FitAreaCheck> load(System from, System to, const ConversionOptions& options = {});

  ~FitAreaCheck();
  FitAreaCheck(const FitAreaCheck&) = delete;
  FitAreaCheck& operator=(const FitAreaCheck&) = delete;

  // The points, given in the source system, that lie outside an area,
  // in the order of the points (a point once for each area it leaves).
  // Points that cannot be brought to EOV are not told.
  std::vector<OutsideFitArea> outside(std::span<const Point> points);

  // Area files that were there but are not used, and why; their
  // coefficient files' points are not checked.
  const std::vector<UnusableFitArea>& unusable() const;
  // The same by their paths alone.
  const std::vector<std::string>& unreadable() const;

 private:
  struct State;
  explicit FitAreaCheck(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace meridax
