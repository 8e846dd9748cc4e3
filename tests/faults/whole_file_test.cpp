// Files are replaced whole or not at all, through the built programs: an
// older output file of meridax, an older coefficient file and an older
// documentation file of koefax are left byte for byte by a run that cannot
// finish its file (a limit on file sizes, a fault of the fit) or that
// computes nothing (the replacing declined, a header refused, the console
// input ended), and are replaced whole by a run that can.  A name that is
// a link replaces the file the link leads to, and the link stays.  No run
// leaves a temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The names a directory holds, but for the answers the run was given and
// its captured screen.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "answers.txt" && name != "stdout.bin" && name != "stderr.bin") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

fs::perms permissionsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

// An older file's permissions that no umask gives a new file.
constexpr fs::perms kOlderPermissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

// --- meridax: the output file ----------------------------------------------------

constexpr int kJobPoints = 2000;
constexpr int kOlderRecords = 2600;
constexpr int kScreenPointsPerPage = 19;
// An output record of a plane system: 1X, A10, 2X, F12.3, 2X, F12.3, 2X,
// F9.3, and CR LF.
constexpr std::size_t kPlaneRecordBytes = 52;
// Less than the 2000 new records need, so the file fails part way.
constexpr long kOutputSizeLimit = 100000;

// SZT points a metre apart near the origin, inside the system's area.
std::string sztPoints(int count, const char* prefix) {
  std::string text;
  char line[80];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, " %s%-9d  %12.3f  %12.3f  %9.3f\r\n", prefix, i, 1.0 * i, -0.5 * i, 100.0);
    text += line;
  }
  return text;
}

// 2000 SZT points to HER from a file: the page waits, the output file
// KI.DAT; after a fault the question again and N; no printout, leave.
std::string bigJobAnswers(bool outputFails) {
  std::string answers = "2026-12-21\nNagy munka\nD\nPONTOK.DAT\n1\n2\n";
  answers += std::string(kJobPoints / kScreenPointsPerPage, '\n');
  return answers + "I\nKI.DAT\n" + (outputFails ? "N\n" : "") + "N\nI\n";
}

// The screen line of an output file that was not written.
std::string outputFault(const std::string& name) {
  Transcript t;  // after the name was typed
  t.empty().record("   *** Az output fájl nem hozható létre, vagy nem írható: " + name + " ***");
  return t.bytes();
}

struct OutputCase {
  const char* what;
  long fileSizeLimit;
  bool throughLink;  // KI.DAT is a link to files/KI.DAT
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.what; }

class WholeOutputFile : public ScratchTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(WholeOutputFile, ReplacesTheOlderFileOnlyWhenComplete) {
  const OutputCase c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", sztPoints(kJobPoints, "S"));
  const std::string older = sztPoints(kOlderRecords, "R");
  ASSERT_EQ(older.size(), kOlderRecords * kPlaneRecordBytes);
  const fs::path file = c.throughLink ? dir_ / "files" / "KI.DAT" : dir_ / "KI.DAT";
  fs::create_directories(dir_ / "files");
  writeBytes(file, older);
  fs::permissions(file, kOlderPermissions);
  if (c.throughLink) fs::create_symlink("files/KI.DAT", dir_ / "KI.DAT");

  const bool failed = c.fileSizeLimit >= 0;
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = bigJobAnswers(failed),
                             .fileSizeLimit = c.fileSizeLimit});
  // An output file asked for and not made ends the run with status 3.
  EXPECT_EQ(end.status, failed ? 3 : 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(occurrences(end.out, outputFault("KI.DAT")), failed ? 1u : 0u);

  if (c.throughLink) {
    EXPECT_TRUE(fs::is_symlink(dir_ / "KI.DAT"));
    EXPECT_EQ(fs::read_symlink(dir_ / "KI.DAT"), "files/KI.DAT");
  }
  const std::string now = readBytes(file);
  if (failed) {
    EXPECT_TRUE(now == older) << "the older file changed: " << now.size() << " bytes";
  } else {
    // The 2000 new records and nothing of the older file.
    ASSERT_EQ(now.size(), kJobPoints * kPlaneRecordBytes);
    for (int i = 0; i < kJobPoints; ++i) {
      const std::string record = now.substr(static_cast<std::size_t>(i) * kPlaneRecordBytes, kPlaneRecordBytes);
      char name[16];
      std::snprintf(name, sizeof name, " S%-9d", i + 1);
      ASSERT_EQ(record.substr(0, 11), name) << "record " << i + 1;
      ASSERT_EQ(record.substr(50), "\r\n") << "record " << i + 1;
    }
  }
  EXPECT_EQ(permissionsOf(file), kOlderPermissions);
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"KI.DAT", "PONTOK.DAT", "files"}));
  EXPECT_EQ(namesIn(dir_ / "files"), c.throughLink ? std::vector<std::string>{"KI.DAT"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeOutputFile,
    ::testing::Values(OutputCase{"fileSizeLimitKeepsTheOlderFile", kOutputSizeLimit, false},
                      OutputCase{"fileSizeLimitKeepsTheFileALinkLeadsTo", kOutputSizeLimit, true},
                      OutputCase{"completeFileReplacesTheOlderOne", -1, false},
                      OutputCase{"completeFileReplacesTheFileALinkLeadsTo", -1, true}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.what); });

// --- koefax: the coefficient and documentation files -----------------------------

// An older documentation file of some 52 kB.
std::string olderDocumentation() {
  std::string text;
  for (int i = 0; text.size() < 52000; ++i) text += " an older adjustment report, line " + std::to_string(i) + "\r\n";
  return text;
}

const std::string kOlderCoefficients = "older coefficients, not of this run" + std::string(600, '.');

// EOV points apart, their SZT points at one place: the second direction
// cannot be solved.
std::string singularPoints() {
  return std::string("  1\r\n   3\r\n") + planeLine("C1", "650000.000", "200000.000", "-10000.000", "15000.000") +
         "\r\n" + planeLine("C2", "650003.000", "199999.000", "-10000.000", "15000.000") + "\r\n" +
         planeLine("C3", "649997.000", "200001.000", "-10000.000", "15000.000") + "\r\n";
}

enum class Older { kept, replaced };

struct KoefaxCase {
  const char* what;
  std::string points;  // the common-point file; empty: the degree-0 fixture
  const char* answers;
  long fileSizeLimit;
  int status;
  Older coefficients;
  Older documentation;
};

void PrintTo(const KoefaxCase& c, std::ostream* os) { *os << c.what; }

class WholeKoefaxFiles : public KoefaxTest, public ::testing::WithParamInterface<KoefaxCase> {};

TEST_P(WholeKoefaxFiles, KeepTheOlderFilesUnlessReplacedWhole) {
  const KoefaxCase& c = GetParam();
  if (c.points.empty()) copyFixture("szt_degree0.txt");
  else writeBytes(dir_ / "pts.txt", c.points);
  const std::string olderDoc = olderDocumentation();
  writeBytes(dir_ / "EOV_SZT.POL", kOlderCoefficients);
  writeBytes(dir_ / "doc.txt", olderDoc);
  fs::permissions(dir_ / "EOV_SZT.POL", kOlderPermissions);
  fs::permissions(dir_ / "doc.txt", kOlderPermissions);

  const RunEnd end = runOne({.program = "koefax", .directory = dir_, .answers = c.answers,
                             .fileSizeLimit = c.fileSizeLimit});
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;

  const std::string coefficients = file("EOV_SZT.POL");
  if (c.coefficients == Older::kept) {
    EXPECT_EQ(coefficients, kOlderCoefficients);
  } else {
    ASSERT_EQ(coefficients.size(), 402u);
    EXPECT_EQ(static_cast<unsigned char>(coefficients.front()), 0x4B);
    EXPECT_EQ(static_cast<unsigned char>(coefficients.back()), 0x82);
  }
  const std::string doc = file("doc.txt");
  if (c.documentation == Older::kept) {
    EXPECT_TRUE(doc == olderDoc) << "the older documentation changed: " << doc.size() << " bytes";
  } else {
    EXPECT_TRUE(doc.starts_with(crlfLines(kDocumentTitle))) << doc.substr(0, 200);
    EXPECT_NE(doc.find("Sulyponti koordinatak"), std::string::npos);
  }
  EXPECT_EQ(permissionsOf(dir_ / "EOV_SZT.POL"), kOlderPermissions);
  EXPECT_EQ(permissionsOf(dir_ / "doc.txt"), kOlderPermissions);
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"EOV_SZT.POL", "doc.txt", "pts.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeKoefaxFiles,
    ::testing::Values(
        KoefaxCase{"fileSizeLimitKeepsBoth", "", "1\npts.txt\ndoc.txt\nI\n", 300, 1, Older::kept, Older::kept},
        KoefaxCase{"replacingDeclinedKeepsBoth", "", "1\npts.txt\ndoc.txt\nN\n\n", -1, 3, Older::kept, Older::kept},
        KoefaxCase{"headerRefusedKeepsBoth", "  5\r\n  5\r\n", "1\npts.txt\ndoc.txt\n", -1, 3, Older::kept,
                   Older::kept},
        KoefaxCase{"unreadableHeaderKeepsBoth", " 1x\r\n  5\r\n", "1\npts.txt\ndoc.txt\n", -1, 1, Older::kept,
                   Older::kept},
        KoefaxCase{"inputEndedAtTheQuestionKeepsBoth", "", "1\npts.txt\ndoc.txt\n", -1, 2, Older::kept,
                   Older::kept},
        KoefaxCase{"faultOfTheFitKeepsTheCoefficientsAndDocumentsTheFault", singularPoints(),
                   "1\npts.txt\ndoc.txt\nI\n", -1, 1, Older::kept, Older::replaced},
        KoefaxCase{"completeRunReplacesBoth", "", "1\npts.txt\ndoc.txt\nI\n", -1, 0, Older::replaced,
                   Older::replaced}),
    [](const ::testing::TestParamInfo<KoefaxCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
