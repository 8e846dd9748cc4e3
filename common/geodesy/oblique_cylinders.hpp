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

namespace mx {

enum class CylinderZone { northern, middle, southern };  // HER, HKR, HDR

// Zone coordinates to SZT, and back; metres.
PlanePoint cylinderToSzt(CylinderZone zone, PlanePoint point);
PlanePoint sztToCylinder(CylinderZone zone, PlanePoint point);
// Both for whole lists, in place, bit for bit as point by point.
void cylinderToSzt(CylinderZone zone, std::span<double> y, std::span<double> x);
void sztToCylinder(CylinderZone zone, std::span<double> y, std::span<double> x);

}  // namespace mx
