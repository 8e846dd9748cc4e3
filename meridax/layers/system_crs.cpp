#include "system_crs.hpp"

#include <array>

#include "own_crs.hpp"
#include "system_registry.hpp"

namespace mx::layers {

namespace {

using meridax::System;

// HD1909, the Hungarian datum of 1909 on the Bessel ellipsoid: the
// geodetic datum of BES and of the plane systems on its Gauss sphere.
constexpr int kHd1909 = 3819;
constexpr int kWgs84Geocentric = 4978;
constexpr int kEtrs89WithHeights = 4937;

// How a layer's CRS is made.
enum class Form {
  registry,  // the registry's EPSG code
  epsg,      // an EPSG code the registry has not
  own,       // SZT, HER, HKR, HDR, KST: the engine's definition (own_crs.hpp)
};

struct CrsRow {
  System system;
  Form form;
  std::int32_t epsg;             // Form::epsg
  std::int32_t epsgWithHeights;  // 0: the same as without
};

constexpr std::array<CrsRow, 13> kCrsRows{{
    {System::SZT, Form::own, 0, 0},
    {System::HER, Form::own, 0, 0},
    {System::HKR, Form::own, 0, 0},
    {System::HDR, Form::own, 0, 0},
    {System::EOV, Form::registry, 0, 0},
    {System::KST, Form::own, 0, 0},
    {System::BES, Form::epsg, kHd1909, 0},
    {System::IUG, Form::registry, 0, 0},
    {System::GAK, Form::registry, 0, 0},
    {System::KRA, Form::registry, 0, 0},
    {System::WGS, Form::registry, 0, 0},
    {System::XYZ, Form::epsg, kWgs84Geocentric, 0},
    {System::ETRS89, Form::registry, 0, kEtrs89WithHeights},
}};

// The zones of the Gauss-Krüger system the library knows.
constexpr std::array<std::int32_t, 5> kGaussKrugerMeridians{3, 9, 15, 21, 27};

const CrsRow& rowOf(System system) { return kCrsRows[static_cast<std::size_t>(system) - 1]; }

std::int32_t epsgOf(const LayerSystem& s, bool withHeights) {
  const CrsRow& row = rowOf(s.system);
  if (withHeights && row.epsgWithHeights != 0) return row.epsgWithHeights;
  if (row.form == Form::epsg) return row.epsg;
  if (row.form != Form::registry) return 0;
  if (s.system == System::GAK) return engine::gaussKrugerEpsg(s.centralMeridian);
  return engine::systemInfo(static_cast<engine::SystemCode>(s.system)).epsg;
}

// Our own definition, read from the engine's WKT text of it.
bool defineOwn(const CrsRow& row, OGRSpatialReference& crs) {
  const std::string wkt = engine::ownCrsWkt(static_cast<engine::SystemCode>(row.system));
  return !wkt.empty() && crs.importFromWkt(wkt.c_str()) == OGRERR_NONE;
}

// The same CRS, whatever order of axes either holds its data in.
bool sameCrs(const OGRSpatialReference& a, const OGRSpatialReference& b) {
  const char* const criteria[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", "CRITERION=EQUIVALENT", nullptr};
  return a.IsSame(&b, criteria);
}

bool sameEpsg(const OGRSpatialReference& crs, std::int32_t code) {
  if (code == 0) return false;
  const char* authority = crs.GetAuthorityName(nullptr);
  const char* value = crs.GetAuthorityCode(nullptr);
  return authority != nullptr && value != nullptr && std::string_view(authority) == "EPSG" &&
         std::to_string(code) == value;
}

bool isCrsOf(const OGRSpatialReference& crs, const LayerSystem& s) {
  const CrsRow& row = rowOf(s.system);
  if (sameEpsg(crs, epsgOf(s, false)) || sameEpsg(crs, epsgOf(s, true))) return true;
  const std::string_view name = engine::ownCrsName(static_cast<engine::SystemCode>(row.system));
  if (!name.empty() && crs.GetName() != nullptr && std::string_view(crs.GetName()) == name) return true;
  for (const bool heights : {false, true}) {
    const auto own = layerCrs(s, heights);
    if (own && sameCrs(crs, *own)) return true;
  }
  return false;
}

}  // namespace

std::string describe(const LayerSystem& s) {
  std::string text(meridax::describe(s.system).shortName);
  if (s.system == System::GAK) text += " (central meridian " + std::to_string(s.centralMeridian) + ")";
  return text;
}

std::unique_ptr<OGRSpatialReference> layerCrs(const LayerSystem& s, bool withHeights) {
  auto crs = std::make_unique<OGRSpatialReference>();
  const CrsRow& row = rowOf(s.system);
  const std::int32_t code = epsgOf(s, withHeights);
  const bool made = code != 0 ? crs->importFromEPSG(code) == OGRERR_NONE : defineOwn(row, *crs);
  if (!made) return nullptr;
  // The geometries hold easting (or longitude) first, as GIS data does.
  crs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

std::optional<LayerSystem> systemOfCrs(const OGRSpatialReference& crs) {
  for (const CrsRow& row : kCrsRows) {
    if (row.system == System::GAK) {
      for (const std::int32_t meridian : kGaussKrugerMeridians) {
        if (isCrsOf(crs, {row.system, meridian})) return LayerSystem{row.system, meridian};
      }
    } else if (isCrsOf(crs, {row.system, 0})) {
      return LayerSystem{row.system, 0};
    }
  }
  return std::nullopt;
}

}  // namespace mx::layers
