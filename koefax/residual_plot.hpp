// The picture of a fit (--plot FILE.svg), plain SVG 1.1 in UTF-8: the
// common points at their EOV places (Y to the right, X up) on a light
// grid with ticks in EOV kilometres, a north arrow (EOV's X, grid north),
// a border when one is given; each point with its residual in EOV, that
// is of the direction from the second system onto EOV, drawn as an arrow
// at a stated exaggeration, and on request the residual of the other
// direction beside it, turned into EOV's axes; the convex hull of the
// common points dashed; points that fail the point test in either
// direction as red squares, always named, with the length of their
// residual; check points as blue diamonds with their own arrows; other
// names where they cover nothing; a scale bar for the map and one for the
// arrows; a key of the symbols drawn; a title with the pair, the degree
// and the mean errors.
//
// The exaggeration comes from the median residual when one blunder would
// otherwise shrink every other arrow to nothing: an arrow longer than the
// picture allows is cut there, dashed, with a bar across its end.
//
// The arrows are <line class="vector"> (common points),
// <line class="vector-other"> (the other direction) and
// <line class="check-vector"> (check points), one per point.
#pragma once

#include <string>
#include <vector>

#include "adjustment_analysis.hpp"
#include "coordinates.hpp"
#include "fit_pair.hpp"

namespace mx::inline koefax {

struct PlotInput {
  FitPair pair = FitPair::eovSzt;
  const DirectionAnalysis* fromEov = nullptr;  // source EOV: the places and the hull
  const DirectionAnalysis* toEov = nullptr;    // target EOV: the arrows
  bool bothDirections = false;                 // the arrows of fromEov too
  std::vector<PlanePoint> border;              // in EOV; empty: none
};

std::string residualPlot(const PlotInput& input);

// The exaggeration that draws the longest of `longest` metres as about
// `share` of `extent`: 1, 2 or 5 times a power of ten, at least 1.
double arrowExaggeration(double longest, double extent, double share);

// The residual length the exaggeration is chosen for: the longest, unless
// it is more than `ratio` times the median, then `ratio` times the median.
double arrowReference(std::vector<double> lengths, double ratio);

}  // namespace mx::koefax
