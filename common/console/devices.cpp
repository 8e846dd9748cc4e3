/*
 * Finds the device a typed name stands for and makes the Channel that serves it. The null and
 * error channels act at once, the printer channel gathers its bytes in memory until close, and the
 * serial channel passes each call to the DiskFile it owns. Since put returns nothing, faults come
 * out through failed or through the text that close returns. Closing the printer channel calls
 * spoolToPrinter, which runs the spooler as a child process with a pipe as its standard input and
 * waits for it to end.
 */
#include "devices.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "code_page.hpp"
#include "console_channel.hpp"

extern char** environ;

namespace mx::inline terminal {

namespace {

struct DeviceName {
  std::string_view name;
  Device device;
};

constexpr DeviceName kDeviceNames[] = {
    {"CON", Device::console}, {"USER", Device::console}, {"ERR", Device::error},
    {"NUL", Device::null},    {"PRN", Device::printer},  {"LPT1", Device::printer},
    {"AUX", Device::serial},  {"COM1", Device::serial},  {"LINE", Device::serial},
};

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only a is raised to capitals, so b must already be in capitals, as the names in kDeviceNames
// are. Letters beyond ASCII are compared byte for byte.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

class ErrorChannel final : public Channel {
 public:
  explicit ErrorChannel(ConsoleEncoding consoleEncoding) : consoleEncoding_(consoleEncoding) {}
  void put(std::string_view bytes) override { putErrorOutput(bytes, consoleEncoding_); }
  void flush() override { std::fflush(stderr); }
  LineRead getLine(std::string& line) override {
    // The line is emptied so that the caller does not take an earlier record for new input.
    line.clear();
    return LineRead::endOfFile;
  }
  // The channel does not own stderr: it is flushed but stays open for later messages.
  CloseResult close() override {
    std::fflush(stderr);
    return {};
  }

 private:
  ConsoleEncoding consoleEncoding_;
};

class NullChannel final : public Channel {
 public:
  void put(std::string_view) override {}
  LineRead getLine(std::string& line) override {
    line.clear();
    return LineRead::endOfFile;
  }
  CloseResult close() override { return {}; }
};

// The printer gets the whole printout at once, when its stream closes.
class PrinterChannel final : public Channel {
 public:
  void put(std::string_view bytes) override { held_.append(bytes); }
  LineRead getLine(std::string& line) override {
    line.clear();
    return LineRead::endOfFile;
  }
  // An empty printout starts no spooler. The bytes are dropped even after a fault, so a second
  // close does not print them again.
  CloseResult close() override {
    if (held_.empty()) return {};
    std::string fault = spoolToPrinter(held_);
    held_.clear();
    return {fault.empty(), fault};
  }
  // A printout cut off by the end of the console input is not printed.
  void abandon() override { held_.clear(); }

 private:
  std::string held_;
};

class SerialChannel final : public Channel {
 public:
  explicit SerialChannel(std::unique_ptr<DiskFile> port) : port_(std::move(port)) {}
  void put(std::string_view bytes) override { port_->write(bytes); }
  LineRead getLine(std::string& line) override { return port_->readLine(line); }
  bool failed() const override { return port_->writeFailed() || port_->readFailed(); }
  CloseResult close() override {
    if (port_->close()) return {};
    return {false, std::string(codeText("A soros vonalra nem sikerült írni.").view())};
  }
  void abandon() override { port_->abandon(); }

 private:
  std::unique_ptr<DiskFile> port_;
};

// SIGPIPE is ignored while the spooler's pipe is written, so that a spooler
// that dies early is reported instead of ending the program.
class IgnoreBrokenPipe {
 public:
  // The signal's setting belongs to the whole process, so the old one is kept in saved_ and put
  // back by the destructor.
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

}  // namespace

std::optional<Device> deviceNamed(std::string_view name) {
  name = trimBlanks(name);
  // The second trim takes the blanks left in front of the dot: " prn .lst" becomes "prn .lst",
  // then "prn ", then "prn", which is the printer. Only the last dot counts, so "CON.A.B" leaves
  // "CON.A" and is no device.
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = trimBlanks(name.substr(0, dot));
  for (const auto& entry : kDeviceNames) {
    if (sameLetters(name, entry.name)) return entry.device;
  }
  return std::nullopt;
}

std::unique_ptr<Channel> openDeviceChannel(Device device, bool forReading, int* error, ConsoleEncoding consoleEncoding) {
  switch (device) {
    case Device::console: return makeConsoleChannel();
    case Device::error: return std::make_unique<ErrorChannel>(consoleEncoding);
    case Device::null: return std::make_unique<NullChannel>();
    case Device::printer: return std::make_unique<PrinterChannel>();
    case Device::serial: {
      // Only this branch passes error on; the others leave it as it was. A missing spooler is
      // therefore noticed when the printer channel closes, not here.
      auto port = DiskFile::openDevice(kSerialPort, forReading, error);
      if (!port) return nullptr;
      return std::make_unique<SerialChannel>(std::move(port));
    }
  }
  return nullptr;
}

std::string spoolToPrinter(std::string_view bytes, const char* command) {
  static constexpr auto kNoSpooler = codeText("A nyomtatás nem sikerült: nincs nyomtatási sorkezelő (lp).");
  static constexpr auto kSpoolerFailed = codeText("A nyomtatás nem sikerült: a nyomtatási sorkezelő (lp) hibát jelzett.");

  int pipeEnds[2];
  // Close-on-exec keeps the write end out of the spooler. Holding a writer to its own input, it
  // would never see the end of file.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::string(kSpoolerFailed.view());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  // The spooler's own chatter ("request id is ...") stays off the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(command), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, command, &actions, nullptr, argv, environ);
  // The parent gives up its read end as well: with it open, writing to a dead spooler would block
  // on a full pipe instead of failing.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[0]);
  if (spawned != 0) {
    ::close(pipeEnds[1]);
    return std::string(kNoSpooler.view());
  }
  bool written = true;
  {
    // The guard comes after the spawn because an ignored signal stays ignored in a started
    // program.
    IgnoreBrokenPipe guard;
    std::size_t done = 0;
    while (done < bytes.size()) {
      // A write may take only part: if 4096 of 10000 bytes go, the next call starts at done = 4096
      // with 5904 left.
      const ssize_t put = ::write(pipeEnds[1], bytes.data() + done, bytes.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        written = false;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    ::close(pipeEnds[1]);
  }
  // The write end has to be closed before this wait, or a spooler reading to the end of its input
  // would never finish.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // glibc reports a spooler missing from PATH as exit status 127 of the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::string(kNoSpooler.view());
  // Exit status 0 is not enough: a spooler that stopped reading early leaves written false, and
  // one killed by a signal has no exit status.
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string(kSpoolerFailed.view());
  return {};
}

}  // namespace mx::terminal
