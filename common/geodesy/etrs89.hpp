// ETRS89 from EOV and back through the national correction grid and geoid.
//
//   EOV Y, X  ──EOV cylinder, IUGG-67 Gauss sphere──▶  HD72 φ, λ (IUGG-67)
//             ──NTv2 shift at the HD72 point──▶         ETRS89 φ, λ (GRS80)
//   EOMA 1980 normal height + geoid height at the ETRS89 point = ellipsoidal height
//
// and the inverse: the geoid height at the given ETRS89 point is taken off
// the ellipsoidal height, the shift is undone by iteration
// (Ntv2Grid::inverse) and the HD72 point projected onto EOV.  The EOV
// formulas are the library's own (eov_projection, gauss_sphere).
//
// A point without horizontal coverage is refused whole: no position and no
// height.  A point with horizontal coverage but none of the geoid keeps its
// position; its height is refused.
#pragma once

#include <span>

#include "coordinates.hpp"
#include "grid_outcome.hpp"
#include "gtx_grid.hpp"
#include "ntv2_grid.hpp"

namespace mx::inline geodesy {

struct CorrectionGrids {
  const Ntv2Grid& horizontal;  // HD72 to ETRS89 shifts
  const GtxGrid& geoid;        // geoid heights above GRS80, metres
};

// A converted point: position and height, each with its refusal (NaN where refused).
template <class Position>
struct GridConverted {
  Position position;
  double height;
  GridRefusal horizontal = GridRefusal::none;
  GridRefusal vertical = GridRefusal::none;
};

// HD72 geographic (IUGG-67, degrees) from EOV and back, by the EOV
// formulas, whole lists in place: (Y, X) becomes (latitude, longitude) and
// back.
void eovToHd72(std::span<double> y, std::span<double> x);
void hd72ToEov(std::span<double> lat, std::span<double> lon);

// One point of each, as a list of one.
GeographicPoint eovToHd72(PlanePoint eov);
PlanePoint hd72ToEov(GeographicPoint hd72);

// EOV (metres) and EOMA height to ETRS89 latitude, longitude (degrees) and
// ellipsoidal height on GRS80.
GridConverted<GeographicPoint> eovToEtrs89(const CorrectionGrids& grids, PlanePoint eov, double eomaHeight);

// ETRS89 latitude, longitude and ellipsoidal height to EOV and EOMA height.
GridConverted<PlanePoint> etrs89ToEov(const CorrectionGrids& grids, GeographicPoint etrs89, double ellipsoidalHeight);

// The grid halves of the two, between HD72 geographic and ETRS89, for
// lists that take the EOV formulas a whole list at a time.
GridConverted<GeographicPoint> hd72ToEtrs89(const CorrectionGrids& grids, GeographicPoint hd72, double eomaHeight);
GridConverted<GeographicPoint> etrs89ToHd72(const CorrectionGrids& grids, GeographicPoint etrs89,
                                            double ellipsoidalHeight);

}  // namespace mx::geodesy
