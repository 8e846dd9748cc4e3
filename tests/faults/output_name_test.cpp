// Names of files that are replaced without a question (meridax's output
// file, koefax's documentation file), through the built programs: a name
// that leads to the job's input file, to a coefficient file of the current
// directory, to the program's own standard input or output, to a directory,
// a FIFO or a socket is refused with a message of its own and the question
// comes again; a good name is then taken.  Names are told apart by the file
// they lead to, not by their spelling: ./NAME, a path through a folder, a
// hard link and a symbolic link are the same file.  Whatever the refused
// name led to is left as it was, byte for byte, and no open waits: a FIFO
// nobody reads does not hold the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "directory_snapshot.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"
#include "meridax_file_job.hpp"
#include "screen_diff.hpp"
#include "special_files.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Where the screen goes: a file of the test's directory, as a captured
// listing, or the pipe of the run.
constexpr auto kScreenFile = "screen.txt";
enum class Screen { file, pipe };

// Older coefficient files, each its own bytes; the jobs need none of them.
void coefficientFiles(const fs::path& dir, bool withSzt) {
  if (withSzt) writeBytes(dir / "EOV_SZT.POL", "older EOV-SZT coefficients" + std::string(376, '.'));
  writeBytes(dir / "EOV_GAK.POL", "older EOV-GAK coefficients" + std::string(376, ','));
  writeBytes(dir / "EOV_WGS.POL", "older EOV-WGS coefficients" + std::string(376, ';'));
}

// A folder with a file in it.
void folder(const fs::path& dir, const std::string& name) {
  fs::create_directory(dir / name);
  writeBytes(dir / name / "BENNE.TXT", "a file in the folder\r\n");
}

// A record's text as the screen shows it: without its line control.
std::string shown(const char* record) { return cp(record + 1); }

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// --- meridax: the output file ---------------------------------------------------------

struct MeridaxCase {
  const char* what;
  void (*make)(const fs::path& dir);  // what the refused name leads to, beside PONTOK.DAT
  const char* typed;                  // the refused output name
  const char* message;                // the refusal, after the record's line control
  Screen screen = Screen::file;
};

void PrintTo(const MeridaxCase& c, std::ostream* os) { *os << c.what; }

class MeridaxOutputName : public ScratchTest, public ::testing::WithParamInterface<MeridaxCase> {};

// The job's screen: the output question, the refused name and its message,
// the question again, KI.DAT; then no printout, and the end.
TEST_P(MeridaxOutputName, IsRefusedAndAskedAgain) {
  const MeridaxCase& c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", kSztPointFile);
  c.make(dir_);
  const std::set<std::string> runFiles = {"answers.txt", kScreenFile, "KI.DAT"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const std::string answers = sztToHerAnswers("PONTOK.DAT\n", std::string("I\n") + c.typed + "\nI\nKI.DAT\n");
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = answers,
                             .standardOutput = c.screen == Screen::file ? kScreenFile : ""});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  FileJobDialogue dialogue;
  dialogue.outputFile = [&c](Transcript& t) {
    meridaxOutputQuestion(t);
    meridaxOutputFilePrompt(t);
    t.empty().record(c.message);  // (/, "   *** ... ***")
    meridaxOutputQuestion(t);
    meridaxOutputFilePrompt(t);
  };
  const std::string wanted = sztToHerScreen(dialogue);
  EXPECT_BYTES(wanted, withComputedFieldsMarked(wanted, end.out));
  EXPECT_EQ(occurrences(end.out, shown(c.message)), 1u);

  expectSztToHerRecords(readBytes(dir_ / "KI.DAT"));
  EXPECT_EQ(snapshotOf(dir_, runFiles), before) << "a file the refused name led to was touched";
  EXPECT_EQ(readBytes(dir_ / "answers.txt"), answers);
}

constexpr auto kIsInput = "   *** Az output fájl nem lehet a feladat input fájlja! ***";
constexpr auto kIsSzt = "   *** Az output fájl nem lehet együtthatófájl: EOV_SZT.POL ***";
constexpr auto kIsGak = "   *** Az output fájl nem lehet együtthatófájl: EOV_GAK.POL ***";
constexpr auto kIsWgs = "   *** Az output fájl nem lehet együtthatófájl: EOV_WGS.POL ***";
constexpr auto kIsStandard = "   *** Az output fájl nem lehet a program saját bemenete vagy kimenete! ***";
constexpr auto kIsDirectory = "   *** A megadott név egy directory, nem fájl! ***";
constexpr auto kIsPipe = "   *** A megadott név csővezeték vagy socket, nem fájl! ***";

void nothing(const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Names, MeridaxOutputName,
    ::testing::Values(
        MeridaxCase{"inputFile", nothing, "PONTOK.DAT", kIsInput},
        MeridaxCase{"inputFileFromTheCurrentDirectory", nothing, "./PONTOK.DAT", kIsInput},
        MeridaxCase{"inputFileThroughAFolder", [](const fs::path& d) { folder(d, "ADATOK"); },
                    "ADATOK/../PONTOK.DAT", kIsInput},
        MeridaxCase{"hardLinkToTheInputFile",
                    [](const fs::path& d) { fs::create_hard_link(d / "PONTOK.DAT", d / "MASIK.DAT"); }, "MASIK.DAT",
                    kIsInput},
        MeridaxCase{"symbolicLinkToTheInputFile",
                    [](const fs::path& d) { fs::create_symlink("PONTOK.DAT", d / "LINK.DAT"); }, "LINK.DAT", kIsInput},
        MeridaxCase{"eovSztCoefficientFile", [](const fs::path& d) { coefficientFiles(d, true); }, "EOV_SZT.POL", kIsSzt},
        MeridaxCase{"eovGakCoefficientFile", [](const fs::path& d) { coefficientFiles(d, true); }, "EOV_GAK.POL", kIsGak},
        MeridaxCase{"eovWgsCoefficientFileFromTheCurrentDirectory",
                    [](const fs::path& d) { coefficientFiles(d, true); }, "./EOV_WGS.POL", kIsWgs},
        MeridaxCase{"symbolicLinkToACoefficientFile",
                    [](const fs::path& d) {
                      coefficientFiles(d, true);
                      fs::create_symlink("EOV_GAK.POL", d / "EGYUTT.POL");
                    },
                    "EGYUTT.POL", kIsGak},
        MeridaxCase{"standardOutputCapturedInAFile", nothing, "/dev/stdout", kIsStandard},
        MeridaxCase{"capturedListingByItsName", nothing, kScreenFile, kIsStandard},
        MeridaxCase{"standardOutputAPipe", nothing, "/dev/stdout", kIsStandard, Screen::pipe},
        MeridaxCase{"standardInput", nothing, "/dev/stdin", kIsStandard},
        MeridaxCase{"answersByTheirName", nothing, "answers.txt", kIsStandard},
        MeridaxCase{"directory", [](const fs::path& d) { folder(d, "ADATOK"); }, "ADATOK", kIsDirectory},
        MeridaxCase{"currentDirectory", nothing, ".", kIsDirectory},
        MeridaxCase{"fifoNobodyReads", [](const fs::path& d) { makeFifo(d / "CSO"); }, "CSO", kIsPipe},
        MeridaxCase{"socket", [](const fs::path&) { makeSocket("SOCK"); }, "SOCK", kIsPipe}),
    [](const ::testing::TestParamInfo<MeridaxCase>& info) { return std::string(info.param.what); });

// --- koefax: the documentation file ---------------------------------------------------

struct KoefaxCase {
  const char* what;
  void (*make)(const fs::path& dir);  // what the refused name leads to, beside pts.txt
  const char* typed;                  // the refused documentation name
  const char* message;
  Screen screen = Screen::file;
};

void PrintTo(const KoefaxCase& c, std::ostream* os) { *os << c.what; }

class KoefaxDocumentationName : public KoefaxTest, public ::testing::WithParamInterface<KoefaxCase> {};

// Pair 1 (EOV and SZT) with the degree-0 points: the refused name and its
// message, the question again, doc.txt, and the job runs to its end.
TEST_P(KoefaxDocumentationName, IsRefusedAndAskedAgain) {
  const KoefaxCase& c = GetParam();
  copyFixture("szt_degree0.txt");
  c.make(dir_);
  const std::set<std::string> runFiles = {"answers.txt", kScreenFile, "doc.txt", "EOV_SZT.POL"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const std::string answers = std::string("1\npts.txt\n") + c.typed + "\ndoc.txt\n";
  const RunEnd end = runOne({.program = "koefax", .directory = dir_, .answers = answers,
                             .standardOutput = c.screen == Screen::file ? kScreenFile : ""});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  Transcript t = dialogueUpToTheHeader(kSztLabel);
  t.empty(2).record(c.message);  // (/, /, "   *** ... ***")
  documentationQuestion(t);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), end.out);
  EXPECT_EQ(occurrences(end.out, shown(c.message)), 1u);

  EXPECT_TRUE(file("doc.txt").starts_with(crlfLines(kDocumentTitle)));
  EXPECT_NE(file("doc.txt").find("Sulyponti koordinatak"), std::string::npos);
  EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
  EXPECT_EQ(snapshotOf(dir_, runFiles), before) << "a file the refused name led to was touched";
  EXPECT_EQ(file("answers.txt"), answers);
}

constexpr auto kDocIsInput = "   *** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok! ***";
constexpr auto kDocIsSzt = "   *** A dokumentáció nem kerülhet az együtthatófájlba: EOV_SZT.POL ***";
constexpr auto kDocIsGak = "   *** A dokumentáció nem kerülhet az együtthatófájlba: EOV_GAK.POL ***";
constexpr auto kDocIsWgs = "   *** A dokumentáció nem kerülhet az együtthatófájlba: EOV_WGS.POL ***";
constexpr auto kDocIsStandard = "   *** A dokumentáció nem kerülhet a program saját bemenetére vagy kimenetére! ***";

// The other pairs' coefficient files; EOV_SZT.POL is the one this job makes.
void otherCoefficientFiles(const fs::path& d) { coefficientFiles(d, false); }

INSTANTIATE_TEST_SUITE_P(
    Names, KoefaxDocumentationName,
    ::testing::Values(
        KoefaxCase{"inputFile", nothing, "pts.txt", kDocIsInput},
        KoefaxCase{"inputFileFromTheCurrentDirectory", nothing, "./pts.txt", kDocIsInput},
        KoefaxCase{"hardLinkToTheInputFile",
                   [](const fs::path& d) { fs::create_hard_link(d / "pts.txt", d / "kozos.txt"); }, "kozos.txt",
                   kDocIsInput},
        KoefaxCase{"symbolicLinkToTheInputFile",
                   [](const fs::path& d) { fs::create_symlink("pts.txt", d / "link.txt"); }, "link.txt", kDocIsInput},
        KoefaxCase{"anotherPairsCoefficientFile", otherCoefficientFiles, "EOV_GAK.POL", kDocIsGak},
        KoefaxCase{"thirdPairsCoefficientFileFromTheCurrentDirectory", otherCoefficientFiles, "./EOV_WGS.POL",
                   kDocIsWgs},
        KoefaxCase{"symbolicLinkToACoefficientFile",
                   [](const fs::path& d) {
                     otherCoefficientFiles(d);
                     fs::create_symlink("EOV_GAK.POL", d / "egyutt.pol");
                   },
                   "egyutt.pol", kDocIsGak},
        KoefaxCase{"ownCoefficientFileYetToBeMade", nothing, "EOV_SZT.POL", kDocIsSzt},
        KoefaxCase{"ownCoefficientFileYetToBeMadeFromTheCurrentDirectory", nothing, "./EOV_SZT.POL", kDocIsSzt},
        KoefaxCase{"linkToTheOwnCoefficientFileYetToBeMade",
                   [](const fs::path& d) { fs::create_symlink("EOV_SZT.POL", d / "jegyzet.txt"); }, "jegyzet.txt",
                   kDocIsSzt},
        KoefaxCase{"ownCoefficientFileYetToBeMadeThroughAFolder", [](const fs::path& d) { folder(d, "adatok"); },
                   "adatok/../EOV_SZT.POL", kDocIsSzt},
        KoefaxCase{"standardOutputCapturedInAFile", nothing, "/dev/stdout", kDocIsStandard},
        KoefaxCase{"capturedListingByItsName", nothing, kScreenFile, kDocIsStandard},
        KoefaxCase{"standardOutputAPipe", nothing, "/dev/stdout", kDocIsStandard, Screen::pipe},
        KoefaxCase{"standardInput", nothing, "/dev/stdin", kDocIsStandard},
        KoefaxCase{"answersByTheirName", nothing, "answers.txt", kDocIsStandard},
        KoefaxCase{"directory", [](const fs::path& d) { folder(d, "adatok"); }, "adatok", kIsDirectory},
        KoefaxCase{"currentDirectory", nothing, ".", kIsDirectory},
        KoefaxCase{"fifoNobodyReads", [](const fs::path& d) { makeFifo(d / "cso"); }, "cso", kIsPipe},
        KoefaxCase{"socket", [](const fs::path&) { makeSocket("sock"); }, "sock", kIsPipe}),
    [](const ::testing::TestParamInfo<KoefaxCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
