// The links that no projection formula gives: EOV with SZT, with
// Gauss-Krüger in the 21° zone, and with the WGS plane values.  Each is a
// pair of conformal polynomials fitted by koefax on common points, record 1
// of the link's coefficient file mapping from EOV, record 2 onto EOV.
//
// A step opens its file by the plain name in the current directory, reads
// it, closes it and converts every point; a missing file ends the run with
// a message on the console, a damaged one with the file layer's report.
#pragma once

#include <string_view>

#include "coefficient_file.hpp"
#include "coordinates.hpp"
#include "step.hpp"

namespace mx {

void eovToSztPolynomial(PointSet& points, const StepJob& job);          // 20, EOV_SZT.POL record 1
void sztToEovPolynomial(PointSet& points, const StepJob& job);          // 21, EOV_SZT.POL record 2
void gaussKrugerToEovPolynomial(PointSet& points, const StepJob& job);  // 38, EOV_GAK.POL record 2
void eovToGaussKrugerPolynomial(PointSet& points, const StepJob& job);  // 39, EOV_GAK.POL record 1
void wgsPlaneToEovPolynomial(PointSet& points, const StepJob& job);     // 42, EOV_WGS.POL record 2
void eovToWgsPlanePolynomial(PointSet& points, const StepJob& job);     // 43, EOV_WGS.POL record 1

// X' + i Y' = Σ (A(k+1) − i B(k+1)) z^k, z = (X − XS) + i (Y − YS), with z^k
// formed in polar form.  Returns (Y', X').
PlanePoint evaluatePolynomial(const PolyCoefficients& polynomial, double y, double x);

// Tells the operator that the coefficient file `fileName` is not in the
// current directory and ends the run at once.
[[noreturn]] void stopForMissingCoefficientFile(std::string_view fileName);

}  // namespace mx
