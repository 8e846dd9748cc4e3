// The twelve coordinate systems of meridax: code, short name, kind, the
// menu line and the 24-column title of listings and warnings.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "code_page.hpp"
#include "route_table.hpp"

namespace mx {

// 0 plane (Y, X in metres), 1 ellipsoidal (latitude, longitude), 2 geocentric.
enum class SystemKind : std::int32_t { plane = 0, ellipsoidal = 1, geocentric = 2 };

// Has to equal the place of the GAK row in systemTable counted from 1: the row at index 8 gives 9.
// Moving rows means changing this too.
inline constexpr SystemCode gaussKrugerSystem = 9;  // GAK

// The three texts are views and own nothing, so whatever fills a row must have static storage, as
// the literals and the menu constants below do.
struct SystemInfo {
  std::string_view shortName;
  SystemKind kind;
  std::string_view menuText;  // 50 columns, code page
  std::string_view title;     // 24 columns, unaccented capitals, ends in a blank
};

namespace system_texts {
// Each text carries its system's code as typed digits, so the number here, the row in systemTable
// and the code in the route table must change together. The padding counts an accented letter as
// one column: a prefix of 7, "Budapesti sztereografikus rendszer (SZT)" with 40 and 3 blanks make
// 50.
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

// A row's position is its identity: index i holds code i + 1, in the order the route table numbers
// the systems. A surplus row does not compile, but a missing one would leave the last entry with
// empty texts and kind plane, since that is the value 0.
inline constexpr std::array<SystemInfo, systemCount> systemTable{{
    {"SZT", SystemKind::plane, system_texts::menu1, "BP-I SZTEREOGR.RENDSZER "},
    {"HER", SystemKind::plane, system_texts::menu2, "HENGER ESZAKI  RENDSZER "},
    {"HKR", SystemKind::plane, system_texts::menu3, "HENGER KOZEPSO RENDSZER "},
    {"HDR", SystemKind::plane, system_texts::menu4, "HENGER  DELI   RENDSZER "},
    {"EOV", SystemKind::plane, system_texts::menu5, "EGYS.ORSZ.VET. RENDSZER "},
    {"KST", SystemKind::plane, system_texts::menu6, "KATONAI SZTEREO RENDSZ. "},
    {"BES", SystemKind::ellipsoidal, system_texts::menu7, "BESSEL ELLIPSZOIDI  KR. "},
    {"IUG", SystemKind::ellipsoidal, system_texts::menu8, "IUGG-67 ELLIPSZOIDI KR. "},
    {"GAK", SystemKind::plane, system_texts::menu9, "GAUSS-KRUGER VET.RENDSZ "},
    {"KRA", SystemKind::ellipsoidal, system_texts::menu10, "KRASZOVSZKIJ ELL.KOORD. "},
    {"WGS", SystemKind::ellipsoidal, system_texts::menu11, "WGS-84  ELLIPSZOIDI KR. "},
    {"XYZ", SystemKind::geocentric, system_texts::menu12, "GEOCENTR. XYZ (GPS) KR. "},
}};

// Expects a code from 1 to 12, which it does not check; code 12 reads index 11, the geocentric
// row.
constexpr const SystemInfo& systemInfo(SystemCode code) { return systemTable[static_cast<std::size_t>(code - 1)]; }
constexpr SystemKind systemKind(SystemCode code) { return systemInfo(code).kind; }

}  // namespace mx
