#include "filter_help.hpp"

#include <algorithm>

#include "meridax/meridax.hpp"

namespace mx::filter {

namespace {

constexpr std::string_view kUsage = R"(Usage: meridax --from SYS --to SYS [options] [FILE...]
       meridax                      (no arguments: the interactive dialogue)

Converts the points of the FILEs (or of standard input, also as "-") from
one Hungarian coordinate system into another and writes them to standard
output.  SYS is a short name (any case) or a number 1..13:

)";

constexpr std::string_view kOptions = R"(
Input lines: [NAME] COORDINATES [HEIGHT] [REST...]
  fields       separated by blanks or tabs, or by semicolons; a line with
               neither is split at its commas (CSV)
  numbers      650000.125 or 650000,125 (a comma is a decimal comma unless
               it separates the fields); no exponents, no thousands marks
  angles       decimal degrees 47.506604 or d-m-s 47-30-23.7654
  NAME         a first field that is no number (a number is taken as the
               name only when the coordinates after it lie in Hungary and
               those from it do not)
  empty lines and lines starting with # pass through unchanged
A line is refused, on standard error with its file and line number, when
it cannot be read, when its point lies outside Hungary in the source
system, or when its axes are plainly swapped (EOV Y and X, latitude and
longitude).

ETRS89 (13) is reached from EOV through the national correction grid
etrs2eov_notowgs.gsb and the geoid geoid_eht2014.gtx, and from the other
systems through EOV; their heights are EOMA 1980 normal heights, ETRS89's
ellipsoidal heights.  The grid files are looked for where the coefficient
files are by default (not in --coefficients DIR).  A point outside the grid
is refused; one outside the geoid is written without its height and told.

Options:
  --from SYS, --to SYS   the source and target system (both needed)
  --format text|csv|fixed
                         text: the input line with the coordinates replaced
                         (default); csv: name,Y,X,height,rest with a header;
                         fixed: the point-file layout of the dialogue
  -d N, --decimals N     decimals of metres (default 3)
  --angle-decimals N     decimals of degrees (default 9), or of seconds
                         with --dms (default 4)
  --dms                  angles written as d-m-s 47-30-23.7654
  --meridian M           Gauss-Krueger central meridian (15 or 21; 3, 9, 27
                         also known); default: a GAK source's zone from the
                         Y prefix, a GAK target in the zone of each point
  --coefficients DIR     the coefficient files EOV_SZT.POL, EOV_GAK.POL,
                         EOV_WGS.POL from DIR only; by default from the
                         current directory, then $MERIDAX_COEFFICIENTS, then
                         the data directory (share/meridax)
  --strict               stop at the first refused line
  --list                 the systems with their axes and units
  --utf8                 the console in UTF-8 (also MERIDAX_ENCODING=utf-8)
  -h, --help, --version

Exit status: 0 every point converted, 1 a line refused or an input,
coefficient or grid file unusable, 2 a usage error.

Example:
  echo "BUDAPEST 47.4977 19.0402 152.3" | meridax --from WGS --to EOV
  meridax --from eov --to 11 --format csv points.txt > points.csv
)";

}  // namespace

std::string listText() {
  std::string text;
  for (const meridax::SystemDescription& s : meridax::systems()) {
    std::string number = std::to_string(static_cast<int>(s.system));
    text += std::string(3 - number.size(), ' ') + number + "  " + std::string(s.shortName) + "  ";
    // A name longer than three letters takes its room from the axes' column.
    const std::size_t axesRoom = 20 - std::min<std::size_t>(s.shortName.size() - 3, 19);
    std::string axes(s.axes);
    text += axes + std::string(axes.size() < axesRoom ? axesRoom - axes.size() : 1, ' ');
    std::string units(s.units);
    text += units + std::string(units.size() < 9 ? 9 - units.size() : 1, ' ') + std::string(s.name) + "\n";
  }
  return text;
}

std::string helpText() { return std::string(kUsage) + listText() + std::string(kOptions); }

std::string versionText() { return std::string(meridax::version()) + "\n"; }

}  // namespace mx::filter
