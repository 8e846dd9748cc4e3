// The coordinate reference system of each system for a layer: the
// registry's EPSG code where the system has one (EOV 23700, IUG 4237, KRA
// 4284, WGS 4326, ETRS89 4258, and 4937 with heights, the Gauss-Krüger
// zones 28401..28405 by their central meridian), EPSG codes of the systems
// the registry has none for but EPSG has (BES on HD1909 3819, XYZ 4978),
// and for SZT, HER, HKR, HDR and KST a definition of their own on HD1909,
// derived from the stored constants of the Bessel Gauss sphere and named
// after the system.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <ogr_spatialref.h>

#include "meridax/meridax.hpp"

namespace mx::layers {

// A system as a layer's CRS names it: Gauss-Krüger with its zone's meridian.
struct LayerSystem {
  meridax::System system;
  std::int32_t centralMeridian = 0;
  bool operator==(const LayerSystem&) const = default;
};

// "EOV", "GAK (central meridian 21)".
std::string describe(const LayerSystem& system);

// The CRS of a system's layer; `withHeights` when its geometries carry
// heights (ETRS89: ellipsoidal, EPSG 4937).  Null when GDAL cannot make it.
std::unique_ptr<OGRSpatialReference> layerCrs(const LayerSystem& system, bool withHeights);

// The system a source layer's CRS is, by its EPSG code, by an equal
// definition, or by the name of one of ours; none when it is none of them.
std::optional<LayerSystem> systemOfCrs(const OGRSpatialReference& crs);

}  // namespace mx::layers
