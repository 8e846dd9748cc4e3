// Where the coefficients of a route were fitted: the area file beside each
// coefficient file the route reads (EOV_WGS.POL.area, the convex hull of
// the fit's common points in EOV), and the test of points against them.
// A point is taken to EOV, where both directions of a link were fitted on
// the same common points, and its distance from each hull measured there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "coordinates.hpp"
#include "data_places.hpp"
#include "fit_area_file.hpp"
#include "route_conversion.hpp"

namespace mx::inline engine {

struct OutsideFitArea {
  std::size_t index = 0;        // of the point in the list checked
  std::string coefficientFile;  // the coefficient file as found (directory and name)
  double distance = 0.0;        // metres from the hull, in EOV
};

// An area file beside a coefficient file of the route that is not used,
// and why.
struct UnusableFitArea {
  std::string path;
  FitAreaRead read = FitAreaRead::ok;
};

class FitAreas {
 public:
  // The areas of the coefficient files the route from `setup.from` to
  // `setup.to` reads, found where the conversion finds the files.  Null
  // when no file of the route has an area file beside it.
  static std::unique_ptr<const FitAreas> load(const ConversionSetup& setup);

  // The points of the block, given in the source system, that lie outside
  // an area, in the order of the points (a point once for each area it
  // leaves), their indexes counted from `first`.  Points that cannot be
  // brought to EOV are not told.
  void outside(const PointBlock& block, std::size_t first, std::vector<OutsideFitArea>& found) const;

  // Area files that were there but are not used, by their paths, and why.
  const std::vector<UnusableFitArea>& unusable() const { return unusable_; }

 private:
  struct Area {
    std::string coefficientFile;
    std::vector<PlanePoint> hull;
  };
  FitAreas() = default;

  std::vector<Area> areas_;
  std::vector<UnusableFitArea> unusable_;
  std::unique_ptr<const RouteConversion> toEov_;  // none when the points are in EOV already
};

}  // namespace mx::engine
