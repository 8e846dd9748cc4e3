// The options of koefax started with arguments, and the texts that go with
// them (usage, --help, --version), in plain letters so that any terminal
// shows them:
//
//   koefax --pair 1|2|3 COMMON-POINTS [--doc FILE] [--coefficients DIR] [--no-clobber] [--exclude NAME[,NAME...]]
//          [--report FILE] [--check FILE] [--compare-degrees] [--residuals FILE.csv]
//          [--plot FILE.svg] [--plot-both] [--border FILE]
//   koefax --help | --version
//
// An option's value follows it as the next argument or after "=" (--pair=2);
// "--" ends the options.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fit_pair.hpp"

namespace mx::inline koefax {

// The status of a command line that cannot be run as written (an unknown
// option, a missing value or name).  The dialogue's 2 (exitInputEnded)
// means that the console input ended.
inline constexpr int exitUsage = 2;

struct FitOptions {
  FitPair pair = FitPair::eovSzt;
  std::string commonPoints;    // as given
  std::string documentation;   // as given; empty: defaultDocumentationName
  std::string coefficientDir;  // empty: the current directory
  bool noClobber = false;      // an existing coefficient file is kept (status 3)
  std::string exclude;         // common points left out by name, comma separated
  // The analysis beyond the documentation (adjustment_analysis.hpp).
  std::string report;          // the adjustment report; "-" the standard output
  std::string checkPoints;     // common points that take no part in the fit
  bool compareDegrees = false;  // every degree from 0 to the header's
  std::string residuals;       // the residuals as CSV
  std::string plot;            // the picture, SVG
  bool plotBoth = false;       // the picture shows the residuals of both directions
  std::string border;          // a border drawn on the picture: longitude latitude lines (HD72)
  // The report is written: named, or asked for by --check or --compare-degrees.
  bool reportWanted() const { return !report.empty() || !checkPoints.empty() || compareDegrees; }
};

// The standard output as the name of the report.
inline constexpr std::string_view kStandardOutputName = "-";

enum class CommandAction { fit, help, version, usageError };

struct ParsedCommandLine {
  CommandAction action = CommandAction::usageError;
  FitOptions fit;
  std::string error;  // for usageError: what is wrong, one line
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The documentation file beside the common-point file: its name with the
// extension .doc in place of its own (pontok.txt -> pontok.doc).
std::string defaultDocumentationName(std::string_view commonPoints);

// The texts, each line ended by LF.
std::string usageText();
std::string helpText();
std::string versionText();

}  // namespace mx::koefax
