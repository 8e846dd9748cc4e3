// The filter mode of meridax: points from files or standard input,
// converted, to standard output; refused lines on the error output.
//
// Exit statuses: 0 every point line converted, 1 a line refused (or an
// input that could not be read, a coefficient file that could not be
// used), 2 a usage error.
#pragma once

#include <span>
#include <string_view>

#include "filter_options.hpp"

namespace mx::filter {

enum FilterStatus : int { filterConverted = 0, filterRefused = 1, filterUsage = 2 };

// The whole command line after the program's name.
int runCommandLine(std::span<const std::string_view> args);

int runFilter(const FilterOptions& options);

}  // namespace mx::filter
