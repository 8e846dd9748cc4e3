// Runs the filter mode of the built meridax: its arguments, standard input
// from bytes, in a directory of the test's choosing, MERIDAX_COEFFICIENTS
// unset unless given.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fault_run.hpp"

namespace mx::testing {

inline RunSetup filterSetup(const std::filesystem::path& directory, std::vector<std::string> arguments,
                            std::string input = "") {
  RunSetup setup{.program = "meridax", .directory = directory, .answers = std::move(input)};
  setup.arguments = std::move(arguments);
  return setup;
}

inline RunEnd runFilter(const std::filesystem::path& directory, std::vector<std::string> arguments,
                        std::string input = "") {
  return runOne(filterSetup(directory, std::move(arguments), std::move(input)));
}

}  // namespace mx::testing
