// The README's commands run as shown.  In an indented block of README.md a
// line that starts with "$ " is a command, run by bash from the repository
// root after the build (here a copy of it: build/ a link to this build
// tree, examples/ and MERIDAX.TXT copied), with a line ending in "\" going
// on in the next.  A command that is not meant to run here (installation,
// the build itself, an interactive program) ends with "# (not run: why)".
// The lines after a command, up to the next command or the block's end,
// are its standard output when there are any.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "file_bytes.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kPrompt = "$ ";
constexpr const char* kNotRun = "# (not run:";

struct ShownCommand {
  int line = 0;           // in README.md, 1-based
  std::string command;    // continuation lines joined
  bool run = true;
  std::vector<std::string> output;
};

// The commands of README.md's indented blocks.
std::vector<ShownCommand> shownCommands() {
  std::ifstream in(std::string(MX_SOURCE_DIR) + "/README.md", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<ShownCommand> out;
  bool inOutput = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || indent < 4) {
      inOutput = false;  // a blank line or text ends the block
      continue;
    }
    const std::string text = line.substr(indent);
    if (text.rfind(kPrompt, 0) == 0) {
      ShownCommand shown;
      shown.line = static_cast<int>(i + 1);
      std::string command = text.substr(2);
      while (!command.empty() && command.back() == '\\' && i + 1 < lines.size()) {
        command.back() = ' ';
        const std::string& next = lines[++i];
        const std::size_t start = next.find_first_not_of(' ');
        if (start != std::string::npos) command += next.substr(start);
      }
      shown.run = command.find(kNotRun) == std::string::npos;
      shown.command = command;
      out.push_back(shown);
      inOutput = true;
    } else if (inOutput) {
      out.back().output.push_back(text);
    }
  }
  return out;
}

class ReadmeExamples : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directory_symlink(MX_BUILD_DIR, dir_ / "build");
    fs::copy(examplesDir(), dir_ / "examples", fs::copy_options::recursive);
    fs::copy_file(fs::path(MX_SOURCE_DIR) / "MERIDAX.TXT", dir_ / "MERIDAX.TXT");
  }
};

TEST_F(ReadmeExamples, EveryCommandShownRunsAndWritesWhatIsShown) {
  const std::vector<ShownCommand> commands = shownCommands();
  ASSERT_GE(commands.size(), 10u) << "the README's commands are no longer shown with \"$ \"";
  int ran = 0;
  for (const ShownCommand& shown : commands) {
    if (!shown.run) continue;
    ++ran;
    SCOPED_TRACE("README.md:" + std::to_string(shown.line) + ": " + shown.command);
    writeBytes(dir_ / "command.sh", "set -e -o pipefail\n" + shown.command + "\n");
    const std::string run = "cd '" + dir_.string() + "' && bash command.sh > out.txt 2> err.txt";
    EXPECT_EQ(std::system(run.c_str()), 0) << readBytes(dir_ / "err.txt");
    if (shown.output.empty()) continue;
    std::string expected;
    for (const std::string& line : shown.output) expected += line + "\n";
    EXPECT_EQ(readBytes(dir_ / "out.txt"), expected);
  }
  EXPECT_GE(ran, 10);
}

// The marks themselves: what is not run says why.
TEST_F(ReadmeExamples, CommandsNotRunAreInstallationBuildOrInteractive) {
  for (const ShownCommand& shown : shownCommands()) {
    if (shown.run) continue;
    const std::string why = shown.command.substr(shown.command.find(kNotRun));
    EXPECT_TRUE(why == "# (not run: installs)" || why == "# (not run: the build itself)" ||
                why == "# (not run: interactive)")
        << "README.md:" << shown.line << ": " << why;
  }
}

}  // namespace
}  // namespace mx
