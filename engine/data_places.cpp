#include "coefficient_places.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "disk_file.hpp"

namespace mx {

namespace {

namespace fs = std::filesystem;

// The folder the build puts its programs in, the source tree's folder of
// example data, and the data directory relative to an installed program's
// bin folder: all three set by the build.
#ifndef MX_BUILD_BIN_DIR
#define MX_BUILD_BIN_DIR ""
#endif
#ifndef MX_SOURCE_DATA_DIR
#define MX_SOURCE_DATA_DIR ""
#endif
#ifndef MX_SOURCE_GRID_DIR
#define MX_SOURCE_GRID_DIR ""
#endif
#ifndef MX_INSTALLED_DATA_FROM_BIN
#define MX_INSTALLED_DATA_FROM_BIN "../share/meridax"
#endif

fs::path canonicalOrSame(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

CoefficientPlaces currentDirectoryOnly() { return {{PlaceKind::currentDirectory, {}}}; }

CoefficientPlaces coefficientSearchOrder() { return dataSearchOrder(DataFile::coefficients); }

CoefficientPlaces dataSearchOrder(DataFile kind) {
  CoefficientPlaces places = currentDirectoryOnly();
  const std::string variable(coefficientDirectoryVariable);
  if (const char* dir = std::getenv(variable.c_str()); dir != nullptr && *dir != '\0') {
    places.push_back({PlaceKind::environment, dir});
  }
  if (std::string data = programDataDirectory(kind); !data.empty()) places.push_back({PlaceKind::dataDirectory, data});
  return places;
}

CoefficientPlaces givenDirectory(std::string directory) { return {{PlaceKind::given, std::move(directory)}}; }

std::string programDataDirectory() { return programDataDirectory(DataFile::coefficients); }

std::string programDataDirectory(DataFile kind) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  const fs::path bin = canonicalOrSame(self.parent_path());
  const std::string buildBin = MX_BUILD_BIN_DIR;
  if (!buildBin.empty() && bin == canonicalOrSame(buildBin)) {
    return kind == DataFile::grid ? MX_SOURCE_GRID_DIR : MX_SOURCE_DATA_DIR;
  }
  return (bin / MX_INSTALLED_DATA_FROM_BIN).lexically_normal().string();
}

std::string placedFile(const CoefficientPlace& place, std::string_view fileName) {
  if (place.directory.empty()) return std::string(fileName);
  return (fs::path(place.directory) / fileName).string();
}

std::string shownDirectory(const CoefficientPlace& place) {
  if (place.kind == PlaceKind::currentDirectory) return currentDirectory();
  return place.directory;
}

}  // namespace mx
