// The picture of a fit (--plot FILE.svg), plain SVG 1.1: the common points
// at their EOV places (Y to the right, X up), each with its residual in
// EOV, that is of the direction from the second system onto EOV, drawn as
// an arrow at a stated exaggeration; the convex hull of the common points
// dashed; points that fail the point test in either direction as red
// squares, check points as blue diamonds with their own arrows; names where
// they do not cover one another; a scale bar for the map and one for the
// arrows; a title with the pair, the degree and the mean errors.
//
// The arrows are <line class="vector"> (common points) and
// <line class="check-vector"> (check points), one per point.
#pragma once

#include <string>

#include "adjustment_analysis.hpp"
#include "fit_pair.hpp"

namespace mx::inline koefax {

struct PlotInput {
  FitPair pair = FitPair::eovSzt;
  const DirectionAnalysis* fromEov = nullptr;  // source EOV: the places and the hull
  const DirectionAnalysis* toEov = nullptr;    // target EOV: the arrows
};

std::string residualPlot(const PlotInput& input);

// The exaggeration that draws the longest of `longest` metres as about
// `share` of `extent`: 1, 2 or 5 times a power of ten, at least 1.
double arrowExaggeration(double longest, double extent, double share);

}  // namespace mx::koefax
