/*
 * Writes the analysis as plain Hungarian text: a block for each direction, then, when comparisons
 * are given, a table of degrees for each. The figures come from DirectionAnalysis and
 * DegreeComparison; the known and tested flags decide whether a number, a dash or a sentence is
 * written. Point lines pair statistics with names by index, so both vectors must have the same
 * order. pointName trims the names for this report and for the CSV table.
 */
#include "statistics_report.hpp"


#include "formatted_text.hpp"
#include "point_test.hpp"

namespace mx::inline koefax {

namespace {

// A point line: the name in the ten columns of the files.
std::string paddedName(const CommonPoint& p) { return formatted("  %-10.10s", pointName(p).c_str()); }

// The reason written after a rejected fit; trusted gives an empty text, and both callers ask only
// about fits that are not trusted.
std::string verdictText(FitVerdict verdict) {
  switch (verdict) {
    case FitVerdict::trusted: return "";
    case FitVerdict::zeroPivot: return "szingularis normalegyenletek";
    case FitVerdict::tooFewDistinctPoints: return "keves kulonbozo helyen allo pont";
    case FitVerdict::notFinite: return "nem veges ertekek";
  }
  return "";
}

void writeDirection(std::string& out, const DirectionAnalysis& a, int record) {
  const DirectionStatistics& s = a.statistics;
  out += formatted("\nIrany %s (%d. rekord), fokszam %d\n", a.label.c_str(), record, a.degree);
  // A rejected fit ends the block here, its check points included.
  if (!a.fit.trusted()) {
    out += "  az illesztes nem megbizhato: " + verdictText(a.fit.verdict) + "\n";
    return;
  }
  out += formatted("  megfigyelesek 2n = %d, ismeretlenek 2N+2 = %d, szabadsagfok f = %d\n", s.observations, s.unknowns,
                s.degreesOfFreedom);
  if (s.meanErrorKnown) out += formatted("  kozephiba M = +-%.4f m (f = %d)\n", s.meanError, s.degreesOfFreedom);
  else out += "  kozephiba nem szamithato (f = 0): a polinom pontosan atmegy a pontokon\n";
  if (s.testAvailable) {
    // The second parameter of F is f - 2, so f = 6 prints F(2, 4).
    out += formatted("  pontproba: T ~ F(2, %d), alfa = %.3f: jelolt, ha T > %.2f\n", s.degreesOfFreedom - 2,
                  kPointTestAlpha, s.testBound);
  } else {
    out += "  pontproba nem vegezheto: legalabb 4 szabadsagfok kell (n >= N + 3)\n";
  }
  if (s.leftOutRmsKnown) out += formatted("  kihagyasos RMS = %.4f m\n", s.leftOutRms);
  else out += "  kihagyasos RMS nem szamithato: van pont, amelyet a tobbi nem ellenoriz\n";
  if (!a.points.empty()) {
    out += formatted("  legnagyobb javitas %.4f m (%s)", s.worstResidual, pointName(a.points[s.worstPoint]).c_str());
    if (s.worstLeftOut > 0.0) {
      out += formatted(", legnagyobb kihagyasos javitas %.4f m (%s)", s.worstLeftOut,
                    pointName(a.points[s.worstLeftOutPoint]).c_str());
    }
    out += "\n";
  }
  out += formatted("  jelolt pontok: %d\n\n", s.flaggedPoints);
  out += "  PONT              vY        vX      r       wY      wX        kY        kX         T  jel\n";
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const PointStatistics& p = s.points[i];
    std::string line = paddedName(a.points[i]) + formatted("%10.4f%10.4f", p.vY, p.vX);
    // One column for two values: their mean, so 0.96 and 0.98 print as 0.970.
    line += formatted("%7.3f", 0.5 * (p.redundancyY + p.redundancyX));
    // A dash takes the full width of the number it replaces, 9 and 8 here, so the columns stay in
    // line under the header.
    line += p.standardizedKnown ? formatted("%9.2f%8.2f", p.standardizedY, p.standardizedX) : formatted("%9s%8s", "-", "-");
    line += p.leftOutKnown ? formatted("%10.4f%10.4f", p.leftOutY, p.leftOutX) : formatted("%10s%10s", "-", "-");
    line += p.tested ? formatted("%10.2f", p.testValue) : formatted("%10s", "-");
    line += p.flagged ? "  *" : (p.tested ? "" : "  -");
    out += line + "\n";
  }
  const CheckSummary& c = a.checkSummary;
  // Past this line worstPoint is used as an index into a.checks, so known must imply at least one
  // check point.
  if (!c.known) return;
  out += formatted("\n  Ellenorzo pontok (%zu, az illesztesben nem vettek reszt): RMS = %.4f m, legnagyobb %.4f m (%s)\n",
                c.points.size(), c.rms, c.worst, pointName(a.checks[c.worstPoint]).c_str());
  out += "  PONT              vY        vX   teruleten kivul (m)\n";
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    const CheckResidual& r = c.points[i];
    out += paddedName(a.checks[i]) + formatted("%10.4f%10.4f%22.1f\n", r.vY, r.vX, r.outside);
  }
}

void writeComparison(std::string& out, const DirectionAnalysis& a, const DegreeComparison& c) {
  out += formatted("\nFokszamok osszehasonlitasa, %s (* a legjobb: legkisebb %s)\n", a.label.c_str(),
                c.byCheckPoints ? "ellenorzo RMS" : "kihagyasos RMS");
  out += "  fok  ismeretlen     f           M  legnagyobb  kihagyasos RMS  ellenorzo RMS\n";
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const DegreeRow& row = c.rows[i];
    // The degrees of freedom are worked out from the counts, so that a rejected row shows them
    // too: 10 points at degree 3 give 2 * 10 - 2 * 4 = 12.
    std::string line = formatted("  %3d%12d%6d", row.degree, 2 * (row.degree + 1),
                              2 * static_cast<int>(a.points.size()) - 2 * (row.degree + 1));
    if (row.verdict != FitVerdict::trusted) {
      out += line + "  elutasitva: " + verdictText(row.verdict) + "\n";
      continue;
    }
    const DirectionStatistics& s = row.statistics;
    line += s.meanErrorKnown ? formatted("%12.4f", s.meanError) : formatted("%12s", "-");
    line += formatted("%12.4f", s.worstResidual);
    line += s.leftOutRmsKnown ? formatted("%16.4f", s.leftOutRms) : formatted("%16s", "-");
    line += row.checks.known ? formatted("%15.4f", row.checks.rms) : formatted("%15s", "-");
    // best is an index into c.rows; when it is empty no row gets a star.
    if (c.best && *c.best == i) line += "  *";
    out += line + "\n";
  }
}

}  // namespace

std::string pointName(const CommonPoint& point) {
  // Blanks and zero bytes are taken off the end, but only blanks off the front. A name of blanks
  // alone comes out empty.
  std::string name(point.name.begin(), point.name.end());
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  return name;
}

std::string statisticsReport(const ReportInput& input) {
  std::string out = "koefax: a kiegyenlites vizsgalata\n";
  out += formatted("par=%d, kozos pontok: %s", static_cast<int>(input.pair), input.commonPoints.c_str());
  if (!input.checkPoints.empty()) out += ", ellenorzo pontok: " + input.checkPoints;
  out += "\n";
  for (std::size_t d = 0; d < input.directions.size(); ++d) {
    // The record number is the place in the list, so the directions must come in the order of the
    // records.
    writeDirection(out, *input.directions[d], static_cast<int>(d) + 1);
  }
  // Comparison d belongs to direction d, so there may be fewer comparisons than directions but not
  // more.
  for (std::size_t d = 0; d < input.comparisons.size(); ++d) {
    writeComparison(out, *input.directions[d], *input.comparisons[d]);
  }
  return out;
}

}  // namespace mx::koefax
