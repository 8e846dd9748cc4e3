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
// none, nor did older versions) are not checked.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "meridax/meridax.hpp"

namespace meridax {

struct OutsideFitArea {
  std::size_t index = 0;        // of the point in the span checked
  std::string coefficientFile;  // the coefficient file as found (directory and name)
  double distance = 0.0;        // metres from the hull, in EOV
};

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

  // Area files that were there but did not read, by their paths.
  const std::vector<std::string>& unreadable() const;

 private:
  struct State;
  explicit FitAreaCheck(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace meridax
