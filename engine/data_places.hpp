// Where the data files are looked for, the coefficient files of the
// polynomial links and the national correction grid and geoid alike: the
// current directory first, then the directory named by
// $MERIDAX_COEFFICIENTS, then the program's data directory.  An installed
// program's data directory is share/meridax beside its bin folder, which
// holds both kinds; a program run from the build tree uses the source
// tree's folder of each kind instead (the example coefficient files, the
// shipped grids).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mx {

// Why a directory is on the list: each has its own line in the message
// that names the places a missing file was looked for in.
enum class PlaceKind { currentDirectory, environment, dataDirectory, given };

struct CoefficientPlace {
  PlaceKind kind;
  std::string directory;  // empty: the current directory, names taken as they are
};

using CoefficientPlaces = std::vector<CoefficientPlace>;

// The environment variable naming a directory of coefficient files.
inline constexpr std::string_view coefficientDirectoryVariable = "MERIDAX_COEFFICIENTS";

// The current directory alone: where the coefficient files always were.
CoefficientPlaces currentDirectoryOnly();

// The kinds of data file: they differ only in the build tree's folder.
enum class DataFile { coefficients, grid };

// The full search order: current directory, $MERIDAX_COEFFICIENTS (when
// set and not empty), the data directory.
CoefficientPlaces coefficientSearchOrder();
CoefficientPlaces dataSearchOrder(DataFile kind);

// One directory given by the user, and nothing else.
CoefficientPlaces givenDirectory(std::string directory);

// The data directory of the running program (see above); empty when the
// program's own path cannot be told.
std::string programDataDirectory();
std::string programDataDirectory(DataFile kind);

// The path of a data file in a place.
std::string placedFile(const CoefficientPlace& place, std::string_view fileName);

// A place as the messages show it: the current directory as an absolute
// path, the others as given.
std::string shownDirectory(const CoefficientPlace& place);

}  // namespace mx
