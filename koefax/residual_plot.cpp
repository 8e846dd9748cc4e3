/*
 * Draws the residuals of a pair of fitted directions as an SVG map, returned as one string.
 * residualPlot takes the places from the direction out of EOV and the main arrows from the
 * direction into it, whose residuals need no turn. The places fix the frame in Map, the residual
 * lengths and that frame fix one ArrowScale, and the helpers turn both into markup. Elements are
 * appended in painting order, since SVG lays later ones over earlier ones. Nothing is kept between
 * calls.
 */
#include "residual_plot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formatted_text.hpp"
#include "statistics_report.hpp"
#include "utf8_code_page.hpp"

namespace mx::inline koefax {

namespace {

constexpr double kWidth = 1000.0;     // px, the whole picture
constexpr double kMargin = 60.0;      // px around the map, room for the X ticks on the left
constexpr double kTitleRoom = 70.0;   // px above the map
constexpr double kAxisRoom = 36.0;    // px below the map: the Y ticks and the axis name
constexpr double kLegendRoom = 90.0;  // px below that
constexpr double kMaxMapHeight = 800.0;
constexpr double kArrowShare = 0.08;     // the reference arrow against the map's extent
constexpr double kMaxArrowShare = 0.12;  // an arrow longer than this is cut
constexpr double kMedianRatio = 5.0;     // a residual above this many medians does not set the scale
constexpr double kBarShare = 0.2;        // the scale bar against the map's width
constexpr double kGridLines = 5.0;       // about this many grid lines across the extent
constexpr double kFontSize = 11.0;       // px, point names
constexpr double kCharWidth = 0.6;       // of the font size, a name's width per letter
// In px, and also half the side of the box that keeps names off a point.
constexpr double kPointRadius = 3.0;
constexpr double kLabelGap = 4.0;
constexpr double kNorthArrowSize = 24.0;  // px
constexpr double kClipMark = 5.0;         // px, half the bar across a cut arrow
// The key at the foot of the picture draws its symbols with these same constants, so a changed
// colour stays matched there.
constexpr const char* kInk = "#202020";
constexpr const char* kFlagged = "#c00000";
constexpr const char* kCheck = "#1f5fbf";
// The subtitle calls this colour by name ("zold"), so a new colour here needs a new word there.
constexpr const char* kOther = "#2e8b57";
constexpr const char* kGrid = "#e4e4e4";
constexpr const char* kBorder = "#7a5c3a";
constexpr const char* kLabelInk = "#404040";

// One marker per colour, because the head has its own fill and does not take the colour of the
// line it ends. The id must equal the head name handed to arrowLine, which refers to it by
// url(#id).
struct ArrowHead {
  const char* id;
  const char* colour;
};
constexpr ArrowHead kArrowHeads[] = {
    {"arrow", kInk}, {"arrow-flagged", kFlagged}, {"arrow-check", kCheck}, {"arrow-other", kOther}};

// The residual of the direction from EOV is in the second system's axes:
// the signs that turn it into EOV's (SZT's Y grows to the west, X to the
// south; the Gauss-Krüger 21° zone and the WGS-84 plane values run as EOV).
struct AxisTurn {
  FitPair pair;
  double y;
  double x;
};
constexpr AxisTurn kAxisTurns[] = {
    {FitPair::eovSzt, -1.0, -1.0}, {FitPair::eovGaussKruger, 1.0, 1.0}, {FitPair::eovWgs, 1.0, 1.0}};

// The search result is dereferenced without a test for the end, so every pair that can reach
// residualPlot needs its row in kAxisTurns.
const AxisTurn& axisTurn(FitPair pair) {
  return *std::find_if(std::begin(kAxisTurns), std::end(kAxisTurns), [&](const AxisTurn& t) { return t.pair == pair; });
}

// Text for the picture: XML's special characters escaped, the code page's
// letters as UTF-8, control bytes as '?'.
std::string escaped(const std::string& codePage) {
  std::string out;
  for (const char c : codePage) {
    // Unsigned, so that letters above 0x7F do not compare as negative, and hence as control bytes,
    // where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) out += '?';
        else appendAsUtf8(std::string_view(&c, 1), out);
    }
  }
  return out;
}

// The letters a name shows, for its width.
std::size_t shownLength(const std::string& codePage) { return codePage.size(); }

// 1, 2 or 5 times a power of ten, at most `value`.
double niceBelow(double value) {
  // The argument must be positive for the logarithm. For 64000 the power is 10000, and 5 × 10000
  // is the first step that fits, giving 50000; for 23.2 the power is 10, 50 is too much and 20 is
  // returned.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= value) return step * power;
  }
  // Reached when rounding leaves the computed power a hair above the value itself.
  return power;
}

std::string lengthText(double metres) {
  if (metres >= 1000.0) return formatted("%g km", metres / 1000.0);
  if (metres >= 1.0) return formatted("%g m", metres);
  if (metres >= 0.01) return formatted("%g cm", metres * 100.0);
  return formatted("%g mm", metres * 1000.0);
}

// In picture px, where y grows downwards, so top is the smaller number. The comparisons are
// strict: boxes that only touch do not overlap.
struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Turns EOV metres into picture px with one scale for both axes, so shapes and arrow directions
// are kept. px takes a Y (east) and py an X (north); the letters are crossed against the picture's
// own x and y, and swapping the two calls would still compile.
class Map {
 public:
  explicit Map(const std::vector<PlanePoint>& places) {
    // Starting from the first place, not from zero, keeps the origin out of the frame; EOV
    // coordinates lie far from it and would shrink the points to a dot.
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
    // Only a range under a tenth of the other is widened, and then to the full extent. Places
    // spanning 100 km by 5 km get 47.5 km more on each side of the short range, making a square;
    // 100 km by 20 km stays as it is.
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
    // The tighter of the two limits wins. A single place gets a frame of 1 m, 1.16 m with the
    // pads; 880 / 1.16 is about 759 and 800 / 1.16 about 690 px per metre, so the height decides.
    scale_ = std::min(mapWidth / (maxY_ - minY_), kMaxMapHeight / (maxX_ - minX_));
    height_ = (maxX_ - minX_) * scale_;
    // Centres a map that is narrower than its room: 800 px wide in 880 gives a left edge at 100.
    left_ = kMargin + (mapWidth - (maxY_ - minY_) * scale_) / 2.0;
  }

  double px(double y) const { return left_ + (y - minY_) * scale_; }
  // Measured down from the northern edge, because SVG's y grows downwards while X grows to the
  // north.
  double py(double x) const { return kTitleRoom + (maxX_ - x) * scale_; }
  double scale() const { return scale_; }
  double mapHeight() const { return height_; }
  // Of the padded frame, not of the bare places; the arrow scale and the grid step are both taken
  // from it.
  double extent() const { return std::max(maxY_ - minY_, maxX_ - minX_); }
  double widthMetres() const { return maxY_ - minY_; }
  double minY() const { return minY_; }
  double maxY() const { return maxY_; }
  double minX() const { return minX_; }
  double maxX() const { return maxX_; }
  double left() const { return px(minY_); }
  double right() const { return px(maxY_); }
  double top() const { return py(maxX_); }
  double bottom() const { return py(minX_); }

 private:
  double minY_, maxY_, minX_, maxX_;
  double scale_ = 1.0;
  double height_ = 0.0;
  double left_ = kMargin;
};

std::string meanErrorText(const DirectionAnalysis* a) {
  // The verdict is tested before the statistics are read, so an untrusted fit never shows a
  // number. The dash stands for a trusted fit whose mean error is not known.
  if (!a->fit.trusted()) return "nem megbizhato";
  if (!a->statistics.meanErrorKnown) return "-";
  return formatted("+-%.4f m", a->statistics.meanError);
}

// How residuals become arrows: the exaggeration, and the longest arrow
// drawn whole, in metres of residual.
struct ArrowScale {
  double exaggeration = 1.0;
  double reference = 0.0;  // the residual the exaggeration is chosen for
  // In metres of residual before exaggeration, so arrowAt can compare it directly with a
  // residual's length.
  double longestWhole = 0.0;
};

// One arrow of a residual at a place, cut when it is too long.
struct Arrow {
  double x1, y1, x2, y2;
  bool cut = false;
};

Arrow arrowAt(const Map& map, const ArrowScale& scale, PlanePoint place, double vy, double vx) {
  double length = std::hypot(vy, vx);
  // A cut arrow keeps its direction and only loses length. With a limit of 0.24 m, a residual of 1
  // m is drawn at 0.24 of its length. The division is reached only when the length exceeds the
  // limit, so a zero residual does not divide by zero.
  const bool cut = length > scale.longestWhole;
  const double shown = cut ? scale.longestWhole / length : 1.0;
  const double k = scale.exaggeration * shown;
  return {map.px(place.y), map.py(place.x), map.px(place.y + k * vy), map.py(place.x + k * vx), cut};
}

std::string arrowLine(const Arrow& a, const char* cls, const char* colour, const char* head) {
  std::string out = formatted("<line class=\"%s\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                              "stroke-width=\"1.5\"%s marker-end=\"url(#%s)\"/>\n",
                              cls, a.x1, a.y1, a.x2, a.y2, colour, a.cut ? " stroke-dasharray=\"5,3\"" : "", head);
  if (a.cut) {
    // A bar across the arrow short of its head: the residual is longer.
    const double dx = a.x2 - a.x1;
    const double dy = a.y2 - a.y1;
    // The floor keeps the division finite if both ends fall on the same spot.
    const double length = std::max(std::hypot(dx, dy), 1e-9);
    const double ux = dx / length;
    const double uy = dy / length;
    const double cx = a.x2 - 8.0 * ux;
    const double cy = a.y2 - 8.0 * uy;
    out += formatted("<line class=\"cut\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                     "stroke-width=\"2\"/>\n",
                     cx - kClipMark * uy, cy + kClipMark * ux, cx + kClipMark * uy, cy - kClipMark * ux, colour);
  }
  return out;
}

// The light grid in EOV kilometres, its ticks below and left of the map.
std::string gridLines(const Map& map) {
  // A frame of 116 km gives 23.2 km and so a step of 20 km. The step is positive because Map's
  // extent is at least a metre; a step of zero would keep the loops below from ending.
  const double step = niceBelow(map.extent() / kGridLines);
  std::string out = "<g class=\"grid\" clip-path=\"url(#map-area)\">";
  // Collected apart from the lines, because the grid group is clipped to the map area and the
  // ticks stand outside it.
  std::string ticks = "<g class=\"ticks\" font-size=\"10\" fill=\"#505050\">";
  // Starts at the first multiple of the step inside the frame, so the lines fall on round
  // coordinates: a western edge at 613 km with a step of 20 km begins at 620.
  for (double y = std::ceil(map.minY() / step) * step; y <= map.maxY(); y += step) {
    out += formatted("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"1\"/>",
                     map.px(y), map.top(), map.px(y), map.bottom(), kGrid);
    ticks += formatted("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%g</text>", map.px(y), map.bottom() + 13.0,
                       y / 1000.0);
  }
  for (double x = std::ceil(map.minX() / step) * step; x <= map.maxX(); x += step) {
    out += formatted("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"1\"/>",
                     map.left(), map.py(x), map.right(), map.py(x), kGrid);
    ticks += formatted("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%g</text>", map.left() - 4.0, map.py(x) + 3.5,
                       x / 1000.0);
  }
  ticks += formatted("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">EOV Y (km)</text>",
                     (map.left() + map.right()) / 2.0, map.bottom() + 27.0);
  ticks += formatted("<text x=\"%.1f\" y=\"%.1f\">EOV X (km)</text>", map.left(), map.top() - 6.0);
  out += formatted("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"#b0b0b0\"/>",
                   map.left(), map.top(), map.right() - map.left(), map.bottom() - map.top());
  return out + "</g>\n" + ticks + "</g>\n";
}

// EOV's X points to grid north.
std::string northArrow(const Map& map) {
  const double x = map.right() - 20.0;
  const double y = map.top() + 12.0;
  return formatted("<g class=\"north-arrow\"><path d=\"M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f z\" fill=\"%s\"/>"
                   "<text x=\"%.1f\" y=\"%.1f\" font-size=\"13\" font-weight=\"bold\" text-anchor=\"middle\">N</text>"
                   "</g>\n",
                   x, y + 12.0, x, y + 12.0 + kNorthArrowSize, x - 7.0, y + 12.0 + kNorthArrowSize + 6.0, x + 7.0,
                   y + 12.0 + kNorthArrowSize + 6.0, kInk, x, y + 8.0);
}

std::string borderLine(const Map& map, const std::vector<PlanePoint>& border) {
  std::string points;
  // The border has no part in Map's frame; what lies beyond it is hidden by the clip path. A
  // polygon closes itself, so the first vertex need not be repeated.
  for (const PlanePoint& c : border) points += formatted("%.1f,%.1f ", map.px(c.y), map.py(c.x));
  return "<polygon class=\"border\" points=\"" + points + "\" fill=\"none\" stroke=\"" + kBorder +
         "\" stroke-width=\"1.2\" clip-path=\"url(#map-area)\"/>\n";
}

// One entry of the key: its symbol drawn at (x, y) and its text.
struct KeyEntry {
  std::string symbol;
  // Goes into the markup as it is, so text from outside must come here already escaped.
  std::string text;
};

std::string keyRow(const std::vector<KeyEntry>& entries, double top) {
  std::string out = "<g class=\"legend\" font-size=\"12\">";
  double x = kMargin;
  double y = top;
  for (const KeyEntry& e : entries) {
    // Symbol column, estimated text width at 12 px, then a gap. "kozos pont" has 10 letters: 22 +
    // 72 + 18 = 112 px. An entry that would pass the right margin starts a new row.
    const double width = 22.0 + kCharWidth * 12.0 * static_cast<double>(e.text.size()) + 18.0;
    if (x + width > kWidth - kMargin) {
      x = kMargin;
      y += 18.0;
    }
    out += formatted("<g transform=\"translate(%.1f,%.1f)\">", x, y) + e.symbol +
           formatted("<text x=\"22\" y=\"4\">%s</text></g>", e.text.c_str());
    x += width;
  }
  return out + "</g>\n";
}

}  // namespace

double arrowExaggeration(double longest, double extent, double share) {
  // Written as negated comparisons so that a NaN also ends here with no exaggeration. The floor of
  // 1 below means that residuals are never drawn smaller than they are on the ground. A reference
  // of 0.125 m over 100 km gives 0.08 × 100000 / 0.125 = 64000, rounded down to 50000.
  if (!(longest > 0.0) || !(extent > 0.0)) return 1.0;
  return std::max(1.0, niceBelow(share * extent / longest));
}

double arrowReference(std::vector<double> lengths, double ratio) {
  if (lengths.empty()) return 0.0;
  // Sorts its own copy, taken by value, so the caller's order is untouched.
  std::sort(lengths.begin(), lengths.end());
  const std::size_t n = lengths.size();
  const double median = n % 2 == 1 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2.0;
  const double longest = lengths.back();
  // Keeps one blunder from shrinking all other arrows. Lengths 0.01, 0.02, 0.03 and 1 m have the
  // median 0.025, so the reference is 0.125 m and the last arrow is cut. When half or more of the
  // residuals are zero the median can be zero; the longest then sets the scale.
  return median > 0.0 ? std::min(longest, ratio * median) : longest;
}

std::string residualPlot(const PlotInput& input) {
  // Both directions must be given, even when only one is drawn: this one supplies the places, the
  // checks and the hull. Their points and their checks must stand in the same order, because
  // residual i of one is drawn at place i of the other.
  const DirectionAnalysis& places = *input.fromEov;
  const DirectionAnalysis& arrows = *input.toEov;
  std::vector<PlanePoint> all = sourcePlaces(places.points);
  // The check points widen the frame too, so that none of them falls outside the map.
  for (const PlanePoint& c : sourcePlaces(places.checks)) all.push_back(c);
  const Map map(all);

  const bool drawn = arrows.fit.trusted();
  const bool otherDrawn = input.bothDirections && places.fit.trusted();
  const AxisTurn& turn = axisTurn(input.pair);
  // Every arrow that will be drawn counts, of both directions, so a single scale bar is true for
  // all. The axis turn only changes signs and leaves these lengths as they are.
  std::vector<double> lengths;
  if (drawn) {
    for (const PointStatistics& p : arrows.statistics.points) lengths.push_back(std::hypot(p.vY, p.vX));
    for (const CheckResidual& c : arrows.checkSummary.points) lengths.push_back(std::hypot(c.vY, c.vX));
  }
  if (otherDrawn) {
    for (const PointStatistics& p : places.statistics.points) lengths.push_back(std::hypot(p.vY, p.vX));
  }
  ArrowScale scale;
  scale.reference = arrowReference(lengths, kMedianRatio);
  scale.exaggeration = arrowExaggeration(scale.reference, map.extent(), kArrowShare);
  // Must follow the exaggeration, which it divides by. Over 100 km at 50000 times, 0.12 × 100000 /
  // 50000 = 0.24 m is the longest residual drawn whole.
  scale.longestWhole = kMaxArrowShare * map.extent() / scale.exaggeration;
  const double height = kTitleRoom + map.mapHeight() + kAxisRoom + kLegendRoom;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += formatted("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" height=\"%.0f\" "
                   "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n",
                   kWidth, height, kWidth, height);
  svg += "<defs>";
  for (const auto& [id, colour] : kArrowHeads) {
    // refX puts the tip of the head, not its base, on the end of the line, so the drawn length is
    // the residual's.
    svg += formatted("<marker id=\"%s\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
                     "markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"%s\"/></marker>",
                     id, colour);
  }
  svg += formatted("<clipPath id=\"map-area\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"/></clipPath>",
                   map.left(), map.top(), map.right() - map.left(), map.bottom() - map.top());
  svg += "</defs>\n";
  svg += formatted("<rect x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", kWidth, height);

  std::string pairLabel(fitPairText(input.pair).coefficientFile.substr(0, 7));
  std::replace(pairLabel.begin(), pairLabel.end(), '_', '-');
  svg += formatted("<text x=\"%.1f\" y=\"28\" font-size=\"18\" font-weight=\"bold\">%s (par %d), fokszam %d, "
                   "M = %s (%s), M = %s (%s)</text>\n",
                   kMargin, pairLabel.c_str(), static_cast<int>(input.pair), places.degree,
                   escaped(meanErrorText(&places)).c_str(), escaped(places.label).c_str(),
                   escaped(meanErrorText(&arrows)).c_str(), escaped(arrows.label).c_str());
  std::string subtitle = formatted("Kozos pontok az EOV-ban; nyilak: a javitasok (%s), %.0f-szoros nagyitassal",
                                   escaped(arrows.label).c_str(), scale.exaggeration);
  // The label is escaped here, once; the finished subtitle later passes through formatted as an
  // argument, so a percent sign in it is not read as a format.
  if (otherDrawn) subtitle += formatted("; zold: %s, az EOV tengelyeibe forgatva", escaped(places.label).c_str());
  svg += formatted("<text x=\"%.1f\" y=\"50\" font-size=\"13\">%s</text>\n", kMargin, subtitle.c_str());

  svg += gridLines(map);
  const bool borderDrawn = input.border.size() >= 2;
  if (borderDrawn) svg += borderLine(map, input.border);

  // The hull of the common points.
  if (!places.hull.empty()) {
    std::string points;
    for (const PlanePoint& v : places.hull) points += formatted("%.1f,%.1f ", map.px(v.y), map.py(v.x));
    // The partly transparent fill lets the grid and the border, drawn before it, show through.
    svg += "<polygon class=\"hull\" points=\"" + points +
           "\" fill=\"#f4f4ec\" fill-opacity=\"0.6\" stroke=\"#888888\" stroke-width=\"1\" stroke-dasharray=\"6,4\"/>\n";
  }

  // Arrows first, so the points stay on top of them.
  std::vector<bool> flagged(places.points.size(), false);
  for (const DirectionAnalysis* a : {&places, &arrows}) {
    if (!a->fit.trusted()) continue;
    for (std::size_t i = 0; i < a->statistics.points.size() && i < flagged.size(); ++i) {
      // One trusted direction is enough to flag a point, so a point can be red although the
      // direction whose arrow it carries passed it.
      flagged[i] = flagged[i] || a->statistics.points[i].flagged;
    }
  }
  bool anyCut = false;
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    const CommonPoint& p = places.points[i];
    // An untrusted direction is not indexed at all; its zeros give an arrow of no length at the
    // place.
    const double vy = drawn ? arrows.statistics.points[i].vY : 0.0;
    const double vx = drawn ? arrows.statistics.points[i].vX : 0.0;
    const Arrow a = arrowAt(map, scale, {p.y1, p.x1}, vy, vx);
    anyCut = anyCut || a.cut;
    svg += arrowLine(a, "vector", flagged[i] ? kFlagged : kInk, flagged[i] ? "arrow-flagged" : "arrow");
  }
  if (otherDrawn) {
    for (std::size_t i = 0; i < places.points.size(); ++i) {
      const CommonPoint& p = places.points[i];
      const PointStatistics& s = places.statistics.points[i];
      // For SZT both signs are −1: a residual of +0.02 m along its Y is drawn to the west, as
      // −0.02 m along EOV's.
      const Arrow a = arrowAt(map, scale, {p.y1, p.x1}, turn.y * s.vY, turn.x * s.vX);
      anyCut = anyCut || a.cut;
      svg += arrowLine(a, "vector-other", kOther, "arrow-other");
    }
  }
  for (std::size_t i = 0; i < places.checks.size(); ++i) {
    const CommonPoint& c = places.checks[i];
    const double vy = drawn ? arrows.checkSummary.points[i].vY : 0.0;
    const double vx = drawn ? arrows.checkSummary.points[i].vX : 0.0;
    const Arrow a = arrowAt(map, scale, {c.y1, c.x1}, vy, vx);
    anyCut = anyCut || a.cut;
    svg += arrowLine(a, "check-vector", kCheck, "arrow-check");
  }

  // The points.
  std::size_t plainPoints = 0;
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    const CommonPoint& p = places.points[i];
    const double x = map.px(p.y1);
    const double y = map.py(p.x1);
    if (flagged[i]) {
      svg += formatted("<rect class=\"flagged\" x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" fill=\"%s\"/>\n",
                       x - 4.0, y - 4.0, kFlagged);
    } else {
      // The key is built from this count: more than zero brings the entry for plain points, fewer
      // than all points the one for flagged ones.
      ++plainPoints;
      svg += formatted("<circle class=\"point\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.0f\" fill=\"%s\"/>\n", x, y,
                       kPointRadius, kInk);
    }
  }
  for (const CommonPoint& c : places.checks) {
    const double x = map.px(c.y1);
    const double y = map.py(c.x1);
    svg += formatted("<path class=\"check\" d=\"M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f z\" fill=\"%s\"/>\n", x,
                     y - 5.0, x + 5.0, y, x, y + 5.0, x - 5.0, y, kCheck);
  }

  // Names: the flagged points' always, with their residual, and before
  // the others; another name only where it covers no name and no point.
  std::vector<Box> taken;
  // Common and check points all claim their boxes before the first name is placed, so no optional
  // name can cover a point that comes later in the list.
  for (const PlanePoint& p : all) {
    taken.push_back({map.px(p.y) - kPointRadius, map.py(p.x) - kPointRadius, map.px(p.y) + kPointRadius,
                     map.py(p.x) + kPointRadius});
  }
  std::string labels;
  const auto label = [&](const CommonPoint& p, const std::string& suffix, const char* cls, const char* colour,
                         bool always) {
    const std::string name = pointName(p);
    if (name.empty() && suffix.empty()) return;
    // The shift of 7 px clears the point's own box, which reaches 3 px; without it the optional
    // names would be refused by their own points.
    const double x = map.px(p.y1) + kPointRadius + kLabelGap;
    const double y = map.py(p.x1) - kLabelGap;
    const double letters = static_cast<double>(shownLength(name) + suffix.size());
    // An estimate, as no font is measured: 6.6 px per letter, so six letters take 39.6 px. y is
    // the baseline, with 11 px above it and 2 px below for descenders.
    const Box box{x, y - kFontSize, x + kCharWidth * kFontSize * letters, y + 2.0};
    if (!always) {
      for (const Box& b : taken) {
        if (box.overlaps(b)) return;
      }
    }
    // Forced names are entered as well, so the later, optional ones give way to them; among the
    // optional ones the earlier point wins.
    taken.push_back(box);
    // The name is escaped only here, after its width was taken, since "&amp;" shows as one letter.
    labels += formatted("<text class=\"%s\" x=\"%.1f\" y=\"%.1f\" font-size=\"%.0f\" fill=\"%s\">%s%s</text>\n", cls, x,
                        y, kFontSize, colour, escaped(name).c_str(), suffix.c_str());
  };
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    if (!flagged[i]) continue;
    // The length is that of the main arrow, in metres on the ground, even if the other direction
    // raised the flag.
    const double length = drawn ? std::hypot(arrows.statistics.points[i].vY, arrows.statistics.points[i].vX) : 0.0;
    label(places.points[i], drawn ? formatted(" %.3f m", length) : "", "name flagged-name", kFlagged, true);
  }
  for (std::size_t i = 0; i < places.points.size(); ++i) {
    if (!flagged[i]) label(places.points[i], "", "name", kLabelInk, false);
  }
  for (const CommonPoint& c : places.checks) label(c, "", "name", kCheck, false);
  svg += labels;
  svg += northArrow(map);

  // Scale bars and the key, below the map.
  const double barTop = kTitleRoom + map.mapHeight() + kAxisRoom + 20.0;
  // A map 116 km wide asks for 23.2 km and gets a bar of 20 km.
  const double barMetres = niceBelow(std::max(map.widthMetres(), 1.0) * kBarShare);
  const double barPx = barMetres * map.scale();
  svg += formatted("<g class=\"scale-bar\"><line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\" "
                   "stroke-width=\"3\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">%s</text></g>\n",
                   kMargin, barTop, kMargin + barPx, barTop, kMargin, barTop + 16.0, lengthText(barMetres).c_str());
  // Rounded down for a plain label: a reference of 0.125 m gives a bar for 10 cm. Without any
  // residual there is no reference, and the bar is left out.
  const double arrowMetres = scale.reference > 0.0 ? niceBelow(scale.reference) : 0.0;
  if (arrowMetres > 0.0) {
    // Goes through the same two factors as the arrows on the map, exaggeration and px per metre,
    // so the two can be compared by eye.
    const double arrowPx = arrowMetres * scale.exaggeration * map.scale();
    const double at = kMargin + barPx + 60.0;
    svg += formatted("<g class=\"arrow-bar\"><line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                     "stroke-width=\"1.5\" marker-end=\"url(#arrow)\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">"
                     "javitas %s (nagyitas %.0f)</text></g>\n",
                     at, barTop, at + arrowPx, barTop, kInk, at, barTop + 16.0, lengthText(arrowMetres).c_str(),
                     scale.exaggeration);
  }

  // Only symbols that occur in this picture get an entry, hence the tests on counts and flags
  // gathered while drawing.
  std::vector<KeyEntry> key;
  if (plainPoints > 0) {
    key.push_back({formatted("<circle cx=\"6\" cy=\"0\" r=\"3\" fill=\"%s\"/>", kInk), "kozos pont"});
  }
  // The text gives the level as digits, so it must be changed together with kPointTestAlpha.
  if (plainPoints < places.points.size()) {
    key.push_back({formatted("<rect x=\"2\" y=\"-4\" width=\"8\" height=\"8\" fill=\"%s\"/>", kFlagged),
                   "a pontproba (alfa = 0.001) szerint hibas, javitasaval"});
  }
  if (!places.checks.empty()) {
    key.push_back({formatted("<path d=\"M6,-5 L11,0 L6,5 L1,0 z\" fill=\"%s\"/>", kCheck), "ellenorzo pont"});
  }
  if (otherDrawn) {
    key.push_back({formatted("<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"%s\" stroke-width=\"1.5\" "
                             "marker-end=\"url(#arrow-other)\"/>",
                             kOther),
                   "javitas " + escaped(places.label)});
  }
  if (anyCut) {
    key.push_back({formatted("<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"%s\" stroke-width=\"1.5\" "
                             "stroke-dasharray=\"5,3\"/><line x1=\"10\" y1=\"-5\" x2=\"10\" y2=\"5\" stroke=\"%s\" "
                             "stroke-width=\"2\"/>",
                             kInk, kInk),
                   "a nyil hosszabb, mint a rajz engedi: levagva"});
  }
  if (!places.hull.empty()) {
    key.push_back({"<rect x=\"0\" y=\"-5\" width=\"16\" height=\"10\" fill=\"#f4f4ec\" stroke=\"#888888\" "
                   "stroke-dasharray=\"4,2\"/>",
                   "a kozos pontok burka"});
  }
  if (borderDrawn) {
    key.push_back({formatted("<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"%s\" stroke-width=\"1.2\"/>", kBorder),
                   "hatar"});
  }
  // The rows lie 60 and 78 px into the 90 px of kLegendRoom; a key that needs a third row needs
  // more room there.
  svg += keyRow(key, barTop + 40.0);
  svg += "</svg>\n";
  return svg;
}

}  // namespace mx::koefax
