// Files that cannot take their bytes, through the built programs: a disk
// that fills up part way (a limit on file sizes), the full device, a
// directory the program may not write, the printer spooler failing, and the
// second direction of a fit that cannot be solved.  Each is told in a clear
// message, nothing crashes or hangs, and no file is left that would pass
// for complete: a file that could not be finished is not made at all (the
// older files that a failed run leaves as they were are tested in
// whole_file_test.cpp).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Twenty SZT points near the origin, 51 bytes a line: an output file of
// about 1 kB.
std::string sztPoints() {
  std::string text;
  char line[80];
  for (int i = 0; i < 20; ++i) {
    std::snprintf(line, sizeof line, " S%-9d  %12.3f  %12.3f  %9.3f\r\n", i + 1, 1000.0 * i, -500.0 * i, 100.0);
    text += line;
  }
  return text;
}

// The screen line of an output file that was not written.
std::string outputFault(const std::string& name) {
  Transcript t;  // after the name was typed
  t.empty().record("   *** Az output fájl nem hozható létre, vagy nem írható: " + name + " ***");
  return t.bytes();
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A directory that the program may read but not write: for root, the run
// takes nobody's rights (the test directories belong to root); otherwise
// the directory loses its write permission until the test ends.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const fs::path& dir) : dir_(dir) {
    if (::geteuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  }
  ~ReadOnlyDirectory() {
    if (::geteuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

 private:
  fs::path dir_;
};

// --- meridax: the output file ----------------------------------------------------

enum class OutputPlace { sizeLimit, fullDeviceLink, readOnlyDirectory };

struct OutputCase {
  const char* what;
  OutputPlace place;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.what; }

class OutputFileFault : public ProgramTest, public ::testing::WithParamInterface<OutputCase> {};

// 20 SZT points to HER from a file: the page wait, the output file KI.DAT
// that fails, the question again, N, no printout, leave.
TEST_P(OutputFileFault, IsToldAndLeavesNoPartOfTheFile) {
  const OutputCase c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", sztPoints());
  RunSetup setup{.program = "meridax",
                 .directory = dir_,
                 .answers = "2026-12-21\nTele lemez\nD\nPONTOK.DAT\n1\n2\n\nI\nKI.DAT\nN\nN\nI\n"};
  if (c.place == OutputPlace::sizeLimit) setup.fileSizeLimit = 512;
  if (c.place == OutputPlace::fullDeviceLink) fs::create_symlink("/dev/full", dir_ / "KI.DAT");
  if (c.place == OutputPlace::readOnlyDirectory) setup.unprivileged = true;
  RunEnd end;
  {
    const ReadOnlyDirectory readOnly(c.place == OutputPlace::readOnlyDirectory ? dir_ : dir_ / "none");
    if (c.place != OutputPlace::readOnlyDirectory) fs::create_directories(dir_ / "none");
    end = runOne(setup);
  }
  if (end.status == kCannotStartUnprivileged && c.place == OutputPlace::readOnlyDirectory) {
    GTEST_SKIP() << "the program cannot be run without root's rights here";
  }
  // The run ends normally, but the output file asked for was not made.
  EXPECT_EQ(end.status, 3) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(occurrences(end.out, outputFault("KI.DAT")), 1u);
  EXPECT_EQ(occurrences(end.out, cp("Kéri diszkre a transzformált koordinátákat?")), 2u) << "asked again after the fault";
  if (c.place == OutputPlace::fullDeviceLink) {
    // The link is not the output file's to remove.
    EXPECT_TRUE(fs::is_symlink(dir_ / "KI.DAT"));
    EXPECT_EQ(fs::read_symlink(dir_ / "KI.DAT"), "/dev/full");
  } else {
    EXPECT_FALSE(fs::exists(dir_ / "KI.DAT"));
  }
}

INSTANTIATE_TEST_SUITE_P(Places, OutputFileFault,
                         ::testing::Values(OutputCase{"diskFullPartWay", OutputPlace::sizeLimit},
                                           OutputCase{"fullDeviceThroughALink", OutputPlace::fullDeviceLink},
                                           OutputCase{"readOnlyDirectory", OutputPlace::readOnlyDirectory}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.what); });

// --- meridax: the printer spooler ------------------------------------------------

struct SpoolerCase {
  const char* what;
  const char* script;  // the stand-in lp; null: none on PATH
  const char* message;
};

void PrintTo(const SpoolerCase& c, std::ostream* os) { *os << c.what; }

class SpoolerFault : public ProgramTest, public ::testing::WithParamInterface<SpoolerCase> {};

TEST_P(SpoolerFault, IsToldAndTheRunGoesOn) {
  const SpoolerCase c = GetParam();
  fs::create_directories(dir_ / "bin");
  if (c.script) {
    writeBytes(dir_ / "bin" / "lp", std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
  }
  // One SZT point to HER, no output file, the printout with page length 0.
  const RunEnd end = runOne({.program = "meridax",
                             .directory = dir_,
                             .answers = "2026-12-21\nNyomtato\nB\n1\n1\n2\nP1\n1000\n2000\n0\nN\nI\n0\nI\n",
                             .path = (dir_ / "bin").string()});
  EXPECT_EQ(end.status, 3) << describeEnd(end) << ": the printout asked for was not made";
  // After the page length was typed: the fault on a line of its own, then
  // the leaving question.
  Transcript t;
  t.empty().record(std::string(" *** ") + c.message + " ***");
  const std::string told = t.bytes();
  EXPECT_EQ(occurrences(end.out, told), 1u);
  t.empty().stay("        Kilép a programból? ( I =igen; N =nem) :  ");
  EXPECT_NE(end.out.find(t.bytes()), std::string::npos) << "the leaving question follows";
}

INSTANTIATE_TEST_SUITE_P(
    Spoolers, SpoolerFault,
    ::testing::Values(
        SpoolerCase{"failing", "cat > /dev/null; exit 1", "A nyomtatás nem sikerült: a nyomtatási sorkezelő (lp) hibát jelzett."},
        SpoolerCase{"killed", "cat > /dev/null; kill -KILL $$", "A nyomtatás nem sikerült: a nyomtatási sorkezelő (lp) hibát jelzett."},
        SpoolerCase{"missing", nullptr, "A nyomtatás nem sikerült: nincs nyomtatási sorkezelő (lp)."}),
    [](const ::testing::TestParamInfo<SpoolerCase>& info) { return std::string(info.param.what); });

// --- koefax: files it cannot finish ---------------------------------------------------

// The names in `dir`, but for the answers the run was given.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() != "answers.txt") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// meridax reading the coefficient file that `dir` holds, for one EOV point to SZT.
RunEnd meridaxEovToSzt(const fs::path& dir) {
  return runOne({.program = "meridax", .directory = dir, .answers = "2026-12-21\nEgy pont\nB\n1\n5\n1\nP1\n650000\n200000\n0\nN\nN\nI\n"});
}

using KoefaxFault = KoefaxTest;

// A disk that takes 300 bytes of any file: the coefficient file of 402
// bytes and the documentation cannot be written whole.  Both are told, the
// run ends with status 1, and neither is made: no half file that meridax
// might read, nothing beside the common points.
TEST_F(KoefaxFault, DiskFullPartWayMakesNeitherFile) {
  copyFixture("szt_degree0.txt");
  const RunEnd end = runOne({.program = "koefax", .directory = dir_, .answers = "1\npts.txt\ndoc.txt\n", .fileSizeLimit = 300});
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  t.empty(2).record("   *** Az EOV_SZT.POL fájl írása nem sikerült! ***");
  t.empty(2).record("   *** A dokumentációs fájl írása nem sikerült! ***");
  EXPECT_BYTES(t.bytes(), end.out);
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"pts.txt"});
}

// EOV points apart, their SZT points at one place: the first direction is
// fitted, the second cannot be solved.  Both directions are computed before
// a record is written, so the older file the operator agreed to replace is
// kept byte for byte (and still serves meridax), and where there was none
// no record is written; the console and the documentation tell the fault.
struct SecondDirectionCase {
  const char* what;
  bool olderFile;
};

void PrintTo(const SecondDirectionCase& c, std::ostream* os) { *os << c.what; }

class KoefaxSecondDirection : public KoefaxTest, public ::testing::WithParamInterface<SecondDirectionCase> {};

TEST_P(KoefaxSecondDirection, SingularWritesNoRecordAndKeepsTheOlderFile) {
  const SecondDirectionCase& c = GetParam();
  writeBytes(dir_ / "pts.txt", std::string("  1\r\n   3\r\n") +
                                   planeLine("C1", "650000.000", "200000.000", "-10000.000", "15000.000") + "\r\n" +
                                   planeLine("C2", "650003.000", "199999.000", "-10000.000", "15000.000") + "\r\n" +
                                   planeLine("C3", "649997.000", "200001.000", "-10000.000", "15000.000") + "\r\n");
  const std::string older = readBytes(examplesDir() / "EOV_SZT.POL");
  if (c.olderFile) writeBytes(dir_ / "EOV_SZT.POL", older);
  const ProgramRun r = koefax(c.olderFile ? "1\npts.txt\ndoc.txt\nI\n" : "1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  if (c.olderFile) overwriteQuestion(t, "EOV_SZT.POL");
  inProgress(t);
  t.empty(3)
      .record("  *** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom")
      .record("      együtthatói nem határozhatók meg! ***");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  if (c.olderFile) {
    EXPECT_BYTES(older, file("EOV_SZT.POL"));
  } else {
    EXPECT_FALSE(exists("EOV_SZT.POL"));
  }
  // The documentation holds the first direction and ends with the fault.
  const std::string doc = file("doc.txt");
  EXPECT_NE(doc.find("      A( 2)="), std::string::npos) << "the first direction is documented";
  const std::string told = crlfLines({"", "", "  *** A normalegyenletek matrixa szingularis: ebben az iranyban a",
                                      "      polinom egyutthatoi nem hatarozhatok meg! ***"});
  ASSERT_GE(doc.size(), told.size());
  EXPECT_BYTES(told, doc.substr(doc.size() - told.size()));
  const std::vector<std::string> left = c.olderFile
                                            ? std::vector<std::string>{"EOV_SZT.POL", "doc.txt", "pts.txt", "stderr.bin", "stdout.bin"}
                                            : std::vector<std::string>{"doc.txt", "pts.txt", "stderr.bin", "stdout.bin"};
  EXPECT_EQ(namesIn(dir_), left);

  if (c.olderFile) {
    const RunEnd reading = meridaxEovToSzt(dir_);
    EXPECT_EQ(reading.status, 0) << describeEnd(reading) << "\n" << reading.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, KoefaxSecondDirection,
                         ::testing::Values(SecondDirectionCase{"olderFile", true}, SecondDirectionCase{"newFile", false}),
                         [](const ::testing::TestParamInfo<SecondDirectionCase>& info) {
                           return std::string(info.param.what);
                         });

// In a directory koefax may not write, the documentation file is refused
// and asked again (a writable folder is then named); the coefficient file
// is refused as a new file, which is taken to mean that it exists, and
// after I cannot be opened either: told, status 1, nothing written.
TEST_F(KoefaxFault, ReadOnlyDirectoryRefusesTheDocumentationAndTheCoefficientFile) {
  copyFixture("szt_degree0.txt");
  fs::create_directories(dir_ / "w");
  fs::permissions(dir_ / "w", fs::perms::all);
  RunEnd end;
  {
    const ReadOnlyDirectory readOnly(dir_);
    end = runOne({.program = "koefax", .directory = dir_, .answers = "1\npts.txt\ndoc.txt\nw/doc.txt\nI\n", .unprivileged = true});
  }
  if (end.status == kCannotStartUnprivileged) GTEST_SKIP() << "the program cannot be run without root's rights here";
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  t.empty(2)
      .record("   *** A dokumentációs fájl nem hozható létre! ***")
      .record("       (Ellenőrizze a meghajtót, a directory-t és a fájl nevét.)");
  documentationQuestion(t);
  overwriteQuestion(t, "EOV_SZT.POL");
  t.empty(3).record("   *** Az EOV_SZT.POL fájl nem nyitható meg írásra, a tartalma változatlan. ***");
  EXPECT_BYTES(t.bytes(), end.out);
  EXPECT_EQ(end.status, 1) << describeEnd(end);
  EXPECT_FALSE(fs::exists(dir_ / "EOV_SZT.POL"));
  EXPECT_FALSE(fs::exists(dir_ / "doc.txt"));
  EXPECT_BYTES(crlfLines(kDocumentTitle), file("w/doc.txt"));
}

}  // namespace
}  // namespace mx
