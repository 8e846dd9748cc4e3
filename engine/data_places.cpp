/*
 * Builds the ordered lists of directories that a route's data files are searched in, and turns an
 * entry of such a list into a file path or into the text a message shows.
 */
#include "data_places.hpp"

#include <cstdlib>
#include <filesystem>

#include "disk_file.hpp"

namespace mx::inline engine {

DataPlaces currentDirectoryOnly() { return {{PlaceKind::currentDirectory, {}}}; }

DataPlaces searchOrder(std::string_view dataDirectory) {
  DataPlaces places = currentDirectoryOnly();
  const std::string variable(dataDirectoryVariable);
  // A variable set to nothing is skipped: placedFile reads an empty directory as the current one,
  // which is on the list already.
  if (const char* dir = std::getenv(variable.c_str()); dir != nullptr && *dir != '\0') {
    places.push_back({PlaceKind::environment, dir});
  }
  if (!dataDirectory.empty()) places.push_back({PlaceKind::dataDirectory, std::string(dataDirectory)});
  return places;
}

DataPlaces givenDirectory(std::string directory) { return {{PlaceKind::given, std::move(directory)}}; }

std::string placedFile(const DataPlace& place, std::string_view fileName) {
  if (place.directory.empty()) return std::string(fileName);
  return (std::filesystem::path(place.directory) / fileName).string();
}

std::string shownDirectory(const DataPlace& place) {
  if (place.kind == PlaceKind::currentDirectory) return currentDirectory();
  return place.directory;
}

}  // namespace mx::engine
