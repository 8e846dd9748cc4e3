/*
 * Builds the texts printed for --help, --list and --version as whole strings that already hold
 * their line ends. The help is three fixed pieces of text with two generated parts between them:
 * the systems table from the library's descriptions and the --format entry from the format table.
 * A new row in either table therefore shows up in the help without an edit here. The fixed pieces
 * carry the line ends that join them to the generated parts, so their first and last lines matter.
 * Nothing is kept between calls.
 */
#include "filter_help.hpp"

#include <algorithm>

#include "format_table.hpp"
#include "meridax/meridax.hpp"

namespace mx::filter {

namespace {

// The text starts right after the opening bracket, so the help has no empty first line. Its last
// sentence announces the systems table and the empty line at its end sets the table apart:
// helpText() must append listText() directly after it.
constexpr std::string_view kUsage = R"(Usage: meridax --from SYS --to SYS [options] [FILE...]
       meridax                      (no arguments: the interactive dialogue)

Converts the points of the FILEs (or of standard input, also as "-") from
one Hungarian coordinate system into another and writes them to standard
output.  SYS is a short name (any case), a number 1..13, an EPSG code
(EPSG:23700 or 23700) or an alias, as the last column lists them:

)";

// The line end at the start leaves an empty line below the systems table. The piece stops inside
// the list of options, after -I, because the --format entry that follows is generated.
constexpr std::string_view kOptionsBeforeFormat = R"(
Input lines: [NAME] COORDINATES [HEIGHT] [REST...]
  fields       separated by blanks or tabs, or by semicolons; a line with
               neither is split at its commas (CSV)
  numbers      650000.125 or 650000,125 (a comma is a decimal comma unless
               it separates the fields); no exponents, no thousands marks
  angles       decimal degrees 47.506604 or d-m-s 47-30-23.7654
  NAME         a first field that is no number; numbers are counted:
               with more than the coordinates and a height the first is
               the name, with just the coordinates there is none; one more
               is read as the dialogue's point-file columns have it, or
               refused (--name-column, --no-names settle it)
  HEIGHT       a plain number; a field there that begins like a number
               but is none (1.5e2, 150m, nan) refuses the line
  empty lines and lines starting with # pass through unchanged
A line is refused, on standard error with its file and line number, when
it cannot be read, when its point lies outside Hungary in the source
system (its border with a margin of 5 km), or when its axes are plainly
swapped (EOV Y and X, latitude and longitude).

ETRS89 (13) is reached from EOV through the national correction grid
etrs2eov_notowgs.gsb and the geoid geoid_eht2014.gtx, and from the other
systems through EOV; their heights are EOMA 1980 normal heights, ETRS89's
ellipsoidal heights.  The grid files are looked for where the coefficient
files are by default (not in --coefficients DIR).  A point outside the grid
is refused; one outside the geoid is written without its height and told.

Options:
  --from SYS, --to SYS   the source and target system (both needed)
  -I                     swap --from and --to (the inverse conversion)
)";

// Starts without a line end, since the generated --format entry above it already ends its last
// line. The defaults written here (3 decimals of metres, 9 of degrees, 4 of seconds) repeat the
// constants in filter_options.hpp, and the exit statuses repeat FilterStatus in filter_run.hpp: a
// change there has to be made here by hand too.
constexpr std::string_view kOptionsAfterFormat = R"(  -d N, --decimals N     decimals of metres (default 3)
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
  --name-column          a line's first field is its name, also a number
  --no-names             a line's first field is its first coordinate
  --columns LIST         a CSV file's coordinate columns (and the height's)
                         by header name or number from 1: eov_y,eov_x,h or
                         3,4,5; by default the header's names choose them
  --encoding E           how the lines' bytes are read: auto (default:
                         UTF-8 where a line is UTF-8 with a letter beyond
                         ASCII, else the dialogue's code page), utf-8 (a
                         line that is not UTF-8 is refused) or cp437 (the
                         code page: each byte a character)
  --heights H            where the route holds no height model (EOV to WGS,
                         BES to HKR...): keep (default) passes the heights
                         on as they came; geoid takes the points through
                         ETRS89, the grid and the geoid, the heights
                         converted into the target's kind
  --strict               stop at the first refused line
  --threads N            convert on N threads (default: the cores the
                         program may use); the output and the refusals
                         are those of one thread, in the order of the lines
  --list                 the systems with their axes and units
  --utf8                 the console in UTF-8 (also MERIDAX_ENCODING=utf-8)
  -h, --help, --version

Layers (GIS data through GDAL/OGR, where meridax was built with it):
  --layers IN OUT        convert every feature of the vector data source IN
                         (GeoPackage, Shapefile, GeoJSON, KML, DXF, CSV...)
                         into the new data source OUT, with the CRS of --to;
                         --from may be left out where IN's layers carry a
                         CRS of one of the systems; --meridian, --coefficients
                         and --strict (no OUT made) as above
  --layer NAME           only the layer NAME of IN (again for more)
  -f NAME, --driver NAME the GDAL driver of OUT (default: by its extension)
  --overwrite            replace OUT when it exists
  --override-crs         --from holds where a layer's CRS names another system

Exit status: 0 every point converted, 1 a line refused or an input,
coefficient or grid file unusable, 2 a usage error.

Example:
  echo "BUDAPEST 47.4977 19.0402 152.3" | meridax --from WGS --to EOV
  meridax --from eov --to 11 --format csv points.txt > points.csv
)";

// The options' descriptions: from this column to the width of the text.
constexpr std::size_t kDescriptionColumn = 25;
// Counted with the indent, so a generated description has 76 - 25 = 51 characters on a line.
constexpr std::size_t kTextWidth = 76;

// `text` filled into lines from kDescriptionColumn to kTextWidth, a word
// at a time.
std::string described(std::string_view text) {
  const std::string indent(kDescriptionColumn, ' ');
  std::string lines;
  // Counts the characters of the line being filled, indent included. Zero means that the next word
  // has to open a line, which holds for the first word and after each break.
  std::size_t lineLength = 0;
  while (!text.empty()) {
    // The last word has no blank after it: find() gives npos, substr() then takes all that is
    // left, and the emptied text ends the loop.
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    // The 1 is the blank that would go before the word. With 70 characters on the line a word of 5
    // still fits (70 + 1 + 5 = 76), while one of 6 opens a new line. A word of more than 51
    // characters is not cut: it gets a line of its own and runs past the width.
    if (lineLength > 0 && lineLength + 1 + word.size() > kTextWidth) {
      lines += '\n';
      lineLength = 0;
    }
    if (lineLength == 0) {
      lines += indent;
      lineLength = indent.size();
    } else {
      lines += ' ';
      ++lineLength;
    }
    lines += word;
    lineLength += word.size();
  }
  // The loop puts line ends only between lines, so the last line gets its own here, and the next
  // option can follow directly.
  return lines + '\n';
}

// "--format text|csv|fixed" and what each writes; the first is the default.
std::string formatOption() {
  std::string names;
  std::string what;
  for (const FormatRow& row : formatTable()) {
    // Has to be taken before the row's name is appended, as it is the empty list that marks the
    // first row.
    const bool first = names.empty();
    names += first ? "  --format " : "|";
    names += row.name;
    what += first ? "" : "; ";
    what += std::string(row.name) + ": " + std::string(row.help) + (first ? " (default)" : "");
  }
  // The names stand on a line of their own and the description starts on the next one, so the list
  // of names may grow past the description column without upsetting the layout.
  return names + '\n' + described(what);
}

// The columns of the systems table: number, short name, axes, units, name;
// each column but the number's with the blanks that follow it.
constexpr std::size_t kNumberWidth = 3;
constexpr std::size_t kShortNameWidth = 8;  // ETRS89, the longest, and two blanks
constexpr std::size_t kAxesWidth = 20;
// With these widths and the two blanks after the number, counted from 0, the short name starts at
// 5, the axes at 13, the units at 33 and the name at 42.
constexpr std::size_t kUnitsWidth = 9;

// `text` filled with blanks to `width`, or followed by one blank when it
// fills the column.
std::string padded(std::string_view text, std::size_t width) {
  // The one blank keeps neighbouring columns apart even when a text is too long. That row's later
  // columns then move to the right, and nothing is cut off.
  return std::string(text) + std::string(text.size() < width ? width - text.size() : 1, ' ');
}

}  // namespace

std::string listText() {
  std::string text;
  for (const meridax::SystemDescription& s : meridax::systems()) {
    const std::string number = std::to_string(static_cast<int>(s.system));
    // Numbers are aligned to the right: 7 gets two blanks before it, 13 gets one. The subtraction
    // is unsigned, so a number must not have more than kNumberWidth digits.
    text += std::string(kNumberWidth - number.size(), ' ') + number + "  ";
    text += padded(s.shortName, kShortNameWidth) + padded(s.axes, kAxesWidth) + padded(s.units, kUnitsWidth);
    text += std::string(s.name);
    // The aliases share the last column with the name, and a system without aliases gets no
    // trailing semicolon.
    if (const std::string other = meridax::otherNames(s.system); !other.empty()) text += "; " + other;
    text += "\n";
  }
  return text;
}

// The table in the help is the very text of --list, so the two cannot differ.
std::string helpText() {
  return std::string(kUsage) + listText() + std::string(kOptionsBeforeFormat) + formatOption() +
         std::string(kOptionsAfterFormat);
}

std::string versionText() { return std::string(meridax::version()) + "\n"; }

}  // namespace mx::filter
