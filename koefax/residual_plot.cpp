#include "residual_plot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formatted_text.hpp"
#include "statistics_report.hpp"

namespace mx::inline koefax {

namespace {

constexpr double kWidth = 1000.0;    // px, the whole picture
constexpr double kMargin = 60.0;     // px around the map
constexpr double kTitleRoom = 70.0;  // px above the map
constexpr double kLegendRoom = 90.0; // px below the map
constexpr double kMaxMapHeight = 800.0;
constexpr double kArrowShare = 0.08;  // the longest arrow against the map's extent
constexpr double kBarShare = 0.2;     // the scale bar against the map's width
constexpr double kFontSize = 11.0;    // px, point names
constexpr double kCharWidth = 0.6;    // of the font size, a name's width per letter
constexpr double kPointRadius = 3.0;
constexpr double kLabelGap = 4.0;
constexpr const char* kInk = "#202020";
constexpr const char* kFlagged = "#c00000";
constexpr const char* kCheck = "#1f5fbf";
struct ArrowHead {
  const char* id;
  const char* colour;
};
constexpr ArrowHead kArrowHeads[] = {{"arrow", kInk}, {"arrow-flagged", kFlagged}, {"arrow-check", kCheck}};

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Bytes beyond ASCII are the code page's letters, not UTF-8.
        out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) ? '?' : c;
    }
  }
  return out;
}

// 1, 2 or 5 times a power of ten, at most `value`.
double niceBelow(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= value) return step * power;
  }
  return power;
}

std::string lengthText(double metres) {
  if (metres >= 1000.0) return formatted("%g km", metres / 1000.0);
  if (metres >= 1.0) return formatted("%g m", metres);
  if (metres >= 0.01) return formatted("%g cm", metres * 100.0);
  return formatted("%g mm", metres * 1000.0);
}

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

class Map {
 public:
  Map(const std::vector<PlanePoint>& places) {
    minY_ = maxY_ = places.empty() ? 0.0 : places[0].y;
    minX_ = maxX_ = places.empty() ? 0.0 : places[0].x;
    for (const PlanePoint& p : places) {
      minY_ = std::min(minY_, p.y);
      maxY_ = std::max(maxY_, p.y);
      minX_ = std::min(minX_, p.x);
      maxX_ = std::max(maxX_, p.x);
    }
    // A single place or a line still gets a square of some size.
    const double extent = std::max({maxY_ - minY_, maxX_ - minX_, 1.0});
    const double padY = (extent - (maxY_ - minY_)) / 2.0;
    const double padX = (extent - (maxX_ - minX_)) / 2.0;
    if (maxY_ - minY_ < extent / 10.0) {
      minY_ -= padY;
      maxY_ += padY;
    }
    if (maxX_ - minX_ < extent / 10.0) {
      minX_ -= padX;
      maxX_ += padX;
    }
    // Room for the arrows of the points on the edge.
    const double pad = kArrowShare * extent;
    minY_ -= pad;
    maxY_ += pad;
    minX_ -= pad;
    maxX_ += pad;
    const double mapWidth = kWidth - 2.0 * kMargin;
    scale_ = std::min(mapWidth / (maxY_ - minY_), kMaxMapHeight / (maxX_ - minX_));
    height_ = (maxX_ - minX_) * scale_;
    left_ = kMargin + (mapWidth - (maxY_ - minY_) * scale_) / 2.0;
  }

  double px(double y) const { return left_ + (y - minY_) * scale_; }
  double py(double x) const { return kTitleRoom + (maxX_ - x) * scale_; }
  double scale() const { return scale_; }
  double mapHeight() const { return height_; }
  double extent() const { return std::max(maxY_ - minY_, maxX_ - minX_); }
  double widthMetres() const { return maxY_ - minY_; }

 private:
  double minY_, maxY_, minX_, maxX_;
  double scale_ = 1.0;
  double height_ = 0.0;
  double left_ = kMargin;
};

std::string meanErrorText(const DirectionAnalysis* a) {
  if (!a->fit.trusted()) return "nem megbizhato";
  if (!a->statistics.meanErrorKnown) return "-";
  return formatted("+-%.4f m", a->statistics.meanError);
}

}  // namespace

double arrowExaggeration(double longest, double extent, double share) {
  if (!(longest > 0.0) || !(extent > 0.0)) return 1.0;
  return std::max(1.0, niceBelow(share * extent / longest));
}

std::string residualPlot(const PlotInput& input) {
  const DirectionAnalysis& places = *input.fromEov;
  const DirectionAnalysis& arrows = *input.toEov;
  std::vector<PlanePoint> all = sourcePlaces(places.points);
  for (const PlanePoint& c : sourcePlaces(places.checks)) all.push_back(c);
  const Map map(all);

  const bool drawn = arrows.fit.trusted();
  double longest = 0.0;
  if (drawn) {
    for (const PointStatistics& p : arrows.statistics.points) longest = std::max(longest, std::hypot(p.vY, p.vX));
    for (const CheckResidual& c : arrows.checkSummary.points) longest = std::max(longest, std::hypot(c.vY, c.vX));
  }
  const double exaggeration = arrowExaggeration(longest, map.extent(), kArrowShare);
  const double height = kTitleRoom + map.mapHeight() + kLegendRoom;

  std::string svg = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n";
  svg += formatted("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n",
                kWidth, height, kWidth, height);
  svg += "<defs>";
  for (const auto& [id, colour] : kArrowHeads) {
    svg += formatted("<marker id=\"%s\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
                  "markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"%s\"/></marker>",
                  id, colour);
  }
  svg += "</defs>\n";
  svg += formatted("<rect x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", kWidth, height);

  std::string pairLabel(fitPairText(input.pair).coefficientFile.substr(0, 7));
  std::replace(pairLabel.begin(), pairLabel.end(), '_', '-');
  svg += formatted("<text x=\"%.1f\" y=\"28\" font-size=\"18\" font-weight=\"bold\">%s (par %d), fokszam %d, "
                "M = %s (%s), M = %s (%s)</text>\n",
                kMargin, pairLabel.c_str(), static_cast<int>(input.pair), places.degree,
                escaped(meanErrorText(&places)).c_str(), escaped(places.label).c_str(),
                escaped(meanErrorText(&arrows)).c_str(), escaped(arrows.label).c_str());
  svg += formatted("<text x=\"%.1f\" y=\"50\" font-size=\"13\">Kozos pontok az EOV-ban; nyilak: a javitasok az EOV-ban "
                "(%s), %.0f-szoros nagyitassal</text>\n",
                kMargin, escaped(arrows.label).c_str(), exaggeration);

  // The hull of the common points.
  if (!places.hull.empty()) {
    std::string points;
    for (const PlanePoint& v : places.hull) points += formatted("%.1f,%.1f ", map.px(v.y), map.py(v.x));
    svg += "<polygon class=\"hull\" points=\"" + points +
           "\" fill=\"#f4f4ec\" stroke=\"#888888\" stroke-width=\"1\" stroke-dasharray=\"6,4\"/>\n";
  }

  // Arrows first, so the points stay on top of them.
  std::vector<bool> flagged(places.points.size(), false);
  for (const DirectionAnalysis* a : {&places, &arrows}) {
    if (!a->fit.trusted()) continue;
    for (std::size_t i = 0; i < a->statistics.points.size() && i < flagged.size(); ++i) {
      flagged[i] = flagged[i] || a->statistics.points[i].flagged;
    }
  }
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    const CommonPoint& p = places.points[i];
    const double vy = drawn ? arrows.statistics.points[i].vY : 0.0;
    const double vx = drawn ? arrows.statistics.points[i].vX : 0.0;
    svg += formatted("<line class=\"vector\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                  "stroke-width=\"1.5\" marker-end=\"url(#%s)\"/>\n",
                  map.px(p.y1), map.py(p.x1), map.px(p.y1 + exaggeration * vy), map.py(p.x1 + exaggeration * vx),
                  flagged[i] ? kFlagged : kInk, flagged[i] ? "arrow-flagged" : "arrow");
  }
  for (std::size_t i = 0; i < places.checks.size(); ++i) {
    const CommonPoint& c = places.checks[i];
    const double vy = drawn ? arrows.checkSummary.points[i].vY : 0.0;
    const double vx = drawn ? arrows.checkSummary.points[i].vX : 0.0;
    svg += formatted("<line class=\"check-vector\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                  "stroke-width=\"1.5\" marker-end=\"url(#arrow-check)\"/>\n",
                  map.px(c.y1), map.py(c.x1), map.px(c.y1 + exaggeration * vy), map.py(c.x1 + exaggeration * vx), kCheck);
  }

  // The points, and their names where a name covers no other name and no point.
  std::vector<Box> taken;
  for (const PlanePoint& p : all) {
    taken.push_back({map.px(p.y) - kPointRadius, map.py(p.x) - kPointRadius, map.px(p.y) + kPointRadius,
                     map.py(p.x) + kPointRadius});
  }
  std::string labels;
  const auto label = [&](const CommonPoint& p, const char* colour) {
    const std::string name = pointName(p);
    if (name.empty()) return;
    const double x = map.px(p.y1) + kPointRadius + kLabelGap;
    const double y = map.py(p.x1) - kLabelGap;
    const Box box{x, y - kFontSize, x + kCharWidth * kFontSize * static_cast<double>(name.size()), y + 2.0};
    std::size_t own = 0;
    for (const Box& b : taken) {
      if (box.overlaps(b)) ++own;
    }
    if (own > 0) return;
    taken.push_back(box);
    labels += formatted("<text class=\"name\" x=\"%.1f\" y=\"%.1f\" font-size=\"%.0f\" fill=\"%s\">%s</text>\n", x, y,
                     kFontSize, colour, escaped(name).c_str());
  };
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    const CommonPoint& p = places.points[i];
    const double x = map.px(p.y1);
    const double y = map.py(p.x1);
    if (flagged[i]) {
      svg += formatted("<rect class=\"flagged\" x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" fill=\"%s\"/>\n",
                    x - 4.0, y - 4.0, kFlagged);
    } else {
      svg += formatted("<circle class=\"point\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.0f\" fill=\"%s\"/>\n", x, y,
                    kPointRadius, kInk);
    }
  }
  for (const CommonPoint& c : places.checks) {
    const double x = map.px(c.y1);
    const double y = map.py(c.x1);
    svg += formatted("<path class=\"check\" d=\"M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f z\" fill=\"%s\"/>\n",
                  x, y - 5.0, x + 5.0, y, x, y + 5.0, x - 5.0, y, kCheck);
  }
  // Flagged points are named first: they are the ones to look at.
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    if (flagged[i]) label(places.points[i], kFlagged);
  }
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    if (!flagged[i]) label(places.points[i], "#404040");
  }
  for (const CommonPoint& c : places.checks) label(c, kCheck);
  svg += labels;

  // Scale bars and the key, below the map.
  const double barTop = kTitleRoom + map.mapHeight() + 30.0;
  const double barMetres = niceBelow(std::max(map.widthMetres(), 1.0) * kBarShare);
  const double barPx = barMetres * map.scale();
  svg += formatted("<g class=\"scale-bar\"><line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\" "
                "stroke-width=\"3\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">%s</text></g>\n",
                kMargin, barTop, kMargin + barPx, barTop, kMargin, barTop + 16.0, lengthText(barMetres).c_str());
  const double arrowMetres = longest > 0.0 ? niceBelow(longest) : 0.0;
  if (arrowMetres > 0.0) {
    const double arrowPx = arrowMetres * exaggeration * map.scale();
    const double at = kMargin + barPx + 60.0;
    svg += formatted("<g class=\"arrow-bar\"><line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                  "stroke-width=\"1.5\" marker-end=\"url(#arrow)\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">"
                  "javitas %s (nagyitas %.0f)</text></g>\n",
                  at, barTop, at + arrowPx, barTop, kInk, at, barTop + 16.0, lengthText(arrowMetres).c_str(), exaggeration);
  }
  svg += formatted("<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">pont: kozos pont; piros negyzet: a pontproba "
                "(alfa = 0.001) szerint hibas; kek rombusz: ellenorzo pont; szaggatott: a kozos pontok "
                "burka</text>\n",
                kMargin, barTop + 40.0);
  svg += "</svg>\n";
  return svg;
}

}  // namespace mx::koefax
