// The vertices of a batch of features, taken out of their geometries in
// GDAL's own order of parts (every geometry kind GDAL has, through its
// coordinate transformation interface), converted as one list, and put
// back in the same order.  A geometry's x, y, z are the GIS axes: easting
// (or longitude, or geocentric X) first; the points are the library's.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <ogr_geometry.h>

#include "meridax/meridax.hpp"

namespace mx::layers {

class VertexBatch {
 public:
  VertexBatch(meridax::Kind from, meridax::Kind to) : from_(from), to_(to) {}

  // Appends the vertices of `geometry`; their count.
  std::size_t gather(OGRGeometry& geometry);

  // Converts every vertex gathered; faults()[i] tells of points()[i].
  void convert(const meridax::Converter& converter);

  // Puts the converted vertices from `first` on back into `geometry`, the
  // one they were gathered from, and gives it the target CRS.
  void place(OGRGeometry& geometry, std::size_t first, OGRSpatialReference* target) const;

  std::span<const meridax::Point> points() const { return points_; }
  std::span<const meridax::PointFault> faults() const { return faults_; }
  std::size_t size() const { return points_.size(); }
  void clear();

 private:
  meridax::Kind from_;
  meridax::Kind to_;
  std::vector<meridax::Point> points_;
  std::vector<meridax::PointFault> faults_;
};

}  // namespace mx::layers
