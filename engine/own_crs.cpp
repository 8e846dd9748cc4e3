#include "own_crs.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "gauss_sphere.hpp"
#include "geodetic_constants.hpp"
#include "oblique_cylinders.hpp"
#include "szt_stereographic.hpp"

namespace mx::inline engine {

namespace {

using geodesy::CylinderZone;

// How a system's definition is made.
enum class Form {
  none,              // the system has an EPSG code, or no CRS of ours
  sztStereographic,  // SZT: oblique stereographic, +Y west, +X south
  kstStereographic,  // KST: the same, both axes reversed from 500 km
  cylinder,          // HER, HKR, HDR: oblique Mercator, +Y west, +X south
};

struct OwnRow {
  Form form;
  CylinderZone zone;  // Form::cylinder
  std::string_view name;
};

// By system code, 1 SZT .. 13 ETRS89.
constexpr std::array<OwnRow, systemCount> kOwnRows{{
    {Form::sztStereographic, {}, "SZT Budapest stereographic (HD1909)"},
    {Form::cylinder, CylinderZone::northern, "HER northern oblique cylindrical (HD1909)"},
    {Form::cylinder, CylinderZone::middle, "HKR middle oblique cylindrical (HD1909)"},
    {Form::cylinder, CylinderZone::southern, "HDR southern oblique cylindrical (HD1909)"},
    {Form::none, {}, {}},
    {Form::kstStereographic, {}, "KST military stereographic (HD1909)"},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
    {Form::none, {}, {}},
}};

const OwnRow* rowOf(SystemCode system) {
  if (system < 1 || system > systemCount) return nullptr;
  const OwnRow& row = kOwnRows[static_cast<std::size_t>(system) - 1];
  return row.form == Form::none ? nullptr : &row;
}

constexpr double degrees(double radians) { return radians * geodesy::angles::degreesInPi / geodesy::angles::pi; }

// A point of the Bessel Gauss sphere on the ellipsoid, degrees.
geodesy::GeographicPoint onBessel(geodesy::SpherePoint point) {
  return geodesy::sphereToEllipsoid(geodesy::besselGaussSphere, point);
}

// The SZT origin on the ellipsoid: the stereographic plane's centre.
geodesy::GeographicPoint sztOrigin() { return onBessel({std::asin(geodesy::bessel1841::sinPhi0), 0.0}); }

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
// perpendicular of the meridian.
struct CylinderCentre {
  geodesy::GeographicPoint origin;
  double gridAngle;  // degrees
};

// A step along the zone's central line either side of its origin, metres.
constexpr double kLineStep = 1.0;
// The central line's azimuth in Hotine's form: at right angles to the meridian.
constexpr double kCentralLineAzimuth = 90.0;
// The scale on the stereographic plane's centre and on the central line.
constexpr double kUnitScale = 1.0;

CylinderCentre cylinderCentre(CylinderZone zone) {
  using geodesy::sztToSphere;
  const geodesy::SpherePoint centre = sztToSphere(geodesy::cylinderToSzt(zone, {0.0, 0.0}));
  // +Y runs west along the zone's central line.
  const geodesy::SpherePoint east = sztToSphere(geodesy::cylinderToSzt(zone, {-kLineStep, 0.0}));
  const geodesy::SpherePoint west = sztToSphere(geodesy::cylinderToSzt(zone, {kLineStep, 0.0}));
  const double eastward = azimuth(west, east);
  return {onBessel(centre), 2.0 * kCentralLineAzimuth - eastward};
}

// A number as its shortest decimal text, without an exponent, that reads
// back to the same double.
std::string number(double value) {
  std::array<char, 32> text{};
  const auto made = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return std::string(text.data(), made.ptr);
}

constexpr std::string_view kDegree = R"(ANGLEUNIT["degree",0.0174532925199433])";
constexpr std::string_view kMetre = R"(LENGTHUNIT["metre",1])";
constexpr std::string_view kUnity = R"(SCALEUNIT["unity",1])";

// HD1909 (EPSG 3819), the geodetic datum of 1909 on the Bessel ellipsoid.
std::string hd1909() {
  return std::string(R"(BASEGEOGCRS["HD1909",DATUM["Hungarian Datum 1909",ELLIPSOID["Bessel 1841",)") +
         number(geodesy::bessel1841::a) + "," + number(geodesy::bessel1841::inverseFlattening) + "," +
         std::string(kMetre) + R"(,ID["EPSG",7004]],ID["EPSG",1024]],PRIMEM["Greenwich",0,)" + std::string(kDegree) +
         R"(,ID["EPSG",8901]],ID["EPSG",3819]])";
}

std::string parameter(std::string_view name, double value, std::string_view unit, int epsg) {
  return std::string(R"(,PARAMETER[")") + std::string(name) + "\"," + number(value) + "," + std::string(unit) +
         R"(,ID["EPSG",)" + std::to_string(epsg) + "]]";
}

std::string conversion(const OwnRow& row) {
  if (row.form == Form::cylinder) {
    const CylinderCentre c = cylinderCentre(row.zone);
    return std::string(R"(CONVERSION["Hotine oblique Mercator on the zone's central line",)"
                       R"~(METHOD["Hotine Oblique Mercator (variant B)",ID["EPSG",9815]])~") +
           parameter("Latitude of projection centre", c.origin.lat, kDegree, 8811) +
           parameter("Longitude of projection centre", c.origin.lon, kDegree, 8812) +
           parameter("Azimuth of initial line", kCentralLineAzimuth, kDegree, 8813) +
           parameter("Angle from Rectified to Skew Grid", c.gridAngle, kDegree, 8814) +
           parameter("Scale factor on initial line", kUnitScale, kUnity, 8815) +
           parameter("Easting at projection centre", 0.0, kMetre, 8816) +
           parameter("Northing at projection centre", 0.0, kMetre, 8817) + "]";
  }
  const geodesy::GeographicPoint origin = sztOrigin();
  const double offset = row.form == Form::kstStereographic ? geodesy::sztFamily::kstOffset : 0.0;
  return std::string(R"(CONVERSION["Oblique stereographic at the SZT origin",)"
                     R"(METHOD["Oblique Stereographic",ID["EPSG",9809]])") +
         parameter("Latitude of natural origin", origin.lat, kDegree, 8801) +
         parameter("Longitude of natural origin", origin.lon, kDegree, 8802) +
         parameter("Scale factor at natural origin", kUnitScale, kUnity, 8805) +
         parameter("False easting", offset, kMetre, 8806) + parameter("False northing", offset, kMetre, 8807) + "]";
}

// SZT and the cylinders count Y west and X south; KST east and north.
std::string axes(const OwnRow& row) {
  const bool reversed = row.form != Form::kstStereographic;
  return std::string(R"(CS[Cartesian,2],AXIS["Y",)") + (reversed ? "west" : "east") + R"(,ORDER[1],)" +
         std::string(kMetre) + R"(],AXIS["X",)" + (reversed ? "south" : "north") + R"(,ORDER[2],)" +
         std::string(kMetre) + "]";
}

}  // namespace

std::string_view ownCrsName(SystemCode system) {
  const OwnRow* row = rowOf(system);
  return row == nullptr ? std::string_view{} : row->name;
}

std::string ownCrsWkt(SystemCode system) {
  const OwnRow* row = rowOf(system);
  if (row == nullptr) return {};
  return std::string(R"(PROJCRS[")") + std::string(row->name) + "\"," + hd1909() + "," + conversion(*row) + "," +
         axes(*row) + "]";
}

}  // namespace mx::engine
