#include "etrs89.hpp"

#include "eov_projection.hpp"
#include "gauss_sphere.hpp"

namespace mx {

GeographicPoint eovToHd72(PlanePoint eov) { return sphereToEllipsoid(iuggGaussSphere, eovToSphere(eov)); }

PlanePoint hd72ToEov(GeographicPoint hd72) { return sphereToEov(ellipsoidToSphere(iuggGaussSphere, hd72)); }

GridConverted<GeographicPoint> eovToEtrs89(const CorrectionGrids& grids, PlanePoint eov, double eomaHeight) {
  const GridLookup<GeographicPoint> etrs = grids.horizontal.forward(eovToHd72(eov));
  if (!etrs.ok()) return {{gridNoValue, gridNoValue}, gridNoValue, etrs.refusal, etrs.refusal};
  // The geoid is a surface of the ETRS89 side: looked up at the shifted point.
  const GridLookup<double> geoid = grids.geoid.valueAt(etrs.value);
  if (!geoid.ok()) return {etrs.value, gridNoValue, GridRefusal::none, geoid.refusal};
  return {etrs.value, eomaHeight + geoid.value};
}

GridConverted<PlanePoint> etrs89ToEov(const CorrectionGrids& grids, GeographicPoint etrs89, double ellipsoidalHeight) {
  const GridLookup<GeographicPoint> hd72 = grids.horizontal.inverse(etrs89);
  if (!hd72.ok()) return {{gridNoValue, gridNoValue}, gridNoValue, hd72.refusal, hd72.refusal};
  const PlanePoint eov = hd72ToEov(hd72.value);
  const GridLookup<double> geoid = grids.geoid.valueAt(etrs89);
  if (!geoid.ok()) return {eov, gridNoValue, GridRefusal::none, geoid.refusal};
  return {eov, ellipsoidalHeight - geoid.value};
}

}  // namespace mx
