// Times a whole process without a shell around it: the program is started
// RUNS times with its standard input and output redirected to files, and the
// best and the median wall clock from the fork to the end of the wait are
// printed in seconds.  A file named with -r is removed before every run,
// outside the time (an output file a job would otherwise be asked to keep).
//
//   mx_best_of RUNS [-i INPUT] [-o OUTPUT] [-r REMOVE]... -- PROGRAM [ARG]...
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void usage() {
  std::fputs("usage: mx_best_of RUNS [-i INPUT] [-o OUTPUT] [-r REMOVE]... -- PROGRAM [ARG]...\n", stderr);
  std::exit(2);
}

// One run: true when the program ended normally with status 0.
bool runOnce(const char* input, const char* output, char** argv) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (input) {
      const int fd = open(input, O_RDONLY);
      if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(127);
      close(fd);
    }
    if (output) {
      const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
      close(fd);
    }
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) usage();
  const int runs = std::atoi(argv[1]);
  if (runs < 1) usage();
  const char* input = nullptr;
  const char* output = nullptr;
  std::vector<std::string> removed;
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) usage();
    if (std::strcmp(argv[i], "-i") == 0) input = argv[i + 1];
    else if (std::strcmp(argv[i], "-o") == 0) output = argv[i + 1];
    else if (std::strcmp(argv[i], "-r") == 0) removed.emplace_back(argv[i + 1]);
    else usage();
  }
  if (i + 1 >= argc) usage();
  char** program = argv + i + 1;

  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    for (const auto& name : removed) unlink(name.c_str());
    const auto start = std::chrono::steady_clock::now();
    const bool ok = runOnce(input, output, program);
    const auto end = std::chrono::steady_clock::now();
    if (!ok) {
      std::fprintf(stderr, "mx_best_of: %s failed\n", program[0]);
      return 1;
    }
    seconds.push_back(std::chrono::duration<double>(end - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%.6f %.6f\n", seconds.front(), seconds[seconds.size() / 2]);
  return 0;
}
