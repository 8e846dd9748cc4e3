// One source layer into a new layer of OUT: its name, fields and field
// types, its features in their order with their attributes, every vertex of
// every geometry converted, a feature with a vertex the conversion refuses
// left out and told by its id and vertex.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "meridax/fit_area.hpp"
#include "meridax/meridax.hpp"
#include "output_driver.hpp"
#include "run_report.hpp"
#include "system_crs.hpp"
#include "vertex_batch.hpp"

namespace mx::layers {

// The conversion of a layer's vertices.
struct LayerRoute {
  LayerSystem from;
  LayerSystem to;
  const meridax::Converter& converter;
  meridax::FitAreaCheck* area;  // null: no area file to check against
};

class LayerCopy {
 public:
  LayerCopy(OGRLayer& source, const LayerRoute& route, RunReport& report, bool strict)
      : source_(source),
        route_(route),
        report_(report),
        strict_(strict),
        batch_(meridax::describe(route.from.system).kind, meridax::describe(route.to.system).kind) {}

  // The layer made in `target` and every feature converted into it; false
  // when the layer could not be made or written, or --strict stopped at a
  // refused feature.
  bool copyInto(GDALDataset& target, const OutputDriver& driver);

 private:
  // A feature read, and where its geometries' vertices are in the batch.
  struct Held {
    OGRFeatureUniquePtr feature;
    std::size_t first = 0;            // its first vertex in the batch
    std::vector<std::size_t> counts;  // the vertices of each geometry field
    bool withHeights = false;         // a geometry with Z: its heights are written
  };

  bool makeLayer(GDALDataset& target, const OutputDriver& driver);
  void hold(OGRFeatureUniquePtr feature);
  bool convertBatch();
  // Why a held feature cannot be written, with its vertex (1 the first);
  // empty when it can.
  std::string refusal(const Held& held, std::size_t& vertex) const;
  bool write(Held& held);

  OGRLayer& source_;
  const LayerRoute& route_;
  RunReport& report_;
  bool strict_;
  VertexBatch batch_;
  OGRLayer* layer_ = nullptr;
  std::unique_ptr<OGRSpatialReference> crs_;
  std::vector<int> fieldMap_;
  bool keepsFid_ = false;
  std::vector<Held> held_;
  // Each vertex of the batch as read in the source system.
  enum class Reading : std::uint8_t { inside, notFinite, outside, swapped };
  std::vector<Reading> readings_;
};

}  // namespace mx::layers
