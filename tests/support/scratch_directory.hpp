// A fresh directory under the system's temporary directory that a test
// works in: created and entered on construction, left and removed on
// destruction, the previous working directory restored.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace mx::testing {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& tag) : previous_(std::filesystem::current_path()) {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("mx-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace mx::testing
