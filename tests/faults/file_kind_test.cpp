// Names of files to read that lead to no plain file, through the built
// programs: meridax's input file, koefax's common-point file, and the
// coefficient files meridax reads and koefax writes, each a FIFO that
// nothing writes to, a socket or a directory.  No open waits (a FIFO
// without a writer would hold an open for ever; the runs are killed at
// the time limit, and a run killed there fails the test), each is told in
// a message of its own, not as a missing file, and the question comes
// again where there is one.  What the name leads to stays as it was.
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

// The names of the cases, made in the test's directory.
void fifoFile(const fs::path& dir, const char* name) { makeFifo(dir / name); }
void boundSocket(const fs::path&, const char* name) { makeSocket(name); }
void folder(const fs::path& dir, const char* name) {
  fs::create_directory(dir / name);
  writeBytes(dir / name / "BENNE.TXT", "a file in the folder\r\n");
}
void linkToADirectory(const fs::path& dir, const char* name) {
  folder(dir, "ADATOK");
  fs::create_symlink("ADATOK", dir / name);
}

struct KindCase {
  const char* what;
  void (*make)(const fs::path& dir, const char* name);
  const char* name;  // what is made, and typed where a name is typed
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.what; }

// (/, /, "   *** A kért név nem közönséges fájl ... ***", /, 7X, "(Kilépés ...)")
void notAPlainFile(Transcript& t) {
  t.empty(2)
      .record("   *** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz). ***")
      .record("       (Kilépés a programból:  ^C -vel)");
}

const auto kInputCases = ::testing::Values(KindCase{"fifoNobodyWrites", fifoFile, "CSO"},
                                           KindCase{"socket", boundSocket, "SOCK"},
                                           KindCase{"directory", folder, "ADATOK"},
                                           KindCase{"linkToADirectory", linkToADirectory, "LINK"});

// --- meridax: the input file -----------------------------------------------------------

class MeridaxInputKind : public ScratchTest, public ::testing::WithParamInterface<KindCase> {};

// The name, its message, the prompt again, PONTOK.DAT, and the job runs.
TEST_P(MeridaxInputKind, IsRefusedAndAskedAgain) {
  const KindCase& c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", kSztPointFile);
  c.make(dir_, c.name);
  const std::set<std::string> runFiles = {"answers.txt", "KI.DAT"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const RunEnd end = runOne({.program = "meridax", .directory = dir_,
                             .answers = sztToHerAnswers(std::string(c.name) + "\nPONTOK.DAT\n", "I\nKI.DAT\n")});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  FileJobDialogue dialogue;
  dialogue.inputFile = [](Transcript& t) {
    meridaxInputFilePrompt(t);
    notAPlainFile(t);
    meridaxInputFilePrompt(t);
  };
  const std::string wanted = sztToHerScreen(dialogue);
  EXPECT_BYTES(wanted, withComputedFieldsMarked(wanted, end.out));
  expectSztToHerRecords(readBytes(dir_ / "KI.DAT"));
  EXPECT_EQ(snapshotOf(dir_, runFiles), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeridaxInputKind, kInputCases,
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.what); });

// --- koefax: the common-point file -----------------------------------------------------

class KoefaxInputKind : public KoefaxTest, public ::testing::WithParamInterface<KindCase> {};

// Pair 1: the name, its message, the question again, pts.txt, and the job runs.
TEST_P(KoefaxInputKind, IsRefusedAndAskedAgain) {
  const KindCase& c = GetParam();
  copyFixture("szt_degree0.txt");
  c.make(dir_, c.name);
  const std::set<std::string> runFiles = {"answers.txt", "doc.txt", "EOV_SZT.POL"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const RunEnd end = runOne({.program = "koefax", .directory = dir_,
                             .answers = std::string("1\n") + c.name + "\npts.txt\ndoc.txt\n"});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, kSztLabel);
  notAPlainFile(t);
  inputQuestion(t, kSztLabel);
  documentationQuestion(t);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), end.out);
  EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
  EXPECT_EQ(snapshotOf(dir_, runFiles), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KoefaxInputKind, kInputCases,
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.what); });

// --- meridax: a coefficient file -------------------------------------------------------

struct CoefficientCase {
  const char* what;
  void (*make)(const fs::path& dir, const char* name);
  const char* file;     // the coefficient file that is no plain file
  const char* systems;  // a route that needs it: source and target, one answer a line
};

void PrintTo(const CoefficientCase& c, std::ostream* os) { *os << c.what; }

class MeridaxCoefficientKind : public ScratchTest, public ::testing::WithParamInterface<CoefficientCase> {};

// Right after the two systems are chosen: the damaged-file refusal that
// names the file, the menu again, then SZT to HER, which needs no file,
// and the job runs.
TEST_P(MeridaxCoefficientKind, IsADamagedFileToldWhenTheSystemsAreChosen) {
  const CoefficientCase& c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", kSztPointFile);
  c.make(dir_, c.file);
  const std::set<std::string> runFiles = {"answers.txt", "KI.DAT"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const RunEnd end = runOne({.program = "meridax", .directory = dir_,
                             .answers = sztToHerAnswers("PONTOK.DAT\n", "I\nKI.DAT\n", c.systems)});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  FileJobDialogue dialogue;
  dialogue.systems = [&c](Transcript& t) {
    meridaxSystems(t);
    // (/, /, /, /, "   ", A, /, /): the record layer's fault text.
    t.empty(4).record(std::string("   *** Hibás együtthatófájl: ") + c.file + " (nem közönséges fájl) ***").empty(2);
    meridaxSystems(t);
  };
  const std::string wanted = sztToHerScreen(dialogue);
  EXPECT_BYTES(wanted, withComputedFieldsMarked(wanted, end.out));
  expectSztToHerRecords(readBytes(dir_ / "KI.DAT"));
  EXPECT_EQ(snapshotOf(dir_, runFiles), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeridaxCoefficientKind,
    ::testing::Values(CoefficientCase{"eovSztADirectory", folder, "EOV_SZT.POL", "5\n1\n"},
                      CoefficientCase{"eovSztAFifoNobodyWrites", fifoFile, "EOV_SZT.POL", "1\n5\n"},
                      CoefficientCase{"eovGakAFifoNobodyWrites", fifoFile, "EOV_GAK.POL", "5\n9\n"},
                      CoefficientCase{"eovWgsASocket", boundSocket, "EOV_WGS.POL", "11\n5\n"},
                      CoefficientCase{"eovWgsALinkToADirectory", linkToADirectory, "EOV_WGS.POL", "5\n11\n"}),
    [](const ::testing::TestParamInfo<CoefficientCase>& info) { return std::string(info.param.what); });

// --- koefax: the coefficient file it writes ---------------------------------------------

class KoefaxCoefficientKind : public KoefaxTest, public ::testing::WithParamInterface<KindCase> {};

// EOV_SZT.POL is there, so the replacing is asked; after I it cannot be
// opened for writing: told, status 1, and it stays what it was.
TEST_P(KoefaxCoefficientKind, IsToldAndLeftAsItWas) {
  const KindCase& c = GetParam();
  copyFixture("szt_degree0.txt");
  c.make(dir_, c.name);
  const std::set<std::string> runFiles = {"answers.txt", "doc.txt"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const RunEnd end = runOne({.program = "koefax", .directory = dir_, .answers = "1\npts.txt\ndoc.txt\nI\n"});
  ASSERT_FALSE(end.timedOut) << "the open waited";
  EXPECT_EQ(end.status, 1) << describeEnd(end) << "\n" << end.err;

  Transcript t = dialogueUpToTheHeader(kSztLabel);
  overwriteQuestion(t, "EOV_SZT.POL");
  // (/, /, /, 3X, "*** Az ", A11, " fájl nem nyitható meg írásra, a tartalma változatlan. ***")
  t.empty(3).record("   *** Az EOV_SZT.POL fájl nem nyitható meg írásra, a tartalma változatlan. ***");
  EXPECT_BYTES(t.bytes(), end.out);
  EXPECT_EQ(snapshotOf(dir_, runFiles), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KoefaxCoefficientKind,
                         ::testing::Values(KindCase{"fifoNobodyReads", fifoFile, "EOV_SZT.POL"},
                                           KindCase{"socket", boundSocket, "EOV_SZT.POL"},
                                           KindCase{"directory", folder, "EOV_SZT.POL"}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
