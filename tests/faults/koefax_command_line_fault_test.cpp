// koefax with arguments meeting command lines and files that fail it: each
// case's exit status (2 usage, 1 fault, 3 nothing written, 0 written), the
// one line on the error output, and which files the run leaves.  Every run
// starts in a directory with a good common-point file pts.txt (degree 0,
// four points), a folder sub/ and, where the case says, an older
// coefficient file and an older documentation file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "command_line_run.hpp"
#include "example_files.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Feeds both tests below: it is the default pts.txt of each table row and the text typed at the
// console in the last test. A table row flows one way: its points and older files are laid in the
// test directory, koefax runs there once with the row's arguments, and status, streams and files
// are then compared with the row. The header's count of 4 agrees with the four rows; cases that
// need a disagreement build their own text.
const std::string kFourPoints = commonPointText(0, 4, rowToOnePlace(4));
const std::string kOlderDocumentation = "an older documentation\r\n";

// The first `lines` points of the example WGS-84 common points under a
// header of degree 0 promising `promised`.
std::string wgsPoints(int promised, int lines) {
  // Binary mode keeps the bytes as they stand on any platform, so a CR at a line's end is still
  // there and is cut off below.
  std::ifstream in(examplesDir() / "common_eov_wgs.txt", std::ios::binary);
  std::string line;
  std::vector<std::string> points;
  // The first two lines of the example are skipped as its header, so with lines = 3 the points
  // come from n = 2, 3 and 4. A shorter example gives fewer points without an error here.
  for (int n = 0; std::getline(in, line) && static_cast<int>(points.size()) < lines; ++n) {
    // Without a CR, find gives npos and substr keeps the whole line.
    if (n >= 2) points.push_back(line.substr(0, line.find('\r')));
  }
  // The promised count is not checked against the points taken: wgsPoints(5, 3) makes a header of
  // 5 over three points, which is what the short-file case needs.
  return commonPointText(0, promised, points);
}

// Compared byte for byte as part of the error output, so a new option or a moved space in koefax's
// help has to be copied here. The lines end in a bare LF and hold no accented letters, unlike the
// fault lines, which pass through cp() and end in CR LF.
const std::string kUsage =
    "Hasznalat: koefax --pair 1|2|3 KOZOS-PONTOK [--doc FAJL] [--coefficients DIRECTORY] [--no-clobber]\n"
    "                  [--exclude NEV[,NEV...]] [--report FAJL] [--check FAJL] [--compare-degrees]\n"
    "                  [--residuals FAJL.csv] [--plot FAJL.svg] [--plot-both] [--border FAJL]\n"
    "           koefax --help | --version\n"
    "           koefax                    (a parbeszed a konzolon)\n";

// The whole expected error output of a status 2 run: the reason on the first line, then the full
// usage text.
std::string usage(const std::string& what) { return "koefax: " + what + "\n" + kUsage; }
// A fault line: UTF-8 here, code page on the error output, CR LF.
std::string fault(const std::string& utf8) { return cp(utf8) + "\r\n"; }

// What is laid down before the run. An older documentation comes only together with an older
// coefficient file.
enum class Older { none, coefficients, both };
// What must be found after the run. One enum serves both files, but titleOnly makes sense for the
// documentation alone, and the test fails a row that asks it of the coefficients.
enum class After { absent, older, written, titleOnly };

// One row of the table, filled by position. The members with defaults can be dropped only from the
// end, so a row that sets documentationAt must also spell out older, points and coefficientsAt,
// even where they equal the defaults.
struct CommandCase {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  // Compared for equality with the complete error output; empty means that nothing may be written
  // there. A successful run can still have text here, as when lines stand beyond the header's
  // count.
  std::string err;
  After coefficients;                  // EOV_SZT.POL afterwards (or the file of `coefficientsAt`)
  After documentation;                 // doc.txt afterwards (or the file of `documentationAt`)
  Older older = Older::none;
  std::string points = kFourPoints;    // pts.txt
  // Relative to the test directory, and used twice: the older file is laid here and the result is
  // looked for here. It does not reach koefax, so it must agree with what the arguments make
  // koefax write.
  std::string coefficientsAt = "EOV_SZT.POL";
  // Rows whose --doc names something that already exists, such as pts.txt, sub or pipe, put
  // "nothing" here, because After::absent would fail on the real name.
  std::string documentationAt = "doc.txt";
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of a dump of the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.what; }

class KoefaxCommandLineFaults : public KoefaxTest, public ::testing::WithParamInterface<CommandCase> {};

// The documentation's title lines alone.
std::string titleOnly() { return crlfLines(kDocumentTitle); }

// Lays out the directory, runs koefax once, then checks the streams before the files. The EXPECT
// checks go on after a failure, so one run shows everything that differs; the ASSERT checks guard
// the steps the rest depends on.
TEST_P(KoefaxCommandLineFaults, StatusMessageAndFilesLeft) {
  const CommandCase& c = GetParam();
  writeBytes(dir_ / "pts.txt", c.points);
  fs::create_directories(dir_ / "sub");
  fs::create_directories(dir_ / "out");
  // Opening a pipe for writing blocks until someone reads it, so koefax has to refuse docIsAPipe
  // by the file's type; a run that opened it would hang. Hence also the ASSERT: without the pipe,
  // the name would simply be free for a new file.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  const std::string good = readBytes(examplesDir() / "EOV_SZT.POL");
  // In coefficientsOverTheCommonPoints this older file is also the one named as common points, so
  // its survival shows that koefax did not overwrite its own input.
  if (c.older != Older::none) writeBytes(dir_ / c.coefficientsAt, good);
  if (c.older == Older::both) writeBytes(dir_ / c.documentationAt, kOlderDocumentation);

  const ProgramRun r = runWithArguments("koefax", c.arguments, dir_);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  // Ties the two together in both directions: status 0 must print something on the standard
  // output, and any other status must leave it empty.
  EXPECT_EQ(r.out.empty(), c.status != 0) << r.out;
  EXPECT_EQ(file("pts.txt"), c.points) << "the common points untouched";

  const fs::path coefficients = dir_ / c.coefficientsAt;
  switch (c.coefficients) {
    case After::absent: EXPECT_FALSE(fs::exists(coefficients)); break;
    case After::older: EXPECT_EQ(readBytes(coefficients), good) << "the older file kept byte for byte"; break;
    // The expected bytes come from a second run of koefax, not from a stored file. That run is
    // fixed to pair 1 and EOV_SZT.POL, so a row expecting After::written must be a plain pair 1
    // fit of the same points; options that change the coefficients would need a reference of their
    // own.
    case After::written: {
      // The same fit made in a directory of its own, from nothing.
      const fs::path clean = dir_ / "clean";
      // Made only after the run under test, so that run cannot have met it.
      fs::create_directories(clean);
      writeBytes(clean / "pts.txt", c.points);
      // If the reference fit fails there is nothing to compare with, so the test stops here.
      ASSERT_EQ(runWithArguments("koefax", {"--pair", "1", "pts.txt", "--doc", "d.txt"}, clean).status, 0);
      EXPECT_EQ(readBytes(coefficients), readBytes(clean / "EOV_SZT.POL")) << "replaced whole by the new fit";
      break;
    }
    case After::titleOnly: FAIL() << "no coefficient file has a title";
  }
  const fs::path documentation = dir_ / c.documentationAt;
  switch (c.documentation) {
    case After::absent: EXPECT_FALSE(fs::exists(documentation)); break;
    // With an older documentation in place, a refused header leaves it as it was, while the same
    // refusal with no older file leaves a new one holding the titles alone.
    case After::older: EXPECT_EQ(readBytes(documentation), kOlderDocumentation); break;
    case After::titleOnly: EXPECT_EQ(readBytes(documentation), titleOnly()); break;
    // Checks only that something follows the titles, not what it says. Jobs stopped by a fault use
    // this too, since their documentation has been begun by then.
    case After::written: EXPECT_GT(readBytes(documentation).size(), titleOnly().size()); break;
  }
  // Nothing beside what the case names.
  for (const char* stray : {"EOV_GAK.POL", "EOV_WGS.POL", "pts.doc"}) EXPECT_FALSE(exists(stray)) << stray;
}

// Two identical points at degree 1: both at their centroid, r = 0, so the
// columns of the first power are all zero: a zero pivot, told without a
// reason of its own.
const std::string kOnePlace = commonPointText(1, 2, {rowToOnePlace(1)[0], rowToOnePlace(1)[0]});

const std::vector<std::string> kFit = {"--pair", "1", "pts.txt", "--doc", "doc.txt"};

// The additions come after a complete, valid command line, so each row shows the effect of its
// addition alone: a further --doc becomes the second one, and a bare more.txt becomes a second
// common-point file.
std::vector<std::string> fitWith(std::vector<std::string> more) {
  std::vector<std::string> arguments = kFit;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Several rows rest on small counts: 501 promised points over four rows is
// refused for the header, not as a file that ends early; leaving out R1, R2 and R3 of four points
// leaves one, too few for degree 1; a header of 3 over four rows leaves one line to be told, yet
// the fit is written with status 0.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, KoefaxCommandLineFaults,
    ::testing::Values(
        // --- usage: nothing opened, nothing written --------------------------------
        CommandCase{"unknownOption", fitWith({"--bogus"}), 2, usage("ismeretlen kapcsolo: --bogus"), After::absent,
                    After::absent},
        CommandCase{"pairValueMissing", {"pts.txt", "--pair"}, 2, usage("a kapcsolo erteke hianyzik: --pair"),
                    After::absent, After::absent},
        CommandCase{"pairOutOfRange", {"--pair", "4", "pts.txt"}, 2,
                    usage("a --pair erteke 1, 2 vagy 3 lehet, nem 4"), After::absent, After::absent},
        CommandCase{"pairMissing", {"pts.txt"}, 2, usage("a --pair kapcsolo kotelezo"), After::absent, After::absent},
        CommandCase{"commonPointsMissing", {"--pair", "1"}, 2, usage("a kozos pontok fajljanak neve hianyzik"),
                    After::absent, After::absent},
        CommandCase{"twoCommonPointFiles", fitWith({"more.txt"}), 2,
                    usage("tobb kozos pont fajl van megadva: more.txt"), After::absent, After::absent},
        CommandCase{"docTwice", fitWith({"--doc", "other.txt"}), 2, usage("a kapcsolo ketszer szerepel: --doc"),
                    After::absent, After::absent},
        CommandCase{"emptyValue", {"--pair", "1", "pts.txt", "--doc="}, 2, usage("a kapcsolo erteke ures: --doc"),
                    After::absent, After::absent},
        CommandCase{"consoleWithoutDoc", {"--pair", "1", "CON"}, 2,
                    usage("eszkozrol olvasott kozos pontokhoz a --doc kapcsolo kotelezo"), After::absent,
                    After::absent},
        // --- faults before anything is written -------------------------------------
        CommandCase{"commonPointsNotThere", {"--pair", "1", "nincs.txt", "--doc", "doc.txt"}, 1,
                    fault("*** A kért fájl nem létezik: nincs.txt ***"), After::absent, After::absent},
        CommandCase{"commonPointsAFolder", {"--pair", "1", "sub", "--doc", "doc.txt"}, 1,
                    fault("*** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz): sub ***"),
                    After::absent, After::absent},
        CommandCase{"coefficientFolderNotThere", fitWith({"--coefficients", "nowhere"}), 1,
                    fault("*** Az együtthatófájl directory-ja nem létezik, vagy nem directory: nowhere ***"),
                    After::absent, After::absent},
        // --- documentation names refused --------------------------------------------
        CommandCase{"docIsTheCommonPoints", {"--pair", "1", "pts.txt", "--doc", "./pts.txt"}, 1,
                    fault("*** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok: "
                          "./pts.txt ***"),
                    After::absent, After::absent, Older::none, kFourPoints, "EOV_SZT.POL", "nothing"},
        CommandCase{"docIsTheCoefficientFile", {"--pair", "1", "pts.txt", "--doc", "EOV_SZT.POL"}, 1,
                    fault("*** A dokumentáció nem kerülhet az együtthatófájlba: EOV_SZT.POL ***"), After::absent,
                    After::absent, Older::none, kFourPoints, "EOV_SZT.POL", "EOV_SZT.POL"},
        CommandCase{"docIsACoefficientFileOfTheFolder",
                    {"--pair", "1", "pts.txt", "--coefficients", "out", "--doc", "out/EOV_GAK.POL"}, 1,
                    fault("*** A dokumentáció nem kerülhet az együtthatófájlba: out/EOV_GAK.POL ***"), After::absent,
                    After::absent, Older::none, kFourPoints, "out/EOV_SZT.POL", "out/EOV_GAK.POL"},
        CommandCase{"docIsACoefficientFileNameHere",
                    {"--pair", "1", "pts.txt", "--coefficients", "out", "--doc", "EOV_WGS.POL"}, 1,
                    fault("*** A dokumentáció nem kerülhet az együtthatófájlba: EOV_WGS.POL ***"), After::absent,
                    After::absent, Older::none, kFourPoints, "out/EOV_SZT.POL", "EOV_WGS.POL"},
        CommandCase{"docIsAFolder", {"--pair", "1", "pts.txt", "--doc", "sub"}, 1,
                    fault("*** A dokumentáció neve egy directory, nem fájl: sub ***"), After::absent, After::absent,
                    Older::none, kFourPoints, "EOV_SZT.POL", "nothing"},
        CommandCase{"docIsAPipe", {"--pair", "1", "pts.txt", "--doc", "pipe"}, 1,
                    fault("*** A dokumentáció neve csővezeték vagy socket, nem fájl: pipe ***"), After::absent,
                    After::absent, Older::none, kFourPoints, "EOV_SZT.POL", "nothing"},
        CommandCase{"docIsTheStandardOutput", {"--pair", "1", "pts.txt", "--doc", "stdout.bin"}, 1,
                    fault("*** A dokumentáció nem kerülhet a program saját bemenetére vagy kimenetére: "
                          "stdout.bin ***"),
                    After::absent, After::absent, Older::none, kFourPoints, "EOV_SZT.POL", "nothing"},
        CommandCase{"docIsTheConsole", {"--pair", "1", "pts.txt", "--doc", "CON"}, 1,
                    fault("*** A dokumentáció nem kerülhet a program saját bemenetére vagy kimenetére: CON ***"),
                    After::absent, After::absent},
        CommandCase{"docCannotBeMade", {"--pair", "1", "pts.txt", "--doc", "nowhere/doc.txt"}, 1,
                    fault("*** A dokumentációs fájl nem hozható létre: nowhere/doc.txt ***"), After::absent,
                    After::absent},
        CommandCase{"coefficientsOverTheCommonPoints", {"--pair", "1", "EOV_SZT.POL", "--doc", "doc.txt"}, 1,
                    fault("*** Az együtthatófájl nem kerülhet a közös pontok helyére: EOV_SZT.POL ***"),
                    After::older, After::absent, Older::coefficients},
        // --- the header refused: the job ran its course, 3 --------------------------
        CommandCase{"degreeRefused", kFit, 3,
                    fault("*** A fokszám a beolvasott közös pontok alapján legfeljebb 3 lehet: pts.txt ***"),
                    After::older, After::titleOnly, Older::coefficients, commonPointText(4, 4, rowToOnePlace(4))},
        CommandCase{"tooManyPointsRefused", kFit, 3,
                    fault("*** A közös pontok száma legfeljebb 500 lehet: pts.txt ***"), After::absent,
                    After::titleOnly, Older::none, commonPointText(0, 501, rowToOnePlace(4))},
        CommandCase{"headerRefusedOverAnOlderDocumentation", kFit, 3,
                    fault("*** Nincs közös pont: a közös pontok száma legalább 1 legyen: pts.txt ***"),
                    After::older, After::older, Older::both, commonPointText(0, 0, {})},
        // --- faults of the job --------------------------------------------------------
        CommandCase{"fitSingular", kFit, 1,
                    fault("*** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom együtthatói nem "
                          "határozhatók meg: pts.txt ***"),
                    After::older, After::written, Older::coefficients, kOnePlace},
        CommandCase{"pointLineUnreadable", kFit, 1, fault("*** Hibás adat: pts.txt, 4. sor ***"),
                    After::older, After::written, Older::coefficients,
                    commonPointText(0, 4, {rowToOnePlace(1)[0], " R2        650000.1x0"})},
        CommandCase{"wgsSecondsUnreadable", {"--pair", "3", "pts.txt", "--doc", "doc.txt"}, 1,
                    fault("*** Hibás adatformátum az input fájl 5. sorában: pts.txt ***"), After::absent,
                    After::written, Older::none, readBytes(koefaxFixture("wgs_bad_seconds.txt")), "EOV_WGS.POL"},
        CommandCase{"fileShorterThanItsHeader", kFit, 1,
                    fault("*** A fejléc szerint 6 közös pont van, de az input fájl 4 pont után véget ér: pts.txt ***"),
                    After::absent,
                    After::written, Older::none, commonPointText(0, 6, rowToOnePlace(4))},
        CommandCase{"wgsFileShorterThanItsHeader", {"--pair", "3", "pts.txt", "--doc", "doc.txt"}, 1,
                    fault("*** A fejléc szerint 5 közös pont van, de az input fájl 3 pont után véget ér: pts.txt ***"),
                    After::absent, After::written, Older::none, wgsPoints(5, 3), "EOV_WGS.POL"},
        // --- points left out by name --------------------------------------------------
        CommandCase{"excludedNameNotInTheFile", fitWith({"--exclude", "R2,NOPE"}), 1,
                    fault("*** A kihagyandó pont nincs a közös pontok között: NOPE ***"), After::older,
                    After::written, Older::coefficients},
        CommandCase{"excludedDownToOnePointAtDegreeOne", fitWith({"--exclude", "R1,R2,R3"}), 3,
                    fault("*** Egy közös pont alapján a fokszám csak 0 lehet (eltolás): pts.txt ***"),
                    After::older, After::written, Older::coefficients, commonPointText(1, 4, rowToOnePlace(4))},
        // --- coefficients written, or kept by --no-clobber --------------------------
        CommandCase{"olderCoefficientFileReplacedWhole", kFit, 0, "", After::written, After::written,
                    Older::coefficients},
        CommandCase{"linesBeyondTheHeaderTold", kFit, 0,
                    fault("*** A fejléc szerint 3 közös pont van, de az input fájlban utánuk még 1 nem üres sor áll: "
                          "ezeket a program nem olvasta be: pts.txt ***"),
                    After::written, After::written, Older::none, commonPointText(0, 3, rowToOnePlace(4))},
        CommandCase{"intoAnotherFolder", fitWith({"--coefficients", "out"}), 0, "", After::written, After::written,
                    Older::none, kFourPoints, "out/EOV_SZT.POL"},
        CommandCase{"noClobberKeepsTheOlderFile", fitWith({"--no-clobber"}), 3,
                    fault("*** Az együtthatófájl már létezik, a --no-clobber megtartja: EOV_SZT.POL ***"),
                    After::older, After::older, Older::both},
        CommandCase{"noClobberWritesANewFile", fitWith({"--no-clobber"}), 0, "", After::written, After::written}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.what); });

// The points read from the console: the documentation must be named, and
// points that end before the header's count are a file that ends early,
// status 1 (the command line's 2 is its usage error).
using KoefaxCommandLineConsole = KoefaxTest;

// Both runs share one directory, so the first run's traces matter to the second: its coefficient
// file is removed in between, while doc.txt stays and the second run meets it as an older
// documentation.
TEST_F(KoefaxCommandLineConsole, CommonPointsFromTheConsole) {
  const ProgramRun whole = runWithArguments("koefax", {"--pair", "1", "CON", "--doc", "doc.txt"}, dir_, kFourPoints);
  EXPECT_EQ(whole.status, 0) << whole.err;
  // The size alone is checked here; the bytes of a fit are compared in the table test above.
  EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
  // Without this the first run's file would still be there, and the last check would fail whatever
  // the second run did.
  fs::remove(dir_ / "EOV_SZT.POL");
  // The header promises six points and the input ends after four, so the fit must not be made from
  // the points that did arrive.
  const ProgramRun cut =
      runWithArguments("koefax", {"--pair", "1", "CON", "--doc", "doc.txt"}, dir_, commonPointText(0, 6, rowToOnePlace(4)));
  EXPECT_EQ(cut.status, 1);
  EXPECT_FALSE(exists("EOV_SZT.POL"));
}

}  // namespace
}  // namespace mx
