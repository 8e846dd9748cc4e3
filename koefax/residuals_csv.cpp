#include "residuals_csv.hpp"

#include <cstdio>

#include "statistics_report.hpp"

namespace mx::inline koefax {

namespace {

constexpr const char* kHeader =
    "kind,direction,point,vY,vX,redundancyY,redundancyX,standardizedY,standardizedX,leftOutY,leftOutX,T,p,flagged,"
    "outside\n";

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
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string residualsCsv(const std::vector<const DirectionAnalysis*>& directions) {
  std::string out = kHeader;
  for (const DirectionAnalysis* a : directions) {
    if (!a->fit.trusted()) continue;
    const std::string head = "common," + field(a->label) + ",";
    for (std::size_t i = 0; i < a->statistics.points.size(); ++i) {
      const PointStatistics& p = a->statistics.points[i];
      std::string row = head + field(pointName(a->points[i])) + ",";
      row += number(p.vY) + "," + number(p.vX) + ",";
      row += number(p.redundancyY) + "," + number(p.redundancyX) + ",";
      row += p.standardizedKnown ? number(p.standardizedY, "%.4f") + "," + number(p.standardizedX, "%.4f") + "," : ",,";
      row += p.leftOutKnown ? number(p.leftOutY) + "," + number(p.leftOutX) + "," : ",,";
      row += p.tested ? number(p.testValue, "%.4f") + "," + number(p.probability, "%.6g") + "," : ",,";
      row += p.tested ? (p.flagged ? "1" : "0") : "";
      out += row + ",0\n";
    }
  }
  for (const DirectionAnalysis* a : directions) {
    if (!a->fit.trusted()) continue;
    const std::string head = "check," + field(a->label) + ",";
    for (std::size_t i = 0; i < a->checkSummary.points.size(); ++i) {
      const CheckResidual& c = a->checkSummary.points[i];
      out += head + field(pointName(a->checks[i])) + "," + number(c.vY) + "," + number(c.vX) + ",,,,,,,,,," +
             number(c.outside, "%.3f") + "\n";
    }
  }
  return out;
}

}  // namespace mx::koefax
