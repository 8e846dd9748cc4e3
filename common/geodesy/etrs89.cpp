/*
 * Chains the projection formulas with the grid lookups, in both directions. The list functions
 * overwrite their two spans, so the same storage holds metres, radians on the sphere and degrees
 * in turn, and the one-point overloads run through them. Each grid conversion looks up the
 * horizontal shift first and asks the geoid only when that succeeds, handing a refusal on beside
 * the values.
 */
#include "etrs89.hpp"

#include "eov_projection.hpp"
#include "gauss_sphere.hpp"
#include "point_batch.hpp"

namespace mx::inline geodesy {

void eovToHd72(std::span<double> y, std::span<double> x) {
  eovToSphere(y, x);
  // Despite their names, y and x now hold spherical latitude and longitude difference in radians.
  sphereToEllipsoid(iuggGaussSphere, y, x);
}

void hd72ToEov(std::span<double> lat, std::span<double> lon) {
  ellipsoidToSphere(iuggGaussSphere, lat, lon);
  sphereToEov(lat, lon);
}

GeographicPoint eovToHd72(PlanePoint eov) {
  return asListOfOne<GeographicPoint>(eov.y, eov.x, [](std::span<double> y, std::span<double> x) { eovToHd72(y, x); });
}

PlanePoint hd72ToEov(GeographicPoint hd72) {
  return asListOfOne<PlanePoint>(hd72.lat, hd72.lon,
                                 [](std::span<double> lat, std::span<double> lon) { hd72ToEov(lat, lon); });
}

GridConverted<GeographicPoint> hd72ToEtrs89(const CorrectionGrids& grids, GeographicPoint hd72, double eomaHeight) {
  const GridLookup<GeographicPoint> etrs = grids.horizontal.forward(hd72);
  // One refusal fills both fields: without a shifted point there is nowhere to look up the geoid.
  if (!etrs.ok()) return {{gridNoValue, gridNoValue}, gridNoValue, etrs.refusal, etrs.refusal};
  // The geoid is a surface of the ETRS89 side: looked up at the shifted point.
  const GridLookup<double> geoid = grids.geoid.valueAt(etrs.value);
  if (!geoid.ok()) return {etrs.value, gridNoValue, GridRefusal::none, geoid.refusal};
  return {etrs.value, eomaHeight + geoid.value};
}

GridConverted<GeographicPoint> etrs89ToHd72(const CorrectionGrids& grids, GeographicPoint etrs89,
                                            double ellipsoidalHeight) {
  const GridLookup<GeographicPoint> hd72 = grids.horizontal.inverse(etrs89);
  if (!hd72.ok()) return {{gridNoValue, gridNoValue}, gridNoValue, hd72.refusal, hd72.refusal};
  // Read at the given point, not at the HD72 result, so both directions use the geoid at the
  // ETRS89 position.
  const GridLookup<double> geoid = grids.geoid.valueAt(etrs89);
  if (!geoid.ok()) return {hd72.value, gridNoValue, GridRefusal::none, geoid.refusal};
  return {hd72.value, ellipsoidalHeight - geoid.value};
}

GridConverted<GeographicPoint> eovToEtrs89(const CorrectionGrids& grids, PlanePoint eov, double eomaHeight) {
  return hd72ToEtrs89(grids, eovToHd72(eov), eomaHeight);
}

GridConverted<PlanePoint> etrs89ToEov(const CorrectionGrids& grids, GeographicPoint etrs89, double ellipsoidalHeight) {
  const GridConverted<GeographicPoint> hd72 = etrs89ToHd72(grids, etrs89, ellipsoidalHeight);
  if (hd72.horizontal != GridRefusal::none) {
    return {{gridNoValue, gridNoValue}, gridNoValue, hd72.horizontal, hd72.vertical};
  }
  // A point refused only by the geoid also gets here: its position is projected, and the refused
  // height passes through with its reason.
  return {hd72ToEov(hd72.position), hd72.height, GridRefusal::none, hd72.vertical};
}

}  // namespace mx::geodesy
