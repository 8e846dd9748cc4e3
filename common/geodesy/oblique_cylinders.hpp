// The oblique cylindrical systems HER, HKR and HDR (northern, middle and
// southern zone) on the Bessel Gauss sphere, reached through SZT.
//
// Each zone is a Mercator projection of the sphere in a cylinder frame
// tilted by α about the Y axis of the stereographic frame, which is the SZT
// frame turned by ε (the oblique Mercator of the sphere: Snyder, Map
// Projections: A Working Manual, USGS PP 1395, §9).  Both axes keep SZT's
// senses: +Y west, +X south.
#pragma once

#include <span>

#include "coordinates.hpp"
#include "geodetic_constants.hpp"

namespace mx::inline geodesy {

enum class CylinderZone { northern, middle, southern };  // HER, HKR, HDR

struct ZoneCylinder {
  double radius;           // Gauss sphere radius, m
  double frameCos;         // cos ε, zone to SZT
  double frameSin;         // sin ε, zone to SZT
  double frameRotation;    // ε, rad, SZT to zone
  double cosAlpha;         // tilt of the cylinder frame
  double sinAlphaToSzt;    // sin α, zone to SZT
  double sinAlphaFromSzt;  // −sin α, SZT to zone
};

inline constexpr ZoneCylinder herCylinder{bessel1841::R1,       sztFamily::frameCos, sztFamily::frameSin,
                                          sztFamily::frameRotation, sztFamily::herCos, sztFamily::herSin,
                                          sztFamily::herSinInverse};
inline constexpr ZoneCylinder hkrCylinder{bessel1841::R1,       sztFamily::frameCos, sztFamily::frameSin,
                                          sztFamily::frameRotation, sztFamily::hkrCos, sztFamily::hkrSin,
                                          sztFamily::hkrSinInverse};
inline constexpr ZoneCylinder hdrCylinder{bessel1841::R1,       sztFamily::frameCos, sztFamily::frameSin,
                                          sztFamily::frameRotation, sztFamily::hdrCos, sztFamily::hdrSin,
                                          sztFamily::hdrSinInverse};

const ZoneCylinder& zoneCylinder(CylinderZone zone);

// Zone coordinates to SZT, and back, metres; whole lists in place.
void cylinderToSzt(const ZoneCylinder& cylinder, std::span<double> y, std::span<double> x);
void sztToCylinder(const ZoneCylinder& cylinder, std::span<double> y, std::span<double> x);

// The same by zone: lists, and one point as a list of one.
inline void cylinderToSzt(CylinderZone zone, std::span<double> y, std::span<double> x) {
  cylinderToSzt(zoneCylinder(zone), y, x);
}
inline void sztToCylinder(CylinderZone zone, std::span<double> y, std::span<double> x) {
  sztToCylinder(zoneCylinder(zone), y, x);
}
PlanePoint cylinderToSzt(CylinderZone zone, PlanePoint point);
PlanePoint sztToCylinder(CylinderZone zone, PlanePoint point);

}  // namespace mx::geodesy
