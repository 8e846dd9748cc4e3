// The columns of one input read as CSV: chosen by its header or by
// --columns when the input is opened, before any of its lines is
// converted, and carried with each block of that input.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace mx::filter {

inline constexpr int kNoColumn = -1;

// The fields (from 0) of the coordinates in the order of the input lines
// (plane Y X, latitude longitude, geocentric X Y Z), then the height's;
// every other field stays where it stands.
struct ColumnLayout {
  // The lines are read by these columns; a header whose coordinates stand
  // where a plain line has them leaves the lines to the plain reading.
  bool active = false;
  // The input is CSV (a header recognised, or --columns): a line end inside
  // a quoted field belongs to its record.
  bool records = false;
  char separator = ',';  // ';' as spreadsheets in Hungarian settings write CSV, with a decimal comma
  bool opensTable = false;  // the run's first CSV table: its header heads --format csv
  std::array<int, 3> slots{kNoColumn, kNoColumn, kNoColumn};
  int name = kNoColumn;
  std::string header;     // the header row as read, without a byte-order mark; empty when none
  std::string headerOut;  // the header row with the coordinate columns named for the target
};

// The columns of an input of plain lines.
inline const ColumnLayout kPlainLines{};

// Why an input's columns cannot be settled: the line it says, 0 for none.
struct ColumnsFault {
  long line = 0;
  std::string reason;
};

struct InputColumns {
  std::shared_ptr<const ColumnLayout> layout;  // none: plain lines
  std::optional<ColumnsFault> fault;
};

}  // namespace mx::filter
