// An elementary conversion step: one pass over the points of a job,
// rewriting their working coordinates in place.
#pragma once

#include <array>
#include <cstdint>

#include "conformal_polynomial.hpp"
#include "point_set.hpp"

namespace mx {

namespace steps {

// 20..47 in inverse pairs: an even code and the next odd one.  0 ends a route.
enum StepCode : std::int32_t {
  endOfRoute = 0,
  eovToSzt = 20,                 // polynomial, EOV_SZT.POL record 1
  sztToEov = 21,                 // polynomial, EOV_SZT.POL record 2
  herToSzt = 22,
  sztToHer = 23,
  hkrToSzt = 24,
  sztToHkr = 25,
  hdrToSzt = 26,
  sztToHdr = 27,
  besselSphereToSzt = 28,
  sztToBesselSphere = 29,
  besselToSphere = 30,
  besselSphereToEllipsoid = 31,
  iuggToSphere = 32,             // IUG, and WGS-84 with the IUGG-67 constants
  iuggSphereToEllipsoid = 33,
  iuggSphereToEov = 34,          // EOV, or the WGS plane values
  eovToIuggSphere = 35,
  kstToSzt = 36,
  sztToKst = 37,
  gaussKrugerToEov = 38,         // polynomial, EOV_GAK.POL record 2
  eovToGaussKruger = 39,         // polynomial, EOV_GAK.POL record 1
  krasovskyToGaussKruger = 40,   // at the job's central meridian
  gaussKrugerToKrasovsky = 41,
  wgsPlaneToEov = 42,            // polynomial, EOV_WGS.POL record 2
  eovToWgsPlane = 43,            // polynomial, EOV_WGS.POL record 1
  geocentricToWgs = 44,
  wgsToGeocentric = 45,
  krasovskyToZone21 = 46,        // the zone EOV_GAK.POL is fitted in
  zone21ToKrasovsky = 47,
};

inline constexpr StepCode firstStep = eovToSzt;
inline constexpr StepCode lastStep = zone21ToKrasovsky;

}  // namespace steps

using steps::StepCode;
using steps::endOfRoute;

// The inverse of a step: even codes pair with the next odd one.
constexpr StepCode inverseStep(StepCode step) { return StepCode{step % 2 == 0 ? step + 1 : step - 1}; }

// The three polynomial links and their coefficient files; record 1 of a
// file maps from EOV, record 2 onto EOV.
enum class PolynomialLink : std::int32_t { eovSzt, eovGak, eovWgs };
inline constexpr int polynomialLinkCount = 3;
enum class LinkRecord : std::int32_t { fromEov = 1, ontoEov = 2 };

// What a step reads of its job besides the points.
struct StepJob {
  std::int32_t centralMeridian = 21;  // GAK central meridian, degrees (steps 40, 41)
  // The records of the polynomial steps, loaded before the route runs:
  // [link][record − 1].
  std::array<std::array<PolyCoefficients, 2>, polynomialLinkCount> polynomials{};

  PolyCoefficients& polynomial(PolynomialLink link, LinkRecord record) {
    return polynomials[static_cast<std::size_t>(link)][static_cast<std::size_t>(record) - 1];
  }
  const PolyCoefficients& polynomial(PolynomialLink link, LinkRecord record) const {
    return polynomials[static_cast<std::size_t>(link)][static_cast<std::size_t>(record) - 1];
  }
};

using StepFunction = void (*)(PointSet& points, const StepJob& job);

}  // namespace mx
