// The twelve coordinate systems of meridax: code, short name, kind, the
// menu line, the 24-column title of listings and warnings, the area of the
// country in the system's coordinates and whether it is the zone system.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "code_page.hpp"

namespace mx {

// 1 SZT, 2 HER, 3 HKR, 4 HDR, 5 EOV, 6 KST, 7 BES, 8 IUG, 9 GAK, 10 KRA,
// 11 WGS, 12 XYZ, in the order of the menu.
using SystemCode = std::int32_t;
inline constexpr SystemCode systemCount = 12;

// 0 plane (Y, X in metres), 1 ellipsoidal (latitude, longitude), 2 geocentric.
enum class SystemKind : std::int32_t { plane = 0, ellipsoidal = 1, geocentric = 2 };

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
  std::string_view menuText;  // 50 columns, code page
  std::string_view title;     // 24 columns, unaccented capitals, ends in a blank
  // A point is inside when it lies in one of the boxes.
  std::span<const AreaBounds> area;
  // Gauss-Krüger: asks for the central meridian; Y carries the zone number
  // and false easting in files and listings.
  bool zoned = false;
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

inline constexpr std::array<SystemInfo, systemCount> systemTable{{
    {"SZT", SystemKind::plane, system_texts::menu1, "BP-I SZTEREOGR.RENDSZER ", system_areas::szt},
    {"HER", SystemKind::plane, system_texts::menu2, "HENGER ESZAKI  RENDSZER ", system_areas::her},
    {"HKR", SystemKind::plane, system_texts::menu3, "HENGER KOZEPSO RENDSZER ", system_areas::hkr},
    {"HDR", SystemKind::plane, system_texts::menu4, "HENGER  DELI   RENDSZER ", system_areas::hdr},
    {"EOV", SystemKind::plane, system_texts::menu5, "EGYS.ORSZ.VET. RENDSZER ", system_areas::eov},
    {"KST", SystemKind::plane, system_texts::menu6, "KATONAI SZTEREO RENDSZ. ", system_areas::kst},
    {"BES", SystemKind::ellipsoidal, system_texts::menu7, "BESSEL ELLIPSZOIDI  KR. ", system_areas::latLon},
    {"IUG", SystemKind::ellipsoidal, system_texts::menu8, "IUGG-67 ELLIPSZOIDI KR. ", system_areas::latLon},
    {"GAK", SystemKind::plane, system_texts::menu9, "GAUSS-KRUGER VET.RENDSZ ", system_areas::gak, true},
    {"KRA", SystemKind::ellipsoidal, system_texts::menu10, "KRASZOVSZKIJ ELL.KOORD. ", system_areas::latLon},
    {"WGS", SystemKind::ellipsoidal, system_texts::menu11, "WGS-84  ELLIPSZOIDI KR. ", system_areas::wgs},
    {"XYZ", SystemKind::geocentric, system_texts::menu12, "GEOCENTR. XYZ (GPS) KR. ", system_areas::xyz},
}};

constexpr const SystemInfo& systemInfo(SystemCode code) { return systemTable[static_cast<std::size_t>(code - 1)]; }
constexpr SystemKind systemKind(SystemCode code) { return systemInfo(code).kind; }
constexpr bool isZoned(SystemCode code) { return systemInfo(code).zoned; }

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

}  // namespace mx
