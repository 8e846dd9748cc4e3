// A CSV file's columns chosen by its header's names or by --columns, and
// the lines written back with only the coordinate and height columns
// replaced.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filter_options.hpp"
#include "height_rule.hpp"
#include "input_line.hpp"
#include "line_block.hpp"

namespace mx::filter {

class CoordinateText;

// The target's coordinate columns and its height's for the CSV header:
// "eov_easting,eov_northing,eoma_height", "X,Y,Z".
std::string coordinateHeader(meridax::System target, bool heightsConverted);

// The csv format's own header, for lines that are not read by columns:
// "name,eov_easting,eov_northing,eoma_height,rest".
std::string csvTableHeader(meridax::System target, bool heightsConverted);

// --columns naming more or fewer columns than the source system has
// coordinates (and a height).
std::optional<std::string> columnsOptionFault(const FilterOptions& options);

// Each input's columns, from its first block (the header is its first
// line) and --columns, one input after the other: the reason when they
// choose no coordinates or choose them ambiguously.  Where the output is
// one table, the first input's columns begin it and a later input whose
// columns differ is refused.
class ColumnSettling {
 public:
  ColumnSettling(const FilterOptions& options, bool heightsConverted);

  InputColumns settle(const LineBlock& first);
  // The table's header is written before any input: without an input
  // settled yet, it is the format's own.
  void beginTable();

 private:
  std::shared_ptr<ColumnLayout> settleInput(const LineBlock& first, std::optional<ColumnsFault>& fault) const;
  std::string tableOf(const ColumnLayout& layout) const;

  const FilterOptions& options_;
  bool heightsConverted_;
  std::optional<std::string> table_;  // the header of the one table, once begun
};

// A line read by the layout with its coordinates (and height) replaced in
// their columns, every other byte as it was.
void writeColumns(std::string& out, std::string_view text, const InputLine& line, const meridax::Point& p,
                  LineHeight height, meridax::Kind target, const CoordinateText& numbers);

// The header row read, with the coordinate columns named for the target.
// A byte-order mark before it stays.
void writeColumnsHeader(std::string& out, std::string_view text, const ColumnLayout& layout);

}  // namespace mx::filter
