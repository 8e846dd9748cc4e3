// A whole meridax run with the fuzz bytes as the operator's answers.
//
// A run ends the process (at the end of the console input, on a fault), so
// every input runs in a child process, with the answers on its standard
// input, the screen to /dev/null, in a fresh working directory that holds
// the three coefficient files and an input file of each kind (P.DAT plane
// EOV, E.DAT WGS-84, G.DAT geocentric).  Exit statuses 0 to 3 are the
// program's own ends; a signal, a sanitizer report, any other status, or a
// run that does not end within its time is a failure, reported with the
// child's error output.
//
// The children are forked by a small server process, itself forked before
// the fuzzer has grown (a fork of the fuzzer's own process costs several
// milliseconds).  Each child copies its coverage counters into shared
// memory before it exits, so that the fuzzer sees what the run reached.
// Run as root, the child is shut into its working directory (chroot);
// otherwise every / of the answers becomes _, so that whatever file names
// the fuzzer types stay in that directory.  Either way no printer spooler
// is found.  A report from inside the chroot has no symbols: feed the
// failing input to the sanitizer build's meridax in a directory with the
// same files to see them.
#include <fcntl.h>
#include <poll.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "coverage_counters.hpp"
#include "dialogue.hpp"
#include "run_fault.hpp"
#include "fuzz_support.hpp"

namespace {

using namespace mx;

constexpr int kSanitizerStatus = 86;  // the child's status after a sanitizer report
constexpr int kSetupStatus = 87;      // the child could not be set up
constexpr int kTimeLimitMs = 5000;
constexpr std::size_t kMaxAnswers = 1 << 20;

// Memory shared by the fuzzer, the server and its children: the answers
// of the next run, and the counters of the last one.
class SharedMemory {
 public:
  SharedMemory() : counters_(fuzz::coverageCounters()) {
    void* shared = ::mmap(nullptr, sizeof(Layout) + counters_.size(), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) fuzz::fail("no shared memory");
    layout_ = static_cast<Layout*>(shared);
  }

  void setAnswers(std::string_view answers) {
    layout_->answerSize = std::min(answers.size(), kMaxAnswers);
    std::memcpy(layout_->answers, answers.data(), layout_->answerSize);
    layout_->countersHandedOver = 0;
  }
  std::string_view answers() const { return {layout_->answers, layout_->answerSize}; }

  // In the server, before a child starts: its counters count its run alone.
  void clearCounters() const { std::fill(counters_.begin(), counters_.end(), std::uint8_t{0}); }
  // In the child, as it ends.
  void handOverCounters() const {
    std::memcpy(layout_->counters, counters_.data(), counters_.size());
    layout_->countersHandedOver = 1;
  }
  // In the fuzzer, after the run.
  void takeCounters() const {
    if (layout_->countersHandedOver) std::memcpy(counters_.data(), layout_->counters, counters_.size());
  }

 private:
  struct Layout {
    std::size_t answerSize;
    char answers[kMaxAnswers];
    int countersHandedOver;
    std::uint8_t counters[];
  };
  std::span<std::uint8_t> counters_;
  Layout* layout_;
};

std::string planeFile() {
  std::string text;
  char line[128];
  const double points[][3] = {{650000.0, 200000.0, 100.0}, {580123.456, 150987.654, 250.5}, {901234.5, 310000.0, 0.0}};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(line, sizeof line, " P%-9d  %12.3f  %12.3f  %9.3f\r\n", i + 1, points[i][0], points[i][1], points[i][2]);
    text += line;
  }
  return text;
}

std::string ellipsoidalFile() {
  return " E1           47-30-23.7654   19-03-12.1234    120.000\r\n"
         " E2           46-15-00.0000   20-10-30.5000     80.250\r\n"
         " E3           48-05-59.9999   17-59-00.0001    300.000\r\n";
}

std::string geocentricFile() {
  return " G1          4081907.654  1410103.210  4690120.456\r\n"
         " G2          4120000.000  1380000.000  4660000.000\r\n";
}

// What the server tells the fuzzer about a run.
struct RunEnd {
  int status = 0;
  int ended = 0;  // 0: killed at the time limit
};

struct Setting {
  // Emptied and filled for every run: in memory where there is room.
  fuzz::WorkDirectory work{"session-fuzz", "/dev/shm"};
  std::string directory = work.path();
  std::string runDirectory = directory + "/run";
  int answers = ::memfd_create("answers", 0);
  int errors = ::memfd_create("errors", 0);
  int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  bool root = ::geteuid() == 0;
  SharedMemory memory;
  int requests = -1;  // fuzzer to server
  int replies = -1;   // server to fuzzer

  Setting() {
    if (answers < 0 || errors < 0 || nowhere < 0) fuzz::fail("no files for the runs");
  }

  void freshRunDirectory() const {
    std::error_code ignored;
    std::filesystem::remove_all(runDirectory, ignored);
    std::filesystem::create_directories(runDirectory);
    fuzz::writeCoefficientFiles(runDirectory);
    fuzz::writeFile(runDirectory + "/P.DAT", planeFile());
    fuzz::writeFile(runDirectory + "/E.DAT", ellipsoidalFile());
    fuzz::writeFile(runDirectory + "/G.DAT", geocentricFile());
  }

  void fill(int fd, std::string_view bytes) const {
    if (::ftruncate(fd, 0) != 0) fuzz::fail("cannot empty a file of the runs");
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (put <= 0) fuzz::fail("cannot fill a file of the runs");
      done += static_cast<std::size_t>(put);
    }
    ::lseek(fd, 0, SEEK_SET);
  }

  std::string errorOutput() const {
    std::string text(8192, '\0');
    const ssize_t got = ::pread(errors, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
  }
};

Setting* setting = nullptr;

void onSanitizerReport() { ::_exit(kSanitizerStatus); }

// The child's last act, whatever way its run ended: the counters go to the
// fuzzer and the process ends with the run's status, before any exit
// handler of the fuzzer's own could take the exit for a crash.
void onChildExit(int status, void*) {
  std::fflush(stdout);
  std::fflush(stderr);
  setting->memory.handOverCounters();
  ::_exit(status);
}

[[noreturn]] void runChild() {
  if (::dup2(setting->answers, STDIN_FILENO) < 0 || ::dup2(setting->nowhere, STDOUT_FILENO) < 0 ||
      ::dup2(setting->errors, STDERR_FILENO) < 0) {
    ::_exit(kSetupStatus);
  }
  ::close(setting->requests);
  ::close(setting->replies);
  if (::chdir(setting->runDirectory.c_str()) != 0) ::_exit(kSetupStatus);
  if (setting->root && (::chroot(".") != 0 || ::chdir("/") != 0)) ::_exit(kSetupStatus);
  ::setenv("PATH", "/nonexistent", 1);
  __sanitizer_set_death_callback(onSanitizerReport);
  if (::on_exit(onChildExit, nullptr) != 0) ::_exit(kSetupStatus);
  std::exit(runMeridax());
}

// Waits for the child up to the time limit; false when it had to be killed.
bool waitFor(pid_t child, int& status) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (handle >= 0) {
    pollfd ready{handle, POLLIN, 0};
    int polled;
    do {
      polled = ::poll(&ready, 1, kTimeLimitMs);
    } while (polled < 0 && errno == EINTR);
    ::close(handle);
    if (polled == 0) ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return polled != 0;
  }
  // Without process handles: look every millisecond.
  for (int waited = 0; waited < kTimeLimitMs; ++waited) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    ::usleep(1000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

bool readWhole(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool writeWhole(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// The server: one child per request, until the fuzzer goes away.
[[noreturn]] void serve() {
  for (;;) {
    char request = 0;
    if (!readWhole(setting->requests, &request, 1)) ::_exit(0);
    setting->freshRunDirectory();
    setting->fill(setting->answers, setting->memory.answers());
    setting->fill(setting->errors, {});
    setting->memory.clearCounters();
    std::fflush(nullptr);
    RunEnd end;
    const pid_t child = ::fork();
    if (child < 0) ::_exit(kSetupStatus);
    if (child == 0) runChild();
    end.ended = waitFor(child, end.status) ? 1 : 0;
    if (!writeWhole(setting->replies, &end, sizeof end)) ::_exit(0);
  }
}

void startServer() {
  int toServer[2];
  int toFuzzer[2];
  if (::pipe2(toServer, O_CLOEXEC) != 0 || ::pipe2(toFuzzer, O_CLOEXEC) != 0) fuzz::fail("no pipes to the server");
  std::fflush(nullptr);
  const pid_t server = ::fork();
  if (server < 0) fuzz::fail("cannot fork the server");
  if (server == 0) {
    ::close(toServer[1]);
    ::close(toFuzzer[0]);
    setting->requests = toServer[0];
    setting->replies = toFuzzer[1];
    serve();
  }
  ::close(toServer[0]);
  ::close(toFuzzer[1]);
  setting->requests = toServer[1];
  setting->replies = toFuzzer[0];
}

// Before main: the fuzzer has not allocated anything yet, so the server is
// small and so is every fork it makes.
__attribute__((constructor)) void startBeforeTheFuzzer() {
  static Setting shared;
  setting = &shared;
  startServer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answers(reinterpret_cast<const char*>(data), size);
  if (!setting->root) {
    for (char& c : answers) c = c == '/' ? '_' : c;
  }
  setting->memory.setAnswers(answers);
  RunEnd end;
  const char request = 'r';
  if (!writeWhole(setting->requests, &request, 1) || !readWhole(setting->replies, &end, sizeof end)) {
    fuzz::fail("the server of the runs is gone");
  }
  setting->memory.takeCounters();
  if (end.ended && WIFEXITED(end.status) && WEXITSTATUS(end.status) <= exitIncomplete) return 0;

  if (!end.ended) {
    std::fprintf(stderr, "meridax session: no end within %d ms\n", kTimeLimitMs);
  } else if (WIFSIGNALED(end.status)) {
    std::fprintf(stderr, "meridax session: ended by signal %d\n", WTERMSIG(end.status));
  } else {
    std::fprintf(stderr, "meridax session: exit status %d\n", WEXITSTATUS(end.status));
  }
  const std::string errors = setting->errorOutput();
  std::fprintf(stderr, "--- its error output ---\n%s\n------------------------\n", errors.c_str());
  std::fflush(stderr);
  std::abort();
}
