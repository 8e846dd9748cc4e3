/*
 * Reads the check points before a fit and, once the coefficient file exists, produces what is
 * derived from the fit. readCheckPoints and analysisOutputRefused belong before the fit, so that a
 * bad file or a clashing output name stops the run early. writeAnalysis comes last: it refits both
 * directions, writes the area file in every case and then the report, the residual table and the
 * picture as the options ask. Each failure is told in one line through the caller's Tell and ends
 * the function at once.
 */
#include "analysis_run.hpp"

#include <cstdio>
#include <memory>

#include "adjustment_analysis.hpp"
#include "adjustment_report.hpp"
#include "code_page.hpp"
#include "common_points.hpp"
#include "disk_file.hpp"
#include "fit_area_file.hpp"
#include "residual_plot.hpp"
#include "residuals_csv.hpp"
#include "run_fault.hpp"
#include "statistics_report.hpp"
#include "text_stream.hpp"

namespace mx::inline koefax {

namespace {

constexpr auto kClose = codeText(" ***");
constexpr auto kCheckNotOpened = codeText("*** Az ellenőrző pontok fájlja nem nyitható meg: ");
// Both parts serve for the header line and for the point lines; the line number goes between them
// and the file name after.
constexpr auto kCheckBadLineBefore = codeText("*** Hibás adatformátum az ellenőrző pontok fájljának ");
constexpr auto kCheckBadLineAfter = codeText(". sorában: ");
// The limit is spelled out in the text while the check uses kMaxCommonPoints, so a new limit has
// to be entered here as well.
constexpr auto kCheckCount = codeText("*** Az ellenőrző pontok száma 1 és 500 között legyen: ");
constexpr auto kOutputTaken =
    codeText("*** A kimenet nem kerülhet a közös pontok, az ellenőrző pontok, a dokumentáció, az együtthatófájl "
             "vagy egy másik kimenet helyére: ");
constexpr auto kOutputNotWritten = codeText("*** A fájl nem írható: ");
constexpr std::string_view kNullDevice = "NUL";

template <std::size_t N>
std::string text(const CodeText<N>& part) {
  return std::string(part.view());
}

// Written whole, as the coefficient file is ("-": the standard output).
bool writeFile(const std::string& name, const std::string& bytes) {
  std::unique_ptr<DiskFile> file =
      name == kStandardOutputName ? DiskFile::standardOutput() : DiskFile::open(name, OpenMode::createOrReplace);
  if (!file) return false;
  // A failed write goes to abandon() and not to close(), and an error that shows up only at close
  // still counts: true means that opening, writing and closing all succeeded.
  if (!file->write(bytes)) {
    file->abandon();
    return false;
  }
  return file->close();
}

std::string plainName(const std::string& path) {
  // "out/a.txt" gives "a.txt", and a name without a slash comes back unchanged. The area file lies
  // beside the coefficient file, so it needs no directory.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::vector<CommonPoint>> readCheckPoints(const std::string& name, FitPair pair, const Tell& tell) {
  std::unique_ptr<TextStream> input = openStream(name, OpenMode::readExisting);
  if (!input) {
    tell(text(kCheckNotOpened) + name + text(kClose));
    return std::nullopt;
  }
  // The listing of the points as read has no file to go to.
  std::unique_ptr<TextStream> nowhere = openStream(kNullDevice, OpenMode::createOrReplace);
  // The point reader requires a report to echo into. The report keeps a reference to the stream,
  // which therefore has to be declared before it.
  AdjustmentReport echo(*nowhere, pair);
  CommonPointHeader header;
  FileReadResult got = readHeader(*input, header);
  if (!got.status.read()) {
    tell(text(kCheckBadLineBefore) + std::to_string(got.line) + text(kCheckBadLineAfter) + name + text(kClose));
    return std::nullopt;
  }
  // Checked before any point is read, since header.count tells readCommonPoints how many to
  // expect.
  if (header.count < 1 || header.count > kMaxCommonPoints) {
    tell(text(kCheckCount) + name + text(kClose));
    return std::nullopt;
  }
  std::vector<CommonPoint> points;
  got = readCommonPoints(*input, pair, header.count, echo, points);
  if (!got.status.read()) {
    tell(text(kCheckBadLineBefore) + std::to_string(got.line) + text(kCheckBadLineAfter) + name + text(kClose));
    return std::nullopt;
  }
  input->close();
  nowhere->close();
  return points;
}

bool analysisOutputRefused(const FitOptions& options, const std::vector<std::string>& taken, const Tell& tell) {
  // Starts as a copy of the caller's names and grows with each accepted output, so the outputs are
  // compared with one another too: with the report and the residuals both set to a.txt, the report
  // passes and the residuals are refused.
  std::vector<std::string> seen = taken;
  for (const std::string* output : {&options.report, &options.residuals, &options.plot}) {
    // An output not asked for and the standard output have no disk file that could be overwritten.
    if (output->empty() || *output == kStandardOutputName) continue;
    const std::string disk = diskFileName(*output);
    for (const std::string& other : seen) {
      // Equal names are enough for a refusal; sameFile is asked as well because two different
      // names can lead to one file.
      if (disk == other || sameFile(disk, other)) {
        tell(text(kOutputTaken) + *output + text(kClose));
        return true;
      }
    }
    seen.push_back(disk);
  }
  return false;
}

int writeAnalysis(const FitOptions& options, const FinishedFit& fit, const Tell& tell) {
  const std::string second = secondSystemName(fit.pair);
  const DirectionAnalysis fromEov = analyseDirection("EOV -> " + second, fit.prepared, fit.checks, fit.degree);
  // The reverse direction is a fit of its own on exchanged points, not an inversion of the first
  // polynomial. The check points must be exchanged along with the common points, or their
  // residuals would mix the two planes.
  const DirectionAnalysis toEov =
      analyseDirection(second + " -> EOV", exchanged(fit.prepared), exchanged(fit.checks), fit.degree);

  FitArea area;
  area.pair = static_cast<int>(fit.pair);
  area.coefficientFile = plainName(fit.coefficientFile);
  area.degree = fit.degree;
  area.points = static_cast<int>(fit.prepared.size());
  // Taken by the path of the coefficient file, which must therefore be complete by now. Without a
  // binding no area file is written, and the message names the area file as the output that is
  // lacking.
  const std::optional<CoefficientBinding> binding = coefficientBinding(fit.coefficientFile);
  const std::string areaFile = fitAreaPath(fit.coefficientFile);
  if (!binding) {
    tell(text(kOutputNotWritten) + areaFile + text(kClose));
    return exitFault;
  }
  area.binding = *binding;
  // Each hull is in the source plane of its direction, so the EOV hull comes from the first
  // analysis and the hull in the second plane from the reverse one.
  area.hulls.push_back({std::string(kFitAreaEov), fromEov.hull});
  area.hulls.push_back({secondPlaneName(fit.pair), toEov.hull});
  if (!writeFile(areaFile, fitAreaText(area))) {
    tell(text(kOutputNotWritten) + areaFile + text(kClose));
    return exitFault;
  }

  const std::vector<const DirectionAnalysis*> directions{&fromEov, &toEov};
  if (options.reportWanted()) {
    ReportInput input{fit.pair, options.commonPoints, options.checkPoints, directions, {}};
    // Declared outside the inner block because input.comparisons holds their addresses until
    // statisticsReport has run. Without a comparison asked for, that list stays empty.
    DegreeComparison degreesFrom;
    DegreeComparison degreesTo;
    if (options.compareDegrees) {
      degreesFrom = compareDegrees(fromEov.points, fromEov.checks, fit.degree);
      degreesTo = compareDegrees(toEov.points, toEov.checks, fit.degree);
      input.comparisons = {&degreesFrom, &degreesTo};
    }
    const std::string report = statisticsReport(input);
    // A report that is wanted but has no file name goes to the standard output.
    const std::string& reportFile = options.report.empty() ? std::string(kStandardOutputName) : options.report;
    // The summary line was printed through stdio, the report goes through DiskFile; flushing first
    // keeps the summary ahead of the report.
    std::fflush(stdout);
    if (!writeFile(reportFile, report)) {
      tell(text(kOutputNotWritten) + reportFile + text(kClose));
      return exitFault;
    }
  }
  const ResidualsTable table{fit.pair, directions, &fit.pointsAsRead, &fit.checksAsRead};
  // The outputs are written one after another, so a failure here leaves the area file and the
  // report in place and the picture unmade.
  if (!options.residuals.empty() && !writeFile(options.residuals, residualsCsv(table))) {
    tell(text(kOutputNotWritten) + options.residuals + text(kClose));
    return exitFault;
  }
  const PlotInput plot{fit.pair, &fromEov, &toEov, options.plotBoth, fit.border};
  if (!options.plot.empty() && !writeFile(options.plot, residualPlot(plot))) {
    tell(text(kOutputNotWritten) + options.plot + text(kClose));
    return exitFault;
  }
  return exitNormal;
}

}  // namespace mx::koefax
