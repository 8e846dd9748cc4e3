// Runs built programs the way the fault tests need them: several at once,
// each in its own directory with its answers on standard input, screen and
// error output collected through pipes (so that a limit on file sizes
// touches only the files the program writes), with a time limit after
// which the program is killed, optionally with a limit on its memory,
// without root's privileges, or with the screen on a file or device of the
// test's choosing.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "program_run.hpp"

namespace mx::testing {

struct RunSetup {
  std::string program{};              // file name in the build's bin folder
  std::filesystem::path directory{};  // the working directory; answers.txt is written here
  std::string answers{};
  std::string path{};                 // PATH for the program; empty: the test's own
  long fileSizeLimit = -1;            // bytes a file may grow to (RLIMIT_FSIZE); -1: none
  bool unprivileged = false;          // run as nobody when the tests run as root
  long memoryLimit = -1;              // bytes of address space (RLIMIT_AS); -1: none
  std::filesystem::path standardOutput{};  // the screen instead of the pipe: a file of the directory (read back as the screen) or a device
  bool appendToStandardOutput = false;     // that file opened for appending (>>), not emptied
  std::filesystem::path programPath{};     // the program to run instead of the build's, when given
  std::vector<std::string> arguments{};    // the program's command line after its name
  // Variables set for the program; MERIDAX_COEFFICIENTS is unset unless given here.
  std::vector<std::pair<std::string, std::string>> environment{};
};

struct RunEnd {
  int status = -1;        // exit status, -1 when the program did not exit
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // killed at the time limit
  std::string out;
  std::string err;
};

// A program built with AddressSanitizer reserves terabytes of address
// space for its shadow memory and cannot start under a limit on it: such a
// build runs without the memory limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitApplies = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoryLimitApplies = false;
#else
inline constexpr bool kMemoryLimitApplies = true;
#endif
#else
inline constexpr bool kMemoryLimitApplies = true;
#endif

// The user the unprivileged runs take: nobody.
inline constexpr uid_t kNobody = 65534;
// The exit status of a run that could not be started with nobody's rights
// (no right to change users, or the program out of nobody's reach).
inline constexpr int kCannotStartUnprivileged = 126;

namespace fault_run_detail {

struct Running {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
  RunEnd end;
};

[[noreturn]] inline void startChild(const RunSetup& setup, int outPipe, int errPipe) {
  if (::chdir(setup.directory.c_str()) != 0) ::_exit(125);
  const int in = ::open("answers.txt", O_RDONLY);
  const int out = setup.standardOutput.empty()
                      ? outPipe
                      : ::open(setup.standardOutput.c_str(),
                               O_WRONLY | O_CREAT | O_NOCTTY | (setup.appendToStandardOutput ? O_APPEND : O_TRUNC),
                               0666);
  if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
      ::dup2(errPipe, STDERR_FILENO) < 0) {
    ::_exit(125);
  }
  if (setup.fileSizeLimit >= 0) {
    // A write past the limit fails with EFBIG instead of ending the program.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
  }
  if (setup.memoryLimit >= 0 && kMemoryLimitApplies) {
    const rlimit limit{static_cast<rlim_t>(setup.memoryLimit), static_cast<rlim_t>(setup.memoryLimit)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(125);
  }
  if (setup.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(kCannotStartUnprivileged);
    }
  }
  if (!setup.path.empty()) ::setenv("PATH", setup.path.c_str(), 1);
  ::unsetenv("MERIDAX_COEFFICIENTS");
  for (const auto& [name, value] : setup.environment) ::setenv(name.c_str(), value.c_str(), 1);
  const std::string program =
      setup.programPath.empty() ? std::string(MX_BIN_DIR) + "/" + setup.program : setup.programPath.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : setup.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // Without root's rights the build folder may be out of reach.
  ::_exit(setup.unprivileged ? kCannotStartUnprivileged : 127);
}

inline void drain(int& fd, std::string& into) {
  char buffer[65536];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace fault_run_detail

// Runs every setup, `parallel` at a time, each killed after `timeLimit`.
inline std::vector<RunEnd> runAll(const std::vector<RunSetup>& setups, std::size_t parallel = 8,
                                  std::chrono::milliseconds timeLimit = std::chrono::seconds(20)) {
  using namespace fault_run_detail;
  std::vector<RunEnd> ends(setups.size());
  for (std::size_t first = 0; first < setups.size(); first += parallel) {
    const std::size_t last = std::min(setups.size(), first + parallel);
    std::vector<Running> running(last - first);
    for (std::size_t i = first; i < last; ++i) {
      writeBytes(setups[i].directory / "answers.txt", setups[i].answers);
      int out[2], err[2];
      if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) std::abort();
      const pid_t pid = ::fork();
      if (pid < 0) std::abort();
      if (pid == 0) startChild(setups[i], out[1], err[1]);
      ::close(out[1]);
      ::close(err[1]);
      running[i - first] = {pid, out[0], err[0], {}};
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
      std::vector<pollfd> open;
      std::vector<std::pair<Running*, bool>> owners;
      for (Running& r : running) {
        if (r.out >= 0) open.push_back({r.out, POLLIN, 0}), owners.push_back({&r, true});
        if (r.err >= 0) open.push_back({r.err, POLLIN, 0}), owners.push_back({&r, false});
      }
      if (open.empty()) break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        for (Running& r : running) {
          if (r.out < 0 && r.err < 0) continue;
          ::kill(r.pid, SIGKILL);
          r.end.timedOut = true;
          if (r.out >= 0) ::close(r.out), r.out = -1;
          if (r.err >= 0) ::close(r.err), r.err = -1;
        }
        break;
      }
      if (::poll(open.data(), open.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) std::abort();
      for (std::size_t k = 0; k < open.size(); ++k) {
        if (open[k].revents == 0) continue;
        Running& r = *owners[k].first;
        if (owners[k].second) drain(r.out, r.end.out);
        else drain(r.err, r.end.err);
      }
    }
    for (std::size_t i = first; i < last; ++i) {
      Running& r = running[i - first];
      int raw = 0;
      // A program that closed its outputs but goes on is still held to the limit.
      while (::waitpid(r.pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
          ::kill(r.pid, SIGKILL);
          r.end.timedOut = true;
          ::waitpid(r.pid, &raw, 0);
          break;
        }
        ::usleep(1000);
      }
      if (WIFEXITED(raw)) r.end.status = WEXITSTATUS(raw);
      if (WIFSIGNALED(raw)) r.end.signal = WTERMSIG(raw);
      // A screen captured in a file of the directory is read back as the
      // run's screen; a device (/dev/full) is not.
      const std::filesystem::path& screen = setups[i].standardOutput;
      if (!screen.empty() && screen.is_relative()) r.end.out = readBytes(setups[i].directory / screen);
      ends[i] = std::move(r.end);
    }
  }
  return ends;
}

inline RunEnd runOne(const RunSetup& setup) { return runAll({setup}, 1).front(); }

// What a run came to, for a failure message.
inline std::string describeEnd(const RunEnd& end) {
  if (end.timedOut) return "killed at the time limit";
  if (end.signal != 0) return "ended by signal " + std::to_string(end.signal);
  return "exit status " + std::to_string(end.status);
}

}  // namespace mx::testing
