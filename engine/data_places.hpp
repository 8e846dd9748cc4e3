// Where the data files of a route are looked for, the coefficient files of
// the polynomial links and the national correction grid and geoid alike:
// places given by the caller, searched in order.  The usual order is the
// current directory, then the directory named by $MERIDAX_COEFFICIENTS,
// then a data directory that the caller knows (a program's own, or the
// installed package's).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mx::inline engine {

// Why a directory is on the list: each has its own line in the message
// that names the places a missing file was looked for in.
enum class PlaceKind { currentDirectory, environment, dataDirectory, given };

struct DataPlace {
  PlaceKind kind;
  std::string directory;  // empty: the current directory, names taken as they are
};

using DataPlaces = std::vector<DataPlace>;

// The environment variable naming a directory of data files.
inline constexpr std::string_view dataDirectoryVariable = "MERIDAX_COEFFICIENTS";

// The current directory alone: where the coefficient files always were.
DataPlaces currentDirectoryOnly();

// The current directory, $MERIDAX_COEFFICIENTS (when set and not empty),
// then `dataDirectory` (when not empty).
DataPlaces searchOrder(std::string_view dataDirectory);

// One directory given by the user, and nothing else.
DataPlaces givenDirectory(std::string directory);

// The path of a data file in a place.
std::string placedFile(const DataPlace& place, std::string_view fileName);

// A place as the messages show it: the current directory as an absolute
// path, the others as given.
std::string shownDirectory(const DataPlace& place);

}  // namespace mx::engine
