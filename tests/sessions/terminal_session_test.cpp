// The programs in a real terminal: a tmux session of its own, the answers
// typed with send-keys as each prompt comes up, the screen read back with
// capture-pane.  The programs write the DOS code page; between them and the
// UTF-8 terminal stands a code-page conversion, as for a user:
//
// - luit -encoding CP437 when the installed luit knows that code page (the
//   luit package of Debian 12 does, with xfonts-encodings; the older luit
//   of x11-utils does not).  CP437 has other letters at three of the
//   programs' bytes, so ő, ű and Á show as ô, û and Å there.  Under luit
//   the locale still says UTF-8, so MERIDAX_ENCODING=cp437 keeps the
//   programs in their code page;
// - otherwise a relay that turns the programs' code page, byte by byte as it
//   arrives, into UTF-8 (the table of the README), which shows every letter.
//
// Skipped where tmux is not installed.  Every wait for the screen has a
// deadline; the tmux server is killed at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command_on_path.hpp"
#include "example_files.hpp"
#include "program_run.hpp"
#include "tmux_terminal.hpp"

namespace mx {
namespace {

using testing::examplesDir;
using testing::haveCommand;
using testing::quoted;
using testing::readBytes;
using testing::Terminal;
namespace fs = std::filesystem;

// The relay: the programs' code page to UTF-8, unbuffered.  The bytes are
// those of the README's table, the frame pieces and the two menu arrows.
constexpr const char* kRelay = R"(binmode STDIN; binmode STDOUT, ':utf8'; $| = 1;
my %cp = (0xA0, 0xE1, 0x82, 0xE9, 0xA1, 0xED, 0xA2, 0xF3, 0x94, 0xF6, 0x93, 0x151, 0xA3, 0xFA,
          0x81, 0xFC, 0x96, 0x171, 0x8F, 0xC1, 0x90, 0xC9, 0x9A, 0xDC,
          0xDA, 0x250C, 0xC4, 0x2500, 0xBF, 0x2510, 0xB3, 0x2502, 0xC0, 0x2514, 0xD9, 0x2518,
          0x10, 0x25BA, 0x19, 0x2193);
while (sysread(STDIN, my $b, 4096)) { print join '', map { chr(exists $cp{$_} ? $cp{$_} : $_) } unpack 'C*', $b }
)";

// How the terminal is reached: luit with CP437, or the relay.
enum class Conversion { luit, relay, none };

class TerminalSession : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is not installed: no real terminal to run the programs in";
    testing::copyExamples(dir_);
    terminal_ = std::make_unique<Terminal>(dir_);
    testing::writeBytes(dir_ / "relay.pl", kRelay);
    conversion_ = chooseConversion();
    if (conversion_ == Conversion::none) GTEST_SKIP() << "neither a luit that knows CP437 nor perl for the relay";
    std::printf("code page shown through %s\n", conversion_ == Conversion::luit ? "luit -encoding CP437" : "the relay");
  }

  // The server goes before the directory that holds its socket.
  void TearDown() override {
    terminal_.reset();
    ProgramTest::TearDown();
  }

  Conversion chooseConversion() {
    if (haveCommand("luit")) {
      // é and ö through luit, or nothing where it does not know CP437.
      if (terminal_->start("luit -encoding CP437 -- printf 'probe \\202\\224 end'") &&
          terminal_->waitFor("end", std::chrono::seconds(5)) && terminal_->screen().find("probe éö end") != std::string::npos) {
        return Conversion::luit;
      }
    }
    return haveCommand("perl") ? Conversion::relay : Conversion::none;
  }

  // Starts a built program in the terminal; its exit status goes to status.txt.
  // Behind the relay the program's output is a pipe: it keeps the code page.
  void startProgram(const std::string& program) {
    const std::string run = quoted(std::string(MX_BIN_DIR) + "/" + program) + "; echo $? > status.txt";
    const std::string command = conversion_ == Conversion::luit
                                    ? "luit -encoding CP437 -- env MERIDAX_ENCODING=cp437 sh -c " + quoted(run)
                                    : "{ " + run + "; } | perl relay.pl";
    ASSERT_TRUE(terminal_->start(command));
  }

  // A UTF-8 text as the terminal shows the programs' bytes of it.
  std::string shown(std::string text) const {
    if (conversion_ != Conversion::luit) return text;
    for (const auto& [letter, cp437] : {std::pair<std::string, std::string>{"ő", "ô"}, {"ű", "û"}, {"Á", "Å"}}) {
      for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter, at + cp437.size())) {
        text.replace(at, letter.size(), cp437);
      }
    }
    return text;
  }

  // Waits for each prompt and types its answer.
  void dialogue(const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [prompt, answer] : steps) {
      ASSERT_TRUE(terminal_->waitFor(shown(prompt))) << "the prompt \"" << prompt << "\" did not show; the screen:\n"
                                                     << tail(terminal_->screen());
      terminal_->type(answer);
    }
  }

  void expectShown(const std::string& screen, const std::vector<std::string>& texts) const {
    for (const std::string& text : texts) EXPECT_NE(screen.find(shown(text)), std::string::npos) << "not on the screen: " << text;
  }

  void expectNormalEnd() {
    ASSERT_TRUE(terminal_->ended()) << "the program did not end; the screen:\n" << tail(terminal_->screen());
    EXPECT_EQ(readBytes(dir_ / "status.txt"), "0\n");
  }

  static std::string tail(const std::string& screen) {
    std::size_t at = screen.size();
    for (int lines = 0; lines < 40 && at > 0; ++lines) at = screen.rfind('\n', at - 1);
    return at == std::string::npos ? screen : screen.substr(at);
  }

  std::unique_ptr<Terminal> terminal_;
  Conversion conversion_ = Conversion::none;
};

// The guide's first job: the WGS-84 towns of the example folder to EOV.
TEST_F(TerminalSession, MeridaxJobFromWgs84ToEov) {
  startProgram("meridax");
  dialogue({
      {"Kérem a dátumot  EEEE-HH-NN  alakban :", "2024-05-01"},
      {"Kérem a feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):", "WGS-84 pontok EOV-ba"},
      {"( D =diszkről; B =billentyűzetről) :", "D"},
      {"ahol az átszámítandó koordináták találhatók :", "wgs84_points.txt"},
      {"Melyik rendszerből (1..12) ?:", "11"},
      {"Melyik rendszerbe  (1..12) ?:", "5"},
      {"Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :", "I"},
      {"ahová a transzformált koordinátákat írni akarja :", "wgs_to_eov.out"},
      {"Nyomtatóra is kéri az eredményeket? ( I =igen; N =nem) :", "N"},
      {"Kilép a programból? ( I =igen; N =nem) :", "I"},
  });
  expectNormalEnd();
  const std::string screen = terminal_->screen();
  expectShown(screen, {
                          "│  Magyarországi vetületi rendszerek közötti átszámítások  │",
                          "szer (EOV),  a henger északi (HER),  a henger középső (HKR),  a henger déli",
                          "térbeli derékszögű (XYZ) koordináták közötti átszámításokat végzi Magyaror-",
                          "│  5 =  Egységes országos vetületi rendszer (EOV)  │",
                          "Az adatokat diszkről vagy billentyűzetről akarja betölteni?",
                          "A beolvasott pontok száma  =    8",
                          "***  Átszámítom a megadott pontokat...  ***",
                          "WGS-84  ELLIPSZOIDI KR.         EGYS.ORSZ.VET. RENDSZER",
                          "*** Számítás vége ***",
                      });
  if (conversion_ == Conversion::relay) expectShown(screen, {"( Pl.:  1 -► 5   =  Sztereo -► EOV )"});

  // Each town's line of the listing: the entered angles, then EOV with two
  // decimals (a polynomial step was used), where PROJ puts it.
  const testing::Expectation truth = testing::readExpectation(examplesDir() / "wgs_to_eov.expected");
  ASSERT_EQ(truth.points.size(), 8u);
  for (const testing::NamedPoint& town : truth.points) {
    SCOPED_TRACE(town.name);
    const std::size_t at = screen.find("\n " + town.name + " ");
    ASSERT_NE(at, std::string::npos) << "no listing line";
    std::istringstream fields(screen.substr(at, screen.find('\n', at + 1) - at));
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    ASSERT_GE(words.size(), 5u);
    EXPECT_NEAR(std::stod(words[words.size() - 2]), town.v[0], truth.number("tolerance") + 0.005);
    EXPECT_NEAR(std::stod(words.back()), town.v[1], truth.number("tolerance") + 0.005);
  }
  EXPECT_TRUE(fs::exists(dir_ / "wgs_to_eov.out"));
}

// A complete koefax run for the EOV–WGS-84 pair, replacing the coefficient
// file of the folder.
TEST_F(TerminalSession, KoefaxRunForEovAndWgs84) {
  const std::string shipped = readBytes(dir_ / "EOV_WGS.POL");
  startProgram("koefax");
  dialogue({
      {"Melyiket választja (1..3) ?:", "3"},
      {"EOV  -  WGS-84            közös pontok találhatók:", "common_eov_wgs.txt"},
      {"ahová a dokumentáció kerül:", "doc_eov_wgs.txt"},
      {"Felülírja? ( I =igen; N =nem):", "I"},
  });
  expectNormalEnd();
  const std::string screen = terminal_->screen();
  expectShown(screen, {
                          "│  Polinomegyütthatók meghatározása vetületi átszámításokhoz  │",
                          "EOV - WGS-84   rendszerek közötti átszámításokhoz állítja elő  közös pon-",
                          "│   3 =  EOV  -  WGS-84                      │",
                          "- Kérem a meghajtó, a directory (útvonal) és az INPUT fájl nevet,",
                          "*** A transzformációs polinomok együtthatóit tartalmazó   EOV_WGS.POL",
                          "fájl már létezik. Ha a program felülírja, a tartalma elveszeszik! ***",
                          "***   A számítás folyamatban!   ***",
                          // Four common points lie where the correction grid
                          // bends more than a polynomial of degree 10 follows:
                          // their residuals pass 3 M, so the run ends with the
                          // gross-error warning and the documentation's name.
                          "*** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt. ***",
                          "Kérem ellenőrizze a doc_eov_wgs.txt",
                          "fájlban a javítás értékek alapján!",
                      });
  // The run's results: the coefficient file, the same as the folder's, and
  // the documentation with the mean errors of both directions.
  EXPECT_TRUE(readBytes(dir_ / "EOV_WGS.POL") == shipped);
  const std::string doc = readBytes(dir_ / "doc_eov_wgs.txt");
  const std::size_t first = doc.find("M = +-     .041");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(doc.find("M = +-     .041", first + 1), std::string::npos);
}

}  // namespace
}  // namespace mx
