/*
 * Carries vertices between GDAL geometries and the library's point list by posing as coordinate
 * transformations, so that GDAL itself walks the parts of each geometry. The order is gather,
 * convert, place: gathering appends points of the source kind, converting replaces them in place
 * with the target kind, and placing reads them back by index. The batch has to be cleared before
 * the next features are gathered, or converted points would be converted again.
 */
#include "vertex_batch.hpp"

#include <ogr_spatialref.h>

namespace mx::layers {

namespace {

using meridax::Kind;
using meridax::Point;

// A vertex of a geometry as the library's point of its system's kind.
Point pointOf(Kind kind, double x, double y, double z) {
  // Geographic points take latitude first, so x and y change places here, and vertexOf() changes
  // them back.
  switch (kind) {
    case Kind::plane: return Point::plane(x, y, z);             // x easting-like Y, y X
    case Kind::ellipsoidal: return Point::geographic(y, x, z);  // x longitude, y latitude
    case Kind::geocentric: return Point::geocentric(x, y, z);
  }
  return {};
}

void vertexOf(Kind kind, const Point& p, double& x, double& y, double& z) {
  switch (kind) {
    case Kind::plane: x = p.planeY(), y = p.planeX(), z = p.height(); return;
    case Kind::ellipsoidal: x = p.longitude(), y = p.latitude(), z = p.height(); return;
    case Kind::geocentric: x = p.geocentricX(), y = p.geocentricY(), z = p.geocentricZ(); return;
  }
}

// GDAL's walk over a geometry's parts, each part's vertices handed over at
// once: the gathering side copies them out.
class Gathering final : public OGRCoordinateTransformation {
 public:
  Gathering(Kind kind, std::vector<Point>& points) : kind_(kind), points_(points) {}
  OGRSpatialReference* GetSourceCS() override { return nullptr; }
  OGRSpatialReference* GetTargetCS() override { return nullptr; }
  int Transform(int count, double* x, double* y, double* z, double*, int* success) override {
    for (int i = 0; i < count; ++i) {
      // The coordinates are only read, so the geometry keeps its source values. A part without
      // heights gets 0.
      points_.push_back(pointOf(kind_, x[i], y[i], z != nullptr ? z[i] : 0.0));
      if (success != nullptr) success[i] = TRUE;
    }
    return TRUE;
  }
  OGRCoordinateTransformation* Clone() const override { return new Gathering(kind_, points_); }
  OGRCoordinateTransformation* GetInverse() const override { return nullptr; }

 private:
  Kind kind_;
  std::vector<Point>& points_;
};

// The placing side writes the converted vertices back, in the same order.
class Placing final : public OGRCoordinateTransformation {
 public:
  // `next` has to have at least as many points after it as the geometry has vertices; nothing here
  // checks the end.
  Placing(Kind kind, const Point* next, OGRSpatialReference* target) : kind_(kind), next_(next), target_(target) {}
  OGRSpatialReference* GetSourceCS() override { return nullptr; }
  OGRSpatialReference* GetTargetCS() override { return target_; }
  int Transform(int count, double* x, double* y, double* z, double*, int* success) override {
    for (int i = 0; i < count; ++i) {
      double height = 0.0;
      // The pointer moves on across calls, so the second part of a geometry continues where the
      // first one stopped.
      vertexOf(kind_, *next_++, x[i], y[i], height);
      // A 2D geometry has no place for the converted height, which is dropped.
      if (z != nullptr) z[i] = height;
      if (success != nullptr) success[i] = TRUE;
    }
    return TRUE;
  }
  // A clone continues from the current position, not from the first point.
  OGRCoordinateTransformation* Clone() const override { return new Placing(kind_, next_, target_); }
  OGRCoordinateTransformation* GetInverse() const override { return nullptr; }

 private:
  Kind kind_;
  const Point* next_;
  OGRSpatialReference* target_;
};

}  // namespace

std::size_t VertexBatch::gather(OGRGeometry& geometry) {
  // The size before gathering is the `first` that place() needs: geometries of 5 and 3 vertices
  // start at 0 and 5.
  const std::size_t before = points_.size();
  if (geometry.IsEmpty()) return 0;
  Gathering gathering(from_, points_);
  geometry.transform(&gathering);
  return points_.size() - before;
}

void VertexBatch::convert(const meridax::Converter& converter) {
  // One entry for each point, reset to none, so that no fault of an earlier conversion remains.
  faults_.assign(points_.size(), meridax::PointFault::none);
  converter.convert(points_, faults_);
}

void VertexBatch::place(OGRGeometry& geometry, std::size_t first, OGRSpatialReference* target) const {
  if (!geometry.IsEmpty()) {
    Placing placing(to_, points_.data() + first, target);
    geometry.transform(&placing);
  }
  // Done outside the condition so that an empty geometry gets the target CRS as well.
  geometry.assignSpatialReference(target);
}

// Both lists go together, keeping their indexes in step.
void VertexBatch::clear() {
  points_.clear();
  faults_.clear();
}

}  // namespace mx::layers
