// Runs one of the built programs in a directory of its own, with the given
// answers on standard input, and collects what it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "file_bytes.hpp"
#include "scratch_directory.hpp"

namespace mx::testing {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;  // exit status
  std::string out;  // standard output
  std::string err;  // error output
};

// A test that runs the programs, in a scratch directory of its own.
class ProgramTest : public ScratchTest {
 protected:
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
};

}  // namespace mx::testing
