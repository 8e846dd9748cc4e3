#include "program_place.hpp"

#include <filesystem>
#include <system_error>

namespace mx::inline platform {

namespace {

namespace fs = std::filesystem;

// The folder the build puts its programs in, the source tree's folders of
// example data and grids, the data directory relative to an installed
// program's bin folder, and the configured installed data directory: all
// set by the build.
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
#ifndef MX_INSTALLED_DATA_DIR
#define MX_INSTALLED_DATA_DIR ""
#endif

fs::path canonicalOrSame(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? p : c;
}

// The folder of the running program, or empty.
fs::path programFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return canonicalOrSame(self.parent_path());
}

}  // namespace

std::optional<std::string> buildTreeDataDirectory(DataFile kind) {
  const std::string buildBin = MX_BUILD_BIN_DIR;
  const fs::path bin = programFolder();
  if (buildBin.empty() || bin.empty() || bin != canonicalOrSame(buildBin)) return std::nullopt;
  return kind == DataFile::grid ? MX_SOURCE_GRID_DIR : MX_SOURCE_DATA_DIR;
}

std::string programDataDirectory(DataFile kind) {
  if (std::optional<std::string> tree = buildTreeDataDirectory(kind)) return *tree;
  const fs::path bin = programFolder();
  if (bin.empty()) return {};
  return (bin / MX_INSTALLED_DATA_FROM_BIN).lexically_normal().string();
}

std::string configuredDataDirectory() { return MX_INSTALLED_DATA_DIR; }

}  // namespace mx::platform
