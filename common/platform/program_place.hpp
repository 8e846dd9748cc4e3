// Where the running program keeps its data: an installed program in the
// data directory beside its bin folder (share/meridax), which holds the
// coefficient files and the grids alike; a program of this build tree in
// the source tree's folder of each kind instead (the example coefficient
// files, the shipped grids).  Read from /proc/self/exe.
#pragma once

#include <optional>
#include <string>

namespace mx::inline platform {

enum class DataFile { coefficients, grid };

// The data directory of the running program; empty when its own path
// cannot be told.
std::string programDataDirectory(DataFile kind);

// The source tree's folder of a kind, when the running program is one of
// this build tree's.
std::optional<std::string> buildTreeDataDirectory(DataFile kind);

// The data directory of the package as configured at build time (where
// `cmake --install` puts the coefficient files and the grids).
std::string configuredDataDirectory();

}  // namespace mx::platform
