// The CRS of the systems on the Bessel Gauss sphere that EPSG has no code
// for (SZT, HER, HKR, HDR, KST): a definition of their own on HD1909,
// derived from the stored constants of the sphere and named after the
// system, as WKT text (OGC 18-010, WKT2 of 2019) that GDAL, PROJ, pyproj
// and QGIS read alike: oblique stereographic for SZT and KST, Hotine's
// oblique Mercator for the cylinders, within 0.2 m of the systems' own
// formulas over the country.
#pragma once

#include <string>
#include <string_view>

#include "system_registry.hpp"

namespace mx::inline engine {

// The name the definition gives the CRS, "HER northern oblique cylindrical
// (HD1909)"; empty for a system without a definition of its own.
std::string_view ownCrsName(SystemCode system);

// The WKT text of the definition; empty for a system without one.
std::string ownCrsWkt(SystemCode system);

}  // namespace mx::engine
