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

// What the filter says once after lines with heights when the route has no
// height model: the heights `given` (in words: "EOMA normal heights",
// "ellipsoidal heights") pass on where the target has (XYZ: takes) `taken`.
inline std::string heightsPassedOn(const std::string& from, const std::string& to, const std::string& given,
                                   const std::string& taken) {
  return "meridax: " + from + " -> " + to + ": heights are passed on as " + given + " where " + to +
         (to == "XYZ" ? " takes " : " has ") + taken + " (the route holds no height model)\n";
}

// The kind of height of a system's lines, in words: the plane systems'
// EOMA normal heights, the ellipsoidal systems' (and XYZ's, on the
// ellipsoid) ellipsoidal heights.
inline std::string heightWordsOf(const std::string& system) {
  for (const char* plane : {"SZT", "HER", "HKR", "HDR", "EOV", "KST", "GAK"}) {
    if (system == plane) return "EOMA normal heights";
  }
  return "ellipsoidal heights";
}

// The filter's word for a run with heights between two systems of the
// dialogue's menu: none where both heights are of one kind.
inline std::string heightsToldFor(const std::string& from, const std::string& to) {
  const std::string given = heightWordsOf(from);
  const std::string taken = heightWordsOf(to);
  return given == taken ? std::string{} : heightsPassedOn(from, to, given, taken);
}

}  // namespace mx::testing
