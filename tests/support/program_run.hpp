// Runs one of the built programs in a directory of its own, with the given
// answers on standard input, and collects what it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace mx::testing {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct ProgramRun {
  int status = -1;  // exit status
  std::string out;  // standard output
  std::string err;  // error output
};

// A fresh working directory for a test, removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("mx_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `program` (a file name in the build's bin folder) in the test's
  // directory; `path` replaces PATH when given.
  ProgramRun run(const std::string& program, const std::string& answers, const std::string& path = "") {
    writeBytes(dir_ / "answers.txt", answers);
    std::string command = "cd '" + dir_.string() + "' && ";
    if (!path.empty()) command += "PATH='" + path + "' ";
    command += std::string("'") + MX_BIN_DIR + "/" + program + "' < answers.txt > stdout.bin 2> stderr.bin";
    const int raw = std::system(command.c_str());
    ProgramRun result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readBytes(dir_ / "stdout.bin");
    result.err = readBytes(dir_ / "stderr.bin");
    return result;
  }

  fs::path dir_;
};

}  // namespace mx::testing
