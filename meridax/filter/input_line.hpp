// One input line of the filter taken apart: an optional point name, the
// coordinates of the source system, an optional height and a rest that is
// passed through.
//
//   fields     separated by semicolons when the line has one; otherwise by
//              blanks and tabs; a line with neither is split at its commas
//   numbers    123  -12.5  650000,125 (a decimal comma wherever the comma
//              does not separate the fields); no exponents, no thousands
//              separators
//   angles     decimal degrees, or degrees-minutes-seconds 47-30-23.7654
//              (minutes and seconds below 60, no sign; "19- 2-27.4821" as
//              the point files' columns have it)
//   name       a first field that is no number; numbers are counted: more
//              than the coordinates and a height, the first is the name;
//              one more than the coordinates is read by the dialogue's
//              point-file columns, or refused (--name-column, --no-names)
//   height     a field after the coordinates that begins like a number
//              but is none refuses the line
//   comments   an empty line, or one whose first non-blank is '#'
//   end mark   a line of the DOS end-of-file byte 1A (blanks after it)
//   encoding   --encoding utf-8 refuses a line that is not UTF-8; the
//              columns of a name are counted in the encoding it is read in
//
// A CSV input (a header, or --columns) is read by its columns: its fields
// as RFC 4180 has them, separated by commas, or by semicolons with a
// decimal comma as spreadsheets in Hungarian settings write them; a
// record's quoted field may hold a line end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "filter_options.hpp"
#include "meridax/meridax.hpp"

namespace mx::filter {

enum class LineKind {
  passThrough,
  point,
  refused,
  header,   // a CSV file's header row: the columns' names
  endMark,  // the DOS end-of-file mark (1A) alone, as old files end: written nowhere
};

struct InputLine {
  LineKind kind = LineKind::passThrough;
  std::string_view name;  // empty when the line has none
  // The coordinates' fields, and the end of the height's field after them
  // (valuesEnd when the line has no height).
  std::size_t valuesBegin = 0;
  std::size_t valuesEnd = 0;
  std::size_t heightEnd = 0;
  // What follows the coordinates and the height, without the separator
  // before it.
  std::string_view rest;
  bool hasHeight = false;
  bool heightColumn = false;  // a height field, also an empty one of a comma-separated line
  char separator = ' ';       // the one written between replaced values
  bool decimalComma = false;  // the coordinates were written with a decimal comma
  meridax::Point point;
  std::string reason;  // why the line is refused
  TextEncoding encoding = TextEncoding::bytesTell;  // how the name's bytes are read
  // A line read by the column layout: the fields of its coordinates and
  // height, where it has them.
  bool columns = false;
  std::array<bool, 3> slotRead{};
  std::array<std::size_t, 3> slotBegin{};
  std::array<std::size_t, 3> slotEnd{};
};

// Takes `text` (without its line end) apart as a line of the source
// system, names read as the options say, by the input's columns where it
// has them, and tests the point for plausibility in the source system.
void readInputLine(std::string_view text, const FilterOptions& options, InputLine& line,
                   const ColumnLayout& layout = kPlainLines);

// The fields of a CSV line as RFC 4180 has them, empty ones too, each
// without the blanks around it.
std::vector<std::string_view> csvFields(std::string_view text, char separator = ',');

// The separator of a CSV file by its first line: ';' where it has one
// outside quotes, else ','.
char csvSeparatorOf(std::string_view line);

// A field read as one coordinate of a system of `kind`.
bool readCoordinate(std::string_view field, meridax::Kind kind, bool decimalComma, double& value);

// What an input's first line is: a CSV header row (no field a number, one
// of them a coordinate column's name), one that names no coordinate column
// (two fields or more, none a number), or a line of data.
enum class FirstLine { data, header, unnamedHeader };
FirstLine firstLineKind(std::string_view text, meridax::Kind kind);

}  // namespace mx::filter
