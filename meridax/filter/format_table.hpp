// The output formats of the filter, one row each: the name --format takes,
// the maker of the format, and its line in --help.  The first row is the
// default.  A new format is a file of its own and a row here.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "output_format.hpp"

namespace mx::filter {

struct FormatRow {
  std::string_view name;
  std::unique_ptr<OutputFormat> (*make)(const FormatSetting& setting);
  std::string_view help;  // what the format writes, after "name: " in --help
  // The output is one table under one header: an input whose columns are
  // not the table's cannot be written into it.
  bool oneTable = false;
};

std::span<const FormatRow> formatTable();

// The row of `name`, or none.
const FormatRow* findFormat(std::string_view name);

}  // namespace mx::filter
