// The codes of the elementary conversion steps: 20..49 in inverse pairs,
// an even code and the next odd one.  0 ends a route.
#pragma once

#include <cstdint>

namespace mx::inline engine {

namespace steps {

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
  etrs89ToEov = 48,              // the national correction grid and geoid
  eovToEtrs89 = 49,
};

inline constexpr StepCode firstStep = eovToSzt;
inline constexpr StepCode lastStep = eovToEtrs89;

}  // namespace steps

using steps::StepCode;
using steps::endOfRoute;

// The inverse of a step: even codes pair with the next odd one.
constexpr StepCode inverseStep(StepCode step) { return StepCode{step % 2 == 0 ? step + 1 : step - 1}; }

}  // namespace mx::engine
