// A CSV file's columns chosen by its header's names or by --columns, and
// the lines written back with only the coordinate and height columns
// replaced.
#pragma once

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

// The layout from the first block read (the header is the first line of
// the first input) and --columns; the reason when they choose no
// coordinates or choose them ambiguously, as "FILE:LINE: reason".
std::optional<std::string> settleColumns(const LineBlock& first, FilterOptions& options, bool heightsConverted);

// A line read by the layout with its coordinates (and height) replaced in
// their columns, every other byte as it was.
void writeColumns(std::string& out, std::string_view text, const InputLine& line, const meridax::Point& p,
                  LineHeight height, meridax::Kind target, const CoordinateText& numbers);

// The header row read, with the coordinate columns named for the target.
void writeColumnsHeader(std::string& out, std::string_view text, const ColumnLayout& layout);

}  // namespace mx::filter
