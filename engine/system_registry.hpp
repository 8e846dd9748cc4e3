// The coordinate systems, each declared once: its code (the menu number),
// short name, kind, axes and units, the dialogue's menu line and listing
// title, the area of the country in its coordinates, its EPSG code where
// one exists, and its edge in the route tree (route_tree.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "code_page.hpp"
#include "step_codes.hpp"

namespace mx::inline engine {

// 1 SZT, 2 HER, 3 HKR, 4 HDR, 5 EOV, 6 KST, 7 BES, 8 IUG, 9 GAK, 10 KRA,
// 11 WGS, 12 XYZ in the order of the dialogue's menu, then 13 ETRS89,
// reached through the national correction grid (not in the menu).
using SystemCode = std::int32_t;
inline constexpr SystemCode menuSystemCount = 12;
inline constexpr SystemCode systemCount = 13;

// 0 plane (Y, X in metres), 1 ellipsoidal (latitude, longitude), 2 geocentric.
enum class SystemKind : std::int32_t { plane = 0, ellipsoidal = 1, geocentric = 2 };

// What the third value of a point is: an EOMA 1980 normal height (above
// the geoid), an ellipsoidal height (above the system's ellipsoid), or the
// geocentric Z.
enum class HeightKind : std::int32_t { normal, ellipsoidal, geocentricZ };

// The nodes of the route tree: the systems by their codes, then the
// intermediate stations that no point is entered in.
enum class Node : std::int32_t {
  szt = 1,
  her,
  hkr,
  hdr,
  eov,
  kst,
  bes,
  iug,
  gak,
  kra,
  wgs,
  xyz,
  etrs89,
  besselSphere,  // the Bessel ellipsoid's Gauss sphere, the SZT's origin sphere
  iuggSphere,    // the IUGG-67 Gauss sphere of EOV
  zone21,        // Gauss-Krüger plane at 21°, where EOV_GAK.POL was fitted
  wgsSphere,     // WGS-84 latitude and longitude on the IUGG-67 Gauss sphere
  wgsPlane,      // those projected by the EOV formulas, where EOV_WGS.POL was fitted
};
inline constexpr std::int32_t nodeCount = 18;

// An edge of the tree: the step from a node to its parent, and back.  The
// root (SZT) has none.
struct TreeEdge {
  Node parent;
  StepCode up;
  StepCode down;
};
inline constexpr TreeEdge rootEdge{Node::szt, steps::endOfRoute, steps::endOfRoute};

// The area of the country: y / 1000 and x / 1000 in kilometres (plane,
// geocentric) or thousandths of a degree (ellipsoidal).  The bounds are
// single precision, as they always were; the quotients are compared in
// double.  A geocentric point is also held to a band of Z in metres.
struct AreaBounds {
  float yMin, yMax, xMin, xMax;
  bool checksZ = false;
  double zMin = 0.0;
  double zMax = 0.0;
};

struct SystemInfo {
  std::string_view shortName;
  SystemKind kind;
  std::string_view englishName;
  std::string_view axes;  // in the order of a point's coordinates
  std::string_view units;
  std::string_view menuText;  // 50 columns, code page; empty: not in the menu
  std::string_view title;     // 24 columns, unaccented capitals, ends in a blank
  // A point is inside when it lies in one of the boxes.
  std::span<const AreaBounds> area;
  // Gauss-Krüger: asks for the central meridian; Y carries the zone number
  // and false easting in files and listings.
  bool zoned;
  // The EPSG code of the coordinate reference system, 0 where there is none.
  std::int32_t epsg;
  TreeEdge edge;
  HeightKind height;
};

namespace system_texts {
inline constexpr auto menu1 = codeText("  1 =  Budapesti sztereografikus rendszer (SZT)   ");
inline constexpr auto menu2 = codeText("  2 =  Henger északi rendszer (HER)               ");
inline constexpr auto menu3 = codeText("  3 =  Henger középső rendszer (HKR)              ");
inline constexpr auto menu4 = codeText("  4 =  Henger déli rendszer (HDR)                 ");
inline constexpr auto menu5 = codeText("  5 =  Egységes országos vetületi rendszer (EOV)  ");
inline constexpr auto menu6 = codeText("  6 =  Katonai sztereografikus rendszer (KST)     ");
inline constexpr auto menu7 = codeText("  7 =  Bessel ellipszoidi koordináták (BES)       ");
inline constexpr auto menu8 = codeText("  8 =  IUGG-67 ellipszoidi koordináták (IUG)      ");
inline constexpr auto menu9 = codeText("  9 =  Gauss-Krüger koordináták (GAK)             ");
inline constexpr auto menu10 = codeText(" 10 =  Kraszovszkij ellipszoidi koordináták (KRA) ");
inline constexpr auto menu11 = codeText(" 11 =  WGS-84 ellipszoidi koordináták (WGS)       ");
inline constexpr auto menu12 = codeText(" 12 =  Geocentrikus X,Y,Z /GPS/ koordináták (XYZ) ");
}  // namespace system_texts

namespace system_areas {
inline constexpr AreaBounds szt[]{{-350.0f, 270.0f, -254.0f, 345.0f}};
inline constexpr AreaBounds her[]{{-350.0f, 270.0f, -117.3f, 481.8f}};
inline constexpr AreaBounds hkr[]{{-350.0f, 270.0f, -291.5f, 307.2f}};
inline constexpr AreaBounds hdr[]{{-350.0f, 270.0f, -466.1f, 132.8f}};
inline constexpr AreaBounds eov[]{{380.0f, 1000.1f, -106.8f, 491.9f}};
inline constexpr AreaBounds kst[]{{230.0f, 850.0f, 155.0f, 754.0f}};
inline constexpr AreaBounds latLon[]{{0.0442f, 0.0494f, 0.0154f, 0.024f}};  // BES, IUG, KRA
// WGS-84; ETRS89 lies within a metre of it in Hungary and shares it.
inline constexpr AreaBounds wgs[]{{0.044f, 0.05f, 0.015f, 0.024f}};
// Gauss-Krüger, Y with its zone number and false easting: the Krasovsky
// box above (44.2..49.4 N, 15.4..24.0 E) projected into zone 3 (central
// meridian 15, Y up to the 4000 km where zone 4's prefix begins) and into
// zone 4 (central meridian 21).  The country spans both zones.
inline constexpr AreaBounds gak[]{
    {3529.0f, 4000.0f, 4896.1f, 5513.3f},
    {4052.3f, 4739.9f, 4896.1f, 5489.4f},
};
// Geocentric: geocentric Y, then X, in kilometres, and Z in metres.  Y
// reaches down to 1150 km so that the western edge (16.11 E, where Y is
// about 1212 km) lies well inside.
inline constexpr AreaBounds xyz[]{{1150.0f, 1675.3f, 3781.3f, 4400.1f, true, 4434600.0, 4839200.0}};
}  // namespace system_areas

namespace system_axes {
inline constexpr std::string_view planeAxes = "Y X";
inline constexpr std::string_view angleAxes = "latitude longitude";
inline constexpr std::string_view geocentricAxes = "X Y Z";
inline constexpr std::string_view metres = "metres";
inline constexpr std::string_view degrees = "degrees";
}  // namespace system_axes

namespace registry_rows {
using enum SystemKind;
using enum Node;
using namespace system_axes;
namespace st = steps;
namespace t = system_texts;
constexpr HeightKind normalHeight = HeightKind::normal;
constexpr HeightKind ellipsoidalHeight = HeightKind::ellipsoidal;
constexpr HeightKind geocentricZ = HeightKind::geocentricZ;
namespace a = system_areas;

// EPSG: 23700 HD72 / EOV, 4237 HD72, 4284 Pulkovo 1942, 4326 WGS 84,
// 4258 ETRS89.  Gauss-Krüger has one code a zone (28403, 28404), given by
// gaussKrugerEpsg below.
inline constexpr std::array<SystemInfo, systemCount> rows{{
    {"SZT", plane, "Budapest stereographic (Y west, X south)", planeAxes, metres, t::menu1, "BP-I SZTEREOGR.RENDSZER ",
     a::szt, false, 0, rootEdge, normalHeight},
    {"HER", plane, "northern oblique cylindrical (Y west, X south)", planeAxes, metres, t::menu2, "HENGER ESZAKI  RENDSZER ",
     a::her, false, 0, {szt, st::herToSzt, st::sztToHer}, normalHeight},
    {"HKR", plane, "middle oblique cylindrical (Y west, X south)", planeAxes, metres, t::menu3, "HENGER KOZEPSO RENDSZER ",
     a::hkr, false, 0, {szt, st::hkrToSzt, st::sztToHkr}, normalHeight},
    {"HDR", plane, "southern oblique cylindrical (Y west, X south)", planeAxes, metres, t::menu4, "HENGER  DELI   RENDSZER ",
     a::hdr, false, 0, {szt, st::hdrToSzt, st::sztToHdr}, normalHeight},
    {"EOV", plane, "Unified National Projection (Y east, X north)", planeAxes, metres, t::menu5, "EGYS.ORSZ.VET. RENDSZER ",
     a::eov, false, 23700, {szt, st::eovToSzt, st::sztToEov}, normalHeight},
    {"KST", plane, "military stereographic (Y east, X north)", planeAxes, metres, t::menu6, "KATONAI SZTEREO RENDSZ. ",
     a::kst, false, 0, {szt, st::kstToSzt, st::sztToKst}, normalHeight},
    {"BES", ellipsoidal, "Bessel ellipsoid", angleAxes, degrees, t::menu7, "BESSEL ELLIPSZOIDI  KR. ", a::latLon, false, 0,
     {besselSphere, st::besselToSphere, st::besselSphereToEllipsoid}, ellipsoidalHeight},
    {"IUG", ellipsoidal, "IUGG-67 ellipsoid", angleAxes, degrees, t::menu8, "IUGG-67 ELLIPSZOIDI KR. ", a::latLon, false,
     4237, {iuggSphere, st::iuggToSphere, st::iuggSphereToEllipsoid}, ellipsoidalHeight},
    {"GAK", plane, "Gauss-Krueger on Krasovsky (Y with zone number and false easting)", planeAxes, metres, t::menu9,
     "GAUSS-KRUGER VET.RENDSZ ", a::gak, true, 0, {kra, st::gaussKrugerToKrasovsky, st::krasovskyToGaussKruger}, normalHeight},
    {"KRA", ellipsoidal, "Krasovsky ellipsoid", angleAxes, degrees, t::menu10, "KRASZOVSZKIJ ELL.KOORD. ", a::latLon, false,
     4284, {zone21, st::krasovskyToZone21, st::zone21ToKrasovsky}, ellipsoidalHeight},
    {"WGS", ellipsoidal, "WGS-84 ellipsoid", angleAxes, degrees, t::menu11, "WGS-84  ELLIPSZOIDI KR. ", a::wgs, false, 4326,
     {wgsSphere, st::iuggToSphere, st::iuggSphereToEllipsoid}, ellipsoidalHeight},
    {"XYZ", geocentric, "geocentric X Y Z of WGS-84", geocentricAxes, metres, t::menu12, "GEOCENTR. XYZ (GPS) KR. ", a::xyz,
     false, 0, {wgs, st::geocentricToWgs, st::wgsToGeocentric}, geocentricZ},
    {"ETRS89", ellipsoidal, "ETRS89 on GRS80, ellipsoidal heights (through the national grid)", angleAxes, degrees, {},
     {}, a::wgs, false, 4258, {eov, st::etrs89ToEov, st::eovToEtrs89}, ellipsoidalHeight},
}};

// The intermediate nodes' edges, from besselSphere on.
inline constexpr std::array<TreeEdge, nodeCount - systemCount> stations{{
    {szt, st::besselSphereToSzt, st::sztToBesselSphere},    // besselSphere
    {eov, st::iuggSphereToEov, st::eovToIuggSphere},        // iuggSphere
    {eov, st::gaussKrugerToEov, st::eovToGaussKruger},      // zone21
    {wgsPlane, st::iuggSphereToEov, st::eovToIuggSphere},   // wgsSphere
    {eov, st::wgsPlaneToEov, st::eovToWgsPlane},            // wgsPlane
}};
}  // namespace registry_rows

inline constexpr const std::array<SystemInfo, systemCount>& systemTable = registry_rows::rows;

constexpr bool isSystemCode(SystemCode code) { return code >= 1 && code <= systemCount; }
constexpr const SystemInfo& systemInfo(SystemCode code) { return systemTable[static_cast<std::size_t>(code - 1)]; }
constexpr SystemKind systemKind(SystemCode code) { return systemInfo(code).kind; }
constexpr bool isZoned(SystemCode code) { return systemInfo(code).zoned; }

constexpr Node nodeOf(SystemCode code) { return static_cast<Node>(code); }
constexpr const TreeEdge& edgeOf(Node node) {
  const auto n = static_cast<std::int32_t>(node);
  return n <= systemCount ? systemInfo(n).edge : registry_rows::stations[static_cast<std::size_t>(n - systemCount - 1)];
}

// The Pulkovo 1942 Gauss-Krüger zone of a central meridian: 28400 + zone.
constexpr std::int32_t gaussKrugerEpsg(std::int32_t centralMeridianDeg) { return 28400 + (centralMeridianDeg + 3) / 6; }

// The EPSG codes of the systems beside each row's own: the 3D ETRS89,
// geocentric WGS 84 and the Pulkovo 1942 Gauss-Krüger zones, which also
// name their central meridian (0: none).
struct EpsgName {
  std::int32_t epsg;
  SystemCode system;
  std::int32_t centralMeridian;
};
inline constexpr EpsgName otherEpsgCodes[]{
    {4937, 13, 0},  // ETRS89 3D: latitude, longitude, ellipsoidal height
    {4978, 12, 0},  // WGS 84 geocentric
    {gaussKrugerEpsg(15), 9, 15},
    {gaussKrugerEpsg(21), 9, 21},
};

// Names users of other tools know the systems by, in any case.
struct SystemAlias {
  std::string_view name;
  SystemCode system;
};
inline constexpr SystemAlias systemAliases[]{
    {"wgs84", 11}, {"wgs-84", 11}, {"hd72", 8}, {"pulkovo1942", 10}, {"ecef", 12},
};

constexpr bool inBox(const AreaBounds& b, double y, double x, double h) {
  const double yk = y / 1000.0;
  const double xk = x / 1000.0;
  if (yk < b.yMin || yk > b.yMax || xk < b.xMin || xk > b.xMax) return false;
  return !(b.checksZ && (h < b.zMin || h > b.zMax));
}

// Whether an entered point lies in the area of its system.
constexpr bool checkArea(SystemCode system, double y, double x, double h) {
  for (const AreaBounds& b : systemInfo(system).area) {
    if (inBox(b, y, x, h)) return true;
  }
  return false;
}

}  // namespace mx::engine
