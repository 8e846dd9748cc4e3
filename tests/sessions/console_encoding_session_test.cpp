// The console's encoding on piped runs: with MERIDAX_ENCODING unset, or
// set to anything but UTF-8, both programs write today's code-page bytes;
// --utf8 or MERIDAX_ENCODING=utf-8 turns the screen into UTF-8 exactly as
// the README's conversion (iconv from CP437, then ô ű Å and the arrows)
// turns today's screen, and takes a title typed in UTF-8; the files they
// write are the same bytes either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "command_on_path.hpp"
#include "example_files.hpp"
#include "program_run.hpp"
#include "tmux_terminal.hpp"

namespace mx {
namespace {

using testing::quoted;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

// The title in UTF-8 and as the code page holds it, written out by hand.
constexpr const char* kTypedTitle = "Dűlőút pontjai Győrben";
const std::string kTitleBytes = "D\x96l\x93\xA3t pontjai Gy\x93rben";

struct PipedCase {
  const char* name;
  const char* program;
  const char* environment;  // assignments before the program, for env
  const char* arguments;
  bool utf8;
};

// The answers of a job; the title as the console takes it.
std::string answersFor(const PipedCase& c) {
  if (std::string(c.program) == "koefax") return "3\ncommon_eov_wgs.txt\nout.txt\nI\n";
  return std::string("2024-05-01\n") + (c.utf8 ? kTypedTitle : kTitleBytes) +
         "\nD\nwgs84_points.txt\n11\n5\nI\nout.txt\nN\nI\n";
}

class PipedConsole : public testing::ProgramTest, public ::testing::WithParamInterface<PipedCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    testing::copyExamples(dir_);
  }

  // Runs the program in the test's directory; standard output to `screen`.
  int runPiped(const std::string& environment, const std::string& program, const std::string& arguments,
               const std::string& answers, const std::string& screen) {
    writeBytes(dir_ / "answers.txt", answers);
    const std::string command = "cd " + quoted(dir_.string()) + " && env " + environment + " " +
                                quoted(std::string(MX_BIN_DIR) + "/" + program) + " " + arguments + " < answers.txt > " +
                                screen + " 2> stderr.bin";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_P(PipedConsole, ScreenInItsEncodingFilesInTheCodePage) {
  const PipedCase& c = GetParam();
  // Today's run: the code page on a pipe.
  const std::string todayAnswers = answersFor(PipedCase{c.name, c.program, "", "", false});
  ASSERT_EQ(runPiped("-u MERIDAX_ENCODING", c.program, "", todayAnswers, "today.bin"), 0);
  const std::string today = readBytes(dir_ / "today.bin");
  const std::string todayFile = readBytes(dir_ / "out.txt");
  fs::remove(dir_ / "out.txt");

  ASSERT_EQ(runPiped(c.environment, c.program, c.arguments, answersFor(c), "screen.bin"), 0);
  const std::string screen = readBytes(dir_ / "screen.bin");
  EXPECT_TRUE(readBytes(dir_ / "out.txt") == todayFile) << "the file written differs from today's";
  if (!c.utf8) {
    EXPECT_TRUE(screen == today) << "the screen differs from today's";
    EXPECT_EQ(screen.find("\xE2\x94\x82"), std::string::npos) << "UTF-8 frame on a code-page screen";
    return;
  }
  if (!testing::haveCommand("iconv")) GTEST_SKIP() << "no iconv for the README's conversion";
  const std::string convert = "cd " + quoted(dir_.string()) +
                              " && iconv -f CP437 -t UTF-8 today.bin | sed 's/ô/ő/g; s/û/ű/g; s/Å/Á/g; "
                              "s/\\x10/►/g; s/\\x19/↓/g' > converted.bin";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  const std::string converted = readBytes(dir_ / "converted.bin");
  EXPECT_TRUE(screen == converted) << "the UTF-8 screen is not today's screen converted";
  EXPECT_NE(screen.find("│"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PipedConsole,
    ::testing::Values(PipedCase{"meridaxUnset", "meridax", "-u MERIDAX_ENCODING", "", false},
                      PipedCase{"meridaxOtherValue", "meridax", "MERIDAX_ENCODING=cp437", "", false},
                      PipedCase{"meridaxUtf8InTheLocaleOnly", "meridax", "-u MERIDAX_ENCODING LC_ALL=C.UTF-8", "", false},
                      PipedCase{"meridaxArgument", "meridax", "-u MERIDAX_ENCODING", "--utf8", true},
                      PipedCase{"meridaxVariable", "meridax", "MERIDAX_ENCODING=utf-8", "", true},
                      PipedCase{"koefaxUnset", "koefax", "-u MERIDAX_ENCODING", "", false},
                      PipedCase{"koefaxArgument", "koefax", "-u MERIDAX_ENCODING", "--utf8", true},
                      PipedCase{"koefaxVariable", "koefax", "MERIDAX_ENCODING=UTF8", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Today's screen holds the code page's bytes: the banner's frame and
// letters and the typed title, written out by hand.
TEST_F(PipedConsole, TodaysScreenIsTheCodePage) {
  const PipedCase today{"today", "meridax", "-u MERIDAX_ENCODING", "", false};
  ASSERT_EQ(runPiped(today.environment, today.program, "", answersFor(today), "today.bin"), 0);
  const std::string screen = readBytes(dir_ / "today.bin");
  EXPECT_NE(screen.find("\xB3  Magyarorsz\xA0gi vet\x81leti rendszerek k\x94z\x94tti \xA0tsz\xA0m\xA1t\xA0sok  \xB3"),
            std::string::npos);
  EXPECT_NE(screen.find("\r\n  " + kTitleBytes + " "), std::string::npos);
}

}  // namespace
}  // namespace mx
