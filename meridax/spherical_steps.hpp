// The plane systems of the Bessel Gauss sphere around SZT: the oblique
// cylindrical zones HER, HKR, HDR and the military stereographic KST.
//
// SZT is the oblique stereographic projection of the sphere, +Y west and +X
// south.  Each zone is a Mercator projection of the same sphere in a
// cylinder frame tilted by α about the Y axis of the stereographic frame,
// which is the SZT frame turned by ε.  KST is SZT with both axes reversed
// and a false origin of 500000 m on each.
#pragma once

#include "step.hpp"

namespace mx {

void herToSzt(PointSet& points, const StepJob& job);  // 22
void sztToHer(PointSet& points, const StepJob& job);  // 23
void hkrToSzt(PointSet& points, const StepJob& job);  // 24
void sztToHkr(PointSet& points, const StepJob& job);  // 25
void hdrToSzt(PointSet& points, const StepJob& job);  // 26
void sztToHdr(PointSet& points, const StepJob& job);  // 27

// 36 and 37: the exchange is its own inverse.
void exchangeKstSzt(PointSet& points, const StepJob& job);

}  // namespace mx
