// The programs in a UTF-8 terminal of their own, with nothing between them
// and it: a tmux window in the C.UTF-8 locale, MERIDAX_ENCODING not set.
// The screens come in UTF-8 with the Hungarian letters, frames and arrows;
// a title typed with ő and ű reaches the printout as the code-page bytes 93
// and 96; a typed character the code page lacks is refused, named, and the
// question is asked again; the files and the printout are byte for byte
// those of a piped run.  Skipped where tmux or the C.UTF-8 locale is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "command_line_run.hpp"
#include "command_on_path.hpp"
#include "example_files.hpp"
#include "program_run.hpp"
#include "tmux_terminal.hpp"

namespace mx {
namespace {

using testing::ProgramRun;
using testing::quoted;
using testing::readBytes;
using testing::Terminal;
using testing::writeBytes;
namespace fs = std::filesystem;

// The title as typed in the terminal, and as the code page holds it
// (ű 96, ő 93, ú A3), written out by hand.
constexpr const char* kTypedTitle = "Dűlőút pontjai Győrben";
const std::string kTitleBytes = "D\x96l\x93\xA3t pontjai Gy\x93rben";

constexpr const char* kRefusedEuro = "*** A beírt \"€\" karakter nincs a program kódlapján, kérem újra! ***";

bool haveUtf8Locale() { return std::system("locale -a 2>/dev/null | grep -qiE '^c\\.utf-?8$'") == 0; }

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class Utf8Terminal : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!testing::haveCommand("tmux")) GTEST_SKIP() << "tmux is not installed: no real terminal to run the programs in";
    if (!haveUtf8Locale()) GTEST_SKIP() << "no C.UTF-8 locale";
    testing::copyExamples(dir_);
    // The printer: the spooler keeps what it is given.
    fs::create_directory(dir_ / "bin");
    writeBytes(dir_ / "bin" / "lp", "#!/bin/sh\n/bin/cat > printed.bin\n");
    fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
    terminal_ = std::make_unique<Terminal>(dir_);
  }

  void TearDown() override {
    terminal_.reset();
    ProgramTest::TearDown();
  }

  // Starts a built program straight in the terminal; its exit status goes
  // to status.txt.
  void startProgram(const std::string& program) {
    const std::string run = "env -u MERIDAX_ENCODING LC_ALL=C.UTF-8 LANG=C.UTF-8 PATH=" + quoted((dir_ / "bin").string()) +
                            ":/usr/bin:/bin " + quoted(std::string(MX_BIN_DIR) + "/" + program) + "; echo $? > status.txt";
    ASSERT_TRUE(terminal_->start(run));
  }

  void answer(const std::string& prompt, const std::string& typed) {
    ASSERT_TRUE(terminal_->waitFor(prompt)) << "the prompt \"" << prompt << "\" did not show; the screen:\n" << terminal_->screen();
    terminal_->type(typed);
  }

  void dialogue(const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [prompt, typed] : steps) {
      answer(prompt, typed);
      if (HasFatalFailure()) return;
    }
  }

  void expectShown(const std::string& screen, const std::vector<std::string>& texts) const {
    for (const std::string& text : texts) EXPECT_NE(screen.find(text), std::string::npos) << "not on the screen: " << text;
  }

  std::string endedScreen() {
    EXPECT_TRUE(terminal_->ended()) << "the program did not end; the screen:\n" << terminal_->screen();
    return terminal_->screen();
  }

  std::unique_ptr<Terminal> terminal_;
};

constexpr const char* kTitleQuestion = "Kérem a feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):";

// A job of the example towns whose title holds ő and ű, listed on the
// screen and printed.
TEST_F(Utf8Terminal, MeridaxTitleWithHungarianLettersOnTheScreenAndInThePrintout) {
  // The same job piped, the title in the code page: today's printout.
  const ProgramRun piped = run("meridax", "2024-05-01\n" + kTitleBytes + "\nD\nwgs84_points.txt\n11\n5\nN\nI\n60\nI\n",
                               (dir_ / "bin").string() + ":/usr/bin:/bin");
  ASSERT_EQ(piped.status, 0);
  const std::string pipedPrintout = readBytes(dir_ / "printed.bin");
  ASSERT_NE(pipedPrintout.find("\r\n  " + kTitleBytes + " "), std::string::npos);
  fs::remove(dir_ / "printed.bin");

  startProgram("meridax");
  dialogue({
      {"Kérem a dátumot  EEEE-HH-NN  alakban :", "2024-05-01"},
      {kTitleQuestion, "Győr €"},
      {kRefusedEuro, kTypedTitle},
      {"( D =diszkről; B =billentyűzetről) :", "D"},
      {"ahol az átszámítandó koordináták találhatók :", "wgs84_points.txt"},
      {"Melyik rendszerből (1..12) ?:", "11"},
      {"Melyik rendszerbe  (1..12) ?:", "5"},
      {"Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :", "N"},
      {"Nyomtatóra is kéri az eredményeket? ( I =igen; N =nem) :", "I"},
      {"Adja meg, hogy egy lapra hány sort kíván nyomtatni:", "60"},
      {"Kilép a programból? ( I =igen; N =nem) :", "I"},
  });
  if (HasFatalFailure()) return;
  const std::string screen = endedScreen();
  EXPECT_EQ(readBytes(dir_ / "status.txt"), "0\n");
  expectShown(screen, {
                          "┌──────────────────────────────────────────────────────────┐",
                          "│  Magyarországi vetületi rendszerek közötti átszámítások  │",
                          "└──────────────────────────────────────────────────────────┘",
                          "( Pl.:  1 -► 5   =  Sztereo -► EOV )",
                          "│  2 =  Henger északi rendszer (HER)               │",
                          "***  Átszámítom a megadott pontokat...  ***",
                          std::string("  ") + kTypedTitle + std::string(60 - 22 + 4, ' ') + "2024-05-01",
                          "*** Számítás vége ***",
                      });
  // Refused, told, and asked again; the refused line reached nothing.
  EXPECT_NE(screen.find(std::string("Győr €\n\n       ") + kRefusedEuro + "\n       " + kTitleQuestion), std::string::npos)
      << screen;
  EXPECT_EQ(occurrences(screen, kTitleQuestion), 2u);
  EXPECT_NE(screen.find("                                       ↓"), std::string::npos);
  // The printout in the code page: ő and ű as 93 and 96, the same bytes as
  // the piped run's.
  const std::string printout = readBytes(dir_ / "printed.bin");
  EXPECT_NE(printout.find("\r\n  " + kTitleBytes + " "), std::string::npos);
  EXPECT_EQ(printout.find('\xC5'), std::string::npos) << "UTF-8 in the printout";
  EXPECT_TRUE(printout == pipedPrintout) << "the printout differs from the piped run's";
}

// koefax's screens in UTF-8, a refused answer asked again, and the same
// coefficient and documentation files as a piped run.
TEST_F(Utf8Terminal, KoefaxScreensInUtf8AndFilesInTheCodePage) {
  const std::string shipped = readBytes(dir_ / "EOV_WGS.POL");
  const ProgramRun piped = run("koefax", "3\ncommon_eov_wgs.txt\ndoc_eov_wgs.txt\nI\n");
  ASSERT_EQ(piped.status, 0);
  const std::string pipedDoc = readBytes(dir_ / "doc_eov_wgs.txt");
  fs::remove(dir_ / "doc_eov_wgs.txt");

  startProgram("koefax");
  dialogue({
      {"Melyiket választja (1..3) ?:", "3€"},
      {kRefusedEuro, "3"},
      {"EOV  -  WGS-84            közös pontok találhatók:", "common_eov_wgs.txt"},
      {"ahová a dokumentáció kerül:", "doc_eov_wgs.txt"},
      {"Felülírja? ( I =igen; N =nem):", "I"},
  });
  if (HasFatalFailure()) return;
  const std::string screen = endedScreen();
  EXPECT_EQ(readBytes(dir_ / "status.txt"), "0\n");
  expectShown(screen, {
                          "│  Polinomegyütthatók meghatározása vetületi átszámításokhoz  │",
                          "│   3 =  EOV  -  WGS-84                      │",
                          "*** A transzformációs polinomok együtthatóit tartalmazó   EOV_WGS.POL",
                          "fájl már létezik. Ha a program felülírja, a tartalma elveszeszik! ***",
                          "***   A számítás folyamatban!   ***",
                      });
  EXPECT_EQ(occurrences(screen, "Melyiket választja (1..3) ?:"), 2u);
  EXPECT_TRUE(readBytes(dir_ / "EOV_WGS.POL") == shipped);
  EXPECT_TRUE(readBytes(dir_ / "doc_eov_wgs.txt") == pipedDoc) << "the documentation differs from the piped run's";
}

// koefax's command line tells its warnings on the error output in the
// console's encoding: UTF-8 on a UTF-8 terminal, or with --utf8 whatever
// the locale, as long as the error output is the terminal.
TEST_F(Utf8Terminal, KoefaxCommandLineWarningsFollowTheConsole) {
  fs::create_directory(dir_ / "out");
  const std::string koefax = quoted(std::string(MX_BIN_DIR) + "/koefax");
  const std::string fit = " --pair 3 common_eov_wgs.txt --doc wgs.doc --coefficients out";
  struct Start {
    const char* what;
    std::string command;
  };
  const Start starts[] = {
      {"a UTF-8 locale", "env -u MERIDAX_ENCODING LC_ALL=C.UTF-8 LANG=C.UTF-8 " + koefax + fit},
      {"--utf8 in the C locale", "env -u MERIDAX_ENCODING LC_ALL=C LANG=C " + koefax + " --utf8" + fit},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    terminal_ = std::make_unique<Terminal>(dir_);
    ASSERT_TRUE(terminal_->start(start.command + "; echo $? > status.txt"));
    const std::string screen = endedScreen();
    EXPECT_NE(screen.find("*** A program olyan közös ponto(ka)t talált, amelyben durva"), std::string::npos) << screen;
    EXPECT_EQ(readBytes(dir_ / "status.txt"), "0\n");
  }
  // The error output a file: the code page, --utf8 or not.
  const ProgramRun piped = testing::runWithArguments("koefax", {"--utf8", "--pair", "3", "common_eov_wgs.txt", "--doc", "wgs.doc",
                                                       "--coefficients", "out"},
                                            dir_);
  EXPECT_NE(piped.err.find("*** A program olyan k\x94z\x94s ponto(ka)t tal\xA0lt"), std::string::npos) << piped.err;
}

// The run's fault, told on the error output, which is the same terminal.
TEST_F(Utf8Terminal, FaultOnTheErrorOutputInUtf8) {
  startProgram("meridax");
  ASSERT_TRUE(terminal_->waitFor("Kérem a dátumot  EEEE-HH-NN  alakban :"));
  terminal_->press("C-d");
  const std::string screen = endedScreen();
  EXPECT_NE(screen.find("*** A billentyűzet bemenete véget ért: a program leáll. ***"), std::string::npos) << screen;
  EXPECT_NE(readBytes(dir_ / "status.txt"), "0\n");
}

}  // namespace
}  // namespace mx
