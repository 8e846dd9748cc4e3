/*
 * Holds a ready route for each unordered pair of the twelve systems, written from the larger code
 * to the smaller, and gives the way back by inverting a row instead of storing it. Steps sit at
 * the front of a row and the places left over are zero, which is endOfRoute, so a shorter row ends
 * itself. A row's place alone says which pair it serves; the names beside it are comments, so
 * moving or inserting a row sends other pairs down wrong routes. A system numbered 13 would add
 * its twelve rows after the last one.
 */
#include "route_table.hpp"

namespace mx {

using namespace steps;

// Rows in the order (a, b) = (2, 1), (3, 1), (3, 2), (4, 1), ... (12, 11).
const std::array<Route, routeTableRows> routeTable{{
    /*  1 HER-SZT */ {herToSzt},
    /*  2 HKR-SZT */ {hkrToSzt},
    /*  3 HKR-HER */ {hkrToSzt, sztToHer},
    /*  4 HDR-SZT */ {hdrToSzt},
    /*  5 HDR-HER */ {hdrToSzt, sztToHer},
    /*  6 HDR-HKR */ {hdrToSzt, sztToHkr},
    /*  7 EOV-SZT */ {eovToSzt},
    /*  8 EOV-HER */ {eovToSzt, sztToHer},
    /*  9 EOV-HKR */ {eovToSzt, sztToHkr},
    /* 10 EOV-HDR */ {eovToSzt, sztToHdr},
    /* 11 KST-SZT */ {kstToSzt},
    /* 12 KST-HER */ {kstToSzt, sztToHer},
    /* 13 KST-HKR */ {kstToSzt, sztToHkr},
    /* 14 KST-HDR */ {kstToSzt, sztToHdr},
    /* 15 KST-EOV */ {kstToSzt, sztToEov},
    /* 16 BES-SZT */ {besselToSphere, besselSphereToSzt},
    /* 17 BES-HER */ {besselToSphere, besselSphereToSzt, sztToHer},
    /* 18 BES-HKR */ {besselToSphere, besselSphereToSzt, sztToHkr},
    /* 19 BES-HDR */ {besselToSphere, besselSphereToSzt, sztToHdr},
    /* 20 BES-EOV */ {besselToSphere, besselSphereToSzt, sztToEov},
    /* 21 BES-KST */ {besselToSphere, besselSphereToSzt, sztToKst},
    /* 22 IUG-SZT */ {iuggToSphere, iuggSphereToEov, eovToSzt},
    /* 23 IUG-HER */ {iuggToSphere, iuggSphereToEov, eovToSzt, sztToHer},
    /* 24 IUG-HKR */ {iuggToSphere, iuggSphereToEov, eovToSzt, sztToHkr},
    /* 25 IUG-HDR */ {iuggToSphere, iuggSphereToEov, eovToSzt, sztToHdr},
    /* 26 IUG-EOV */ {iuggToSphere, iuggSphereToEov},
    /* 27 IUG-KST */ {iuggToSphere, iuggSphereToEov, eovToSzt, sztToKst},
    /* 28 IUG-BES */ {iuggToSphere, iuggSphereToEov, eovToSzt, sztToBesselSphere, besselSphereToEllipsoid},
    /* 29 GAK-SZT */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt},
    /* 30 GAK-HER */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHer},
    /* 31 GAK-HKR */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHkr},
    /* 32 GAK-HDR */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHdr},
    /* 33 GAK-EOV */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov},
    /* 34 GAK-KST */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToKst},
    /* 35 GAK-BES */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToBesselSphere, besselSphereToEllipsoid},
    /* 36 GAK-IUG */ {gaussKrugerToKrasovsky, krasovskyToZone21, gaussKrugerToEov, eovToIuggSphere, iuggSphereToEllipsoid},
    /* 37 KRA-SZT */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt},
    /* 38 KRA-HER */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHer},
    /* 39 KRA-HKR */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHkr},
    /* 40 KRA-HDR */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToHdr},
    /* 41 KRA-EOV */ {krasovskyToZone21, gaussKrugerToEov},
    /* 42 KRA-KST */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToKst},
    /* 43 KRA-BES */ {krasovskyToZone21, gaussKrugerToEov, eovToSzt, sztToBesselSphere, besselSphereToEllipsoid},
    /* 44 KRA-IUG */ {krasovskyToZone21, gaussKrugerToEov, eovToIuggSphere, iuggSphereToEllipsoid},
    /* 45 KRA-GAK */ {krasovskyToGaussKruger},
    /* 46 WGS-SZT */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt},
    /* 47 WGS-HER */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHer},
    /* 48 WGS-HKR */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHkr},
    /* 49 WGS-HDR */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHdr},
    /* 50 WGS-EOV */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov},
    /* 51 WGS-KST */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToKst},
    /* 52 WGS-BES */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToBesselSphere, besselSphereToEllipsoid},
    /* 53 WGS-IUG */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToIuggSphere, iuggSphereToEllipsoid},
    /* 54 WGS-GAK */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToGaussKruger, zone21ToKrasovsky, krasovskyToGaussKruger},
    /* 55 WGS-KRA */ {iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToGaussKruger, zone21ToKrasovsky},
    /* 56 XYZ-SZT */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt},
    /* 57 XYZ-HER */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHer},
    /* 58 XYZ-HKR */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHkr},
    /* 59 XYZ-HDR */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToHdr},
    /* 60 XYZ-EOV */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov},
    /* 61 XYZ-KST */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToKst},
    /* 62 XYZ-BES */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToSzt, sztToBesselSphere, besselSphereToEllipsoid},
    /* 63 XYZ-IUG */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToIuggSphere, iuggSphereToEllipsoid},
    /* 64 XYZ-GAK */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToGaussKruger, zone21ToKrasovsky, krasovskyToGaussKruger},
    /* 65 XYZ-KRA */ {geocentricToWgs, iuggToSphere, iuggSphereToEov, wgsPlaneToEov, eovToGaussKruger, zone21ToKrasovsky},
    /* 66 XYZ-WGS */ {geocentricToWgs},
}};

// Takes two different codes in 1..12: the table has no row for a system to itself, and nothing
// here checks the codes. The result is a copy the caller may keep.
Route buildRoute(SystemCode from, SystemCode to) {
  const bool reversed = from < to;
  // The larger code has to be a, since the rows exist only for a > b; `reversed` remembers that
  // the row then runs against the wanted direction.
  const SystemCode a = reversed ? to : from;
  const SystemCode b = reversed ? from : to;
  // The systems before a fill 1 + 2 + ... + (a - 2) = (a - 1)(a - 2) / 2 rows, and b - 1 counts on
  // within a's own. From 5 to 8 gives a = 8, b = 5 and index 21 + 4 = 25, the row numbered 26,
  // IUG-EOV.
  const Route& row = routeTable[static_cast<std::size_t>((a - 1) * (a - 2) / 2 + b - 1)];
  if (!reversed) return row;
  // Counts the real steps. The size check comes first because the longest row, XYZ-GAK, fills all
  // seven places and has no zero to stop at.
  std::size_t length = 0;
  while (length < row.size() && row[length] != endOfRoute) ++length;
  // Starts as all zeros, so the places past `length` already end the route.
  Route route{};
  // Undoing a chain means undoing its last step first, so the order turns round as well as each
  // step. IUG-EOV, steps 32, 34, becomes 35, 33 for EOV to IUG. The zeros must stay out of this
  // loop: inverseStep would turn 0 into 1, which is no step.
  for (std::size_t j = 0; j < length; ++j) route[j] = inverseStep(row[length - 1 - j]);
  return route;
}

}  // namespace mx
