// The documentation file of a fitting run: the common points as read, and
// for each direction the source centroid, the coefficients, the fitted
// targets with their residuals and the mean error.  Plain letters only.
#pragma once

#include <vector>

#include "coefficient_file.hpp"
#include "common_point.hpp"
#include "dms_angle.hpp"
#include "fit_pair.hpp"
#include "least_squares_fit.hpp"
#include "residuals.hpp"
#include "text_stream.hpp"

namespace mx::inline koefax {

class AdjustmentReport {
 public:
  AdjustmentReport(TextStream& file, FitPair pair) : file_(file), pair_(pair) {}

  void writeTitle();
  // "Kozos pontok:" and the column heading of the pair.
  void writePointHeading();
  // One common point as read: plane coordinates (pairs 1, 2) or latitude
  // and longitude (pair 3).
  void echoPoint(const CommonPoint& point);
  void echoPoint(const CommonPoint& point, const DmsAngle64& lat, const DmsAngle64& lon);

  // The heading of a direction and its source centroid.
  void writeCentroid(int degree, const PolyCoefficients& fitted);
  // A(j) and B(j), j = 1..N + 1.
  void writeCoefficients(const PolyCoefficients& fitted);
  // In place of the coefficients of a fit that cannot be trusted, with the
  // reason when it is not a zero pivot.
  void writeSingular(const DirectionFit& fit);
  // After the points: the header promised fewer points than the file holds.
  void writeLinesNotRead(int promised, long further);
  // After the points: those left out of the fit by name.
  void writeLeftOut(const std::vector<CommonPoint>& points);
  // The fitted targets and residuals of every point, then the mean error.
  void writeResiduals(const std::vector<CommonPoint>& points, const DirectionResiduals& residuals);
  // The points with source and target exchanged, before the second direction.
  void writeExchangedList(const std::vector<CommonPoint>& points);

 private:
  TextStream& file_;
  FitPair pair_;
};

}  // namespace mx::koefax
