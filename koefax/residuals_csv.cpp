/*
 * Builds the table as one string: the header from three pieces, then the common points of each
 * direction, then the check points of each. The pair picks the column names and decimals of the
 * second system, and a direction whose fit is not trusted adds no rows. Rows join residuals and
 * places by index, so the points and checks of the table must stand in the order in which the
 * directions hold them.
 */
#include "residuals_csv.hpp"

#include <cstdio>

#include "statistics_report.hpp"

namespace mx::inline koefax {

namespace {

// The columns of the second system, and the decimals its values keep.
struct SecondColumns {
  const char* names;
  const char* pattern;
};
constexpr SecondColumns kSecondColumns[] = {
    {"SZT_Y,SZT_X", "%.3f"},
    {"GK_Y,GK_X", "%.3f"},
    {"WGS84_latitude,WGS84_longitude", "%.9f"},
};
constexpr const char* kEovPattern = "%.3f";

constexpr const char* kHeadColumns = "kind,direction,point,EOV_Y,EOV_X,";
constexpr const char* kValueColumns =
    ",vY,vX,redundancyY,redundancyX,standardizedY,standardizedX,leftOutY,leftOutX,T,p,flagged,outside\n";

// The pair's value less kFirstFitPair is the index, so kSecondColumns must keep the order of the
// FitPair values.
const SecondColumns& secondColumns(FitPair pair) {
  return kSecondColumns[static_cast<std::int32_t>(pair) - kFirstFitPair];
}

std::string number(double value, const char* pattern = "%.6f") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A field quoted when it holds a comma, a quote or a line end.
std::string field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside is doubled: K"1 becomes "K""1" with the quotes around it.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The point's name and its places in both systems, each followed by a comma.
std::string placeFields(const CommonPoint& p, const char* secondPattern) {
  std::string out = field(pointName(p)) + ",";
  out += number(p.y1, kEovPattern) + "," + number(p.x1, kEovPattern) + ",";
  out += number(p.y2, secondPattern) + "," + number(p.x2, secondPattern) + ",";
  return out;
}

}  // namespace

std::string residualsCsv(const ResidualsTable& table) {
  const SecondColumns& second = secondColumns(table.pair);
  std::string out = std::string(kHeadColumns) + second.names + kValueColumns;
  for (const DirectionAnalysis* a : table.directions) {
    if (!a->fit.trusted()) continue;
    const std::string head = "common," + field(a->label) + ",";
    for (std::size_t i = 0; i < a->statistics.points.size(); ++i) {
      const PointStatistics& p = a->statistics.points[i];
      std::string row = head + placeFields((*table.points)[i], second.pattern);
      row += number(p.vY) + "," + number(p.vX) + ",";
      row += number(p.redundancyY) + "," + number(p.redundancyX) + ",";
      // Two commas stand for two empty fields, which keeps the later columns in place.
      row += p.standardizedKnown ? number(p.standardizedY, "%.4f") + "," + number(p.standardizedX, "%.4f") + "," : ",,";
      row += p.leftOutKnown ? number(p.leftOutY) + "," + number(p.leftOutX) + "," : ",,";
      row += p.tested ? number(p.testValue, "%.4f") + "," + number(p.probability, "%.6g") + "," : ",,";
      row += p.tested ? (p.flagged ? "1" : "0") : "";
      out += row + ",0\n";
    }
  }
  for (const DirectionAnalysis* a : table.directions) {
    if (!a->fit.trusted()) continue;
    const std::string head = "check," + field(a->label) + ",";
    for (std::size_t i = 0; i < a->checkSummary.points.size(); ++i) {
      const CheckResidual& c = a->checkSummary.points[i];
      // The commas after vX pass over the nine fields from redundancyY to flagged, which a point
      // outside the fit does not have.
      out += head + placeFields((*table.checks)[i], second.pattern) + number(c.vY) + "," + number(c.vX) +
             ",,,,,,,,,," + number(c.outside, "%.3f") + "\n";
    }
  }
  return out;
}

}  // namespace mx::koefax
