// A fresh directory under the system's temporary directory that a test
// works in: created and entered on construction, left and removed on
// destruction, the previous working directory restored.  ScratchTest is the
// fixture of the tests that work with files: each test in one of its own.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

namespace mx::testing {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string tag) : previous_(std::filesystem::current_path()) {
    // A parameterised test's name holds slashes; the directory is one level.
    std::replace(tag.begin(), tag.end(), '/', '-');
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

// The directory is named after the test and outlives TearDown(), so that
// a fixture's own TearDown() can still use it.
class ScratchTest : public ::testing::Test {
 protected:
  ScratchTest() : scratch_(testName()), dir_(scratch_.path()) {}

  ScratchDirectory scratch_;
  const std::filesystem::path dir_;

 private:
  static std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "-" + info->name();
  }
};

}  // namespace mx::testing
