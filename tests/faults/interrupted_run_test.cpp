// Runs ended by a signal, through the built programs: koefax stopped at its
// question "Felülírja?" (the documentation's temporary file is open) by
// SIGINT, SIGTERM or SIGHUP, and a meridax job whose output file meets a
// limit on file sizes (SIGXFSZ), remove their temporary files and end with
// the signal, the older files byte for byte as they were.  Before, the
// temporary files (.wgs.doc.mx..., .KI.DAT.mx...) stayed for ever.
// And a file that may be written in a directory that may not is told as
// such: it cannot be replaced, since nothing can be made beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "code_page_text.hpp"
#include "example_files.hpp"
#include "fault_run.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The names of the directory that begin with a dot: the temporary files.
std::vector<std::string> hiddenFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

// koefax in `dir` with its answers through a pipe held open; the signal
// is sent once its screen shows `until`.  The signal that ended it, or -1.
int stoppedAt(const fs::path& dir, const std::string& answers, const std::string& until, int signal) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[1]);
    ::close(out[0]);
    if (::chdir(dir.c_str()) != 0) ::_exit(125);
    const std::string program = std::string(MX_BIN_DIR) + "/koefax";
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (::write(in[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) return -1;
  std::string screen;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (screen.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    screen.append(buffer, static_cast<std::size_t>(got));
  }
  ::kill(pid, screen.find(until) == std::string::npos ? SIGKILL : signal);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ::close(in[1]);
  ::close(out[0]);
  return WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
}

TEST(InterruptedRun, KoefaxAtItsQuestionLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchDirectory at("InterruptedRun-koefax-" + std::to_string(signal));
    fs::copy_file(examplesDir() / "common_eov_wgs.txt", at.path() / "common_eov_wgs.txt");
    writeBytes(at.path() / "EOV_WGS.POL", "an older coefficient file");
    writeBytes(at.path() / "wgs.doc", "an older documentation\r\n");
    const int ended = stoppedAt(at.path(), "3\ncommon_eov_wgs.txt\nwgs.doc\n", cp("Felülírja?"), signal);
    EXPECT_EQ(ended, signal);
    EXPECT_EQ(hiddenFiles(at.path()), std::vector<std::string>{}) << "signal " << signal;
    EXPECT_EQ(readBytes(at.path() / "wgs.doc"), "an older documentation\r\n");
    EXPECT_EQ(readBytes(at.path() / "EOV_WGS.POL"), "an older coefficient file");
  }
}

TEST(InterruptedRun, AFileSizeLimitOnTheOutputFileLeavesNoTemporaryFile) {
  ScratchDirectory at("InterruptedRun-meridax");
  std::string points;
  for (int i = 0; i < 40; ++i) points += " P" + std::to_string(100 + i) + "            1000.000      2000.000    100.000\r\n";
  writeBytes(at.path() / "PONTOK.DAT", points);
  writeBytes(at.path() / "KI.DAT", "an older output file\r\n");
  writeBytes(at.path() / "answers.txt",
             "2026-12-21\nKorlat\nD\nPONTOK.DAT\n1\n2\n\n\n\nI\nKI.DAT\nN\nI\n");
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(at.path().c_str()) != 0) ::_exit(125);
    const int in = ::open("answers.txt", O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(in, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{1000, 1000};  // below the 2 KB of the output file
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string program = std::string(MX_BIN_DIR) + "/meridax";
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ASSERT_TRUE(WIFSIGNALED(raw)) << "status " << raw;
  EXPECT_EQ(WTERMSIG(raw), SIGXFSZ);
  EXPECT_EQ(hiddenFiles(at.path()), std::vector<std::string>{});
  EXPECT_EQ(readBytes(at.path() / "KI.DAT"), "an older output file\r\n");
}

// As nobody, so that the directory's rights hold (root passes them by).
TEST(InterruptedRun, AWritableFileInADirectoryThatIsNotIsToldAsSuch) {
  ScratchDirectory at("InterruptedRun-readOnly");
  const fs::path folder = at.path() / "csak-olvas";
  fs::create_directory(folder);
  writeBytes(at.path() / "PONTOK.DAT", " P1              1000.000      2000.000    100.000\r\n");
  writeBytes(folder / "KI.DAT", "an older output file\r\n");
  fs::permissions(folder / "KI.DAT", fs::perms::all);
  fs::permissions(at.path(), fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(at.path() / "PONTOK.DAT", fs::perms::all);
  const RunEnd end = runOne({.program = "meridax", .directory = at.path(),
                             .answers = "2026-12-21\nCsak olvas\nD\nPONTOK.DAT\n1\n2\nI\ncsak-olvas/KI.DAT\nN\nN\nI\n",
                             .unprivileged = true});
  fs::permissions(folder, fs::perms::all);
  if (end.status == kCannotStartUnprivileged) GTEST_SKIP() << "cannot run as nobody";
  EXPECT_EQ(end.status, 3) << describeEnd(end);
  EXPECT_NE(end.out.find(cp("*** Az output fájl írható, de a directory-ja nem: nem cserélhető le, mert mellette "
                            "nem hozható létre az ideiglenes fájl: csak-olvas/KI.DAT ***")),
            std::string::npos);
  EXPECT_EQ(readBytes(folder / "KI.DAT"), "an older output file\r\n");
}

}  // namespace
}  // namespace mx
