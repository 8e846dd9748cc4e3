// What a directory holds, down through its folders, as a map from each
// name to what is under it: a plain file's bytes, a link's target, or the
// kind of a folder, FIFO or socket.  Two snapshots compare equal when no
// file was touched, added or removed; links are not followed.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "file_bytes.hpp"

namespace mx::testing {

using DirectorySnapshot = std::map<std::string, std::string>;

// The names in `ignored` (relative to `dir`) are left out.
inline DirectorySnapshot snapshotOf(const std::filesystem::path& dir, const std::set<std::string>& ignored = {}) {
  namespace fs = std::filesystem;
  DirectorySnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (ignored.count(name) != 0) continue;
    const fs::file_status status = entry.symlink_status();
    switch (status.type()) {
      case fs::file_type::regular: snapshot[name] = "file: " + readBytes(entry.path()); break;
      case fs::file_type::symlink: snapshot[name] = "link to " + fs::read_symlink(entry.path()).string(); break;
      case fs::file_type::directory: snapshot[name] = "directory"; break;
      case fs::file_type::fifo: snapshot[name] = "fifo"; break;
      case fs::file_type::socket: snapshot[name] = "socket"; break;
      default: snapshot[name] = "other"; break;
    }
  }
  return snapshot;
}

}  // namespace mx::testing
