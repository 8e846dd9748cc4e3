#include "system_crs.hpp"

#include <array>
#include <cmath>

#include "gauss_sphere.hpp"
#include "geodetic_constants.hpp"
#include "military_stereographic.hpp"
#include "oblique_cylinders.hpp"
#include "szt_stereographic.hpp"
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
  registry,         // the registry's EPSG code
  epsg,             // an EPSG code the registry has not
  sztStereographic, // SZT: oblique stereographic, +Y west, +X south
  kstStereographic, // KST: the same, both axes reversed from 500 km
  cylinder,         // HER, HKR, HDR: oblique Mercator, +Y west, +X south
};

struct CrsRow {
  System system;
  Form form;
  std::int32_t epsg;             // Form::epsg
  std::int32_t epsgWithHeights;  // 0: the same as without
  geodesy::CylinderZone zone;    // Form::cylinder
  const char* name;              // the name of a definition of our own
};

using geodesy::CylinderZone;
constexpr std::array<CrsRow, 13> kCrsRows{{
    {System::SZT, Form::sztStereographic, 0, 0, {}, "SZT Budapest stereographic (HD1909)"},
    {System::HER, Form::cylinder, 0, 0, CylinderZone::northern, "HER northern oblique cylindrical (HD1909)"},
    {System::HKR, Form::cylinder, 0, 0, CylinderZone::middle, "HKR middle oblique cylindrical (HD1909)"},
    {System::HDR, Form::cylinder, 0, 0, CylinderZone::southern, "HDR southern oblique cylindrical (HD1909)"},
    {System::EOV, Form::registry, 0, 0, {}, nullptr},
    {System::KST, Form::kstStereographic, 0, 0, {}, "KST military stereographic (HD1909)"},
    {System::BES, Form::epsg, kHd1909, 0, {}, nullptr},
    {System::IUG, Form::registry, 0, 0, {}, nullptr},
    {System::GAK, Form::registry, 0, 0, {}, nullptr},
    {System::KRA, Form::registry, 0, 0, {}, nullptr},
    {System::WGS, Form::registry, 0, 0, {}, nullptr},
    {System::XYZ, Form::epsg, kWgs84Geocentric, 0, {}, nullptr},
    {System::ETRS89, Form::registry, 0, kEtrs89WithHeights, {}, nullptr},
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

constexpr double degrees(double radians) { return radians * geodesy::angles::degreesInPi / geodesy::angles::pi; }

// A point of the Bessel Gauss sphere on the ellipsoid, degrees.
geodesy::GeographicPoint onBessel(geodesy::SpherePoint point) {
  return geodesy::sphereToEllipsoid(geodesy::besselGaussSphere, point);
}

// The SZT origin on the ellipsoid: the stereographic plane's centre.
geodesy::GeographicPoint sztOrigin() {
  return onBessel({std::asin(geodesy::bessel1841::sinPhi0), 0.0});
}

// Azimuth on the Gauss sphere from one point to another, degrees; the
// conformal sphere keeps the angles of the ellipsoid.
double azimuth(geodesy::SpherePoint from, geodesy::SpherePoint to) {
  const double dLon = to.dLon - from.dLon;
  return degrees(std::atan2(std::sin(dLon) * std::cos(to.lat),
                            std::cos(from.lat) * std::sin(to.lat) - std::sin(from.lat) * std::cos(to.lat) * std::cos(dLon)));
}

// A zone's cylinder as Hotine's oblique Mercator with its centre at the
// zone's origin: the central line east-west there, the grid turned onto
// the zone's own line, which the SZT frame's turn ε tilts off the
// perpendicular of the meridian (within 0.2 m of the zone's formulas over
// the country).
struct CylinderCentre {
  geodesy::GeographicPoint origin;
  double gridAngle;  // degrees
};

// A step along the zone's central line either side of its origin, metres.
constexpr double kLineStep = 1.0;
// The central line's azimuth in Hotine's form: at right angles to the meridian.
constexpr double kCentralLineAzimuth = 90.0;

CylinderCentre cylinderCentre(CylinderZone zone) {
  using geodesy::sztToSphere;
  const geodesy::SpherePoint centre = sztToSphere(geodesy::cylinderToSzt(zone, {0.0, 0.0}));
  // +Y runs west along the zone's central line.
  const geodesy::SpherePoint east = sztToSphere(geodesy::cylinderToSzt(zone, {-kLineStep, 0.0}));
  const geodesy::SpherePoint west = sztToSphere(geodesy::cylinderToSzt(zone, {kLineStep, 0.0}));
  const double eastward = azimuth(west, east);
  return {onBessel(centre), 2.0 * kCentralLineAzimuth - eastward};
}

bool defineOwn(const CrsRow& row, OGRSpatialReference& crs) {
  OGRSpatialReference datum;
  if (datum.importFromEPSG(kHd1909) != OGRERR_NONE) return false;
  crs.SetProjCS(row.name);
  if (crs.CopyGeogCSFrom(&datum) != OGRERR_NONE) return false;
  OGRErr made = OGRERR_NONE;
  switch (row.form) {
    case Form::sztStereographic:
    case Form::kstStereographic: {
      const geodesy::GeographicPoint origin = sztOrigin();
      const double offset = row.form == Form::kstStereographic ? geodesy::sztFamily::kstOffset : 0.0;
      made = crs.SetOS(origin.lat, origin.lon, 1.0, offset, offset);
      break;
    }
    case Form::cylinder: {
      const CylinderCentre c = cylinderCentre(row.zone);
      made = crs.SetHOMAC(c.origin.lat, c.origin.lon, kCentralLineAzimuth, c.gridAngle, 1.0, 0.0, 0.0);
      break;
    }
    case Form::registry:
    case Form::epsg: break;
  }
  if (made != OGRERR_NONE) return false;
  crs.SetLinearUnits(SRS_UL_METER, 1.0);
  // SZT and the cylinders count Y west and X south; KST east and north.
  const bool reversed = row.form != Form::kstStereographic;
  return crs.SetAxes("PROJCS", "Y", reversed ? OAO_West : OAO_East, "X", reversed ? OAO_South : OAO_North) ==
         OGRERR_NONE;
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
  if (row.name != nullptr && crs.GetName() != nullptr && std::string_view(crs.GetName()) == row.name) return true;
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
