// Runs a built program with arguments, in a directory of the test's
// choosing, standard input from a file of given bytes, standard output and
// error output collected in files of the directory.  Each argument reaches
// the program as it is written here: no shell stands between.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.hpp"
#include "program_run.hpp"

namespace mx::testing {

inline ProgramRun runWithArguments(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::filesystem::path& directory, const std::string& input = "") {
  const std::filesystem::path in = directory / "stdin.bin";
  const std::filesystem::path out = directory / "stdout.bin";
  const std::filesystem::path err = directory / "stderr.bin";
  writeBytes(in, input);
  const std::string path = std::string(MX_BIN_DIR) + "/" + program;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    const int inFd = ::open(in.c_str(), O_RDONLY);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (::chdir(directory.c_str()) != 0 || inFd < 0 || outFd < 0 || errFd < 0 || ::dup2(inFd, STDIN_FILENO) < 0 ||
        ::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0) {
      ::_exit(125);
    }
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ProgramRun result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readBytes(out);
  result.err = readBytes(err);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

}  // namespace mx::testing
