// koefax with arguments against koefax without: the same common points
// give the same documentation and coefficient file, byte for byte, for
// each pair; the summary line carries the values the documentation lists;
// the documentation lands beside the common points when no name is given;
// --help and --version answer on the standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "command_line_run.hpp"
#include "example_files.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct PairCase {
  const char* what;
  int pair;
  const char* commonPoints;     // in examples/
  const char* coefficientFile;
  // The fit's gross-error warning, on the error output of the command line.
  bool grossErrorWarning;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

class KoefaxCommandLineIdentity : public KoefaxTest, public ::testing::WithParamInterface<PairCase> {};

// The dialogue in one directory, the command line in another, each from a
// copy of the same example file and with no coefficient file before.
TEST_P(KoefaxCommandLineIdentity, WritesTheDialoguesFilesByteForByte) {
  const PairCase& c = GetParam();
  const fs::path dialogue = dir_ / "dialogue";
  const fs::path commandLine = dir_ / "command-line";
  fs::create_directories(dialogue);
  fs::create_directories(commandLine);
  for (const fs::path& to : {dialogue, commandLine}) fs::copy_file(examplesDir() / c.commonPoints, to / c.commonPoints);

  const std::string answers = std::to_string(c.pair) + "\n" + c.commonPoints + "\ndoc.txt\n";
  const RunEnd asked = runOne({.program = "koefax", .directory = dialogue, .answers = answers});
  ASSERT_EQ(asked.status, 0) << describeEnd(asked) << "\n" << asked.err;

  const ProgramRun given =
      runWithArguments("koefax", {"--pair", std::to_string(c.pair), c.commonPoints, "--doc", "doc.txt"}, commandLine);
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(given.err, c.grossErrorWarning ? cp("*** A program olyan közös ponto(ka)t talált, amelyben durva hibát "
                                                "észlelt; ellenőrizze a javítás értékeit a fájlban: doc.txt ***") +
                                            "\r\n"
                                      : "");

  const std::string coefficients = readBytes(dialogue / c.coefficientFile);
  ASSERT_EQ(coefficients.size(), 402u);
  EXPECT_TRUE(readBytes(commandLine / c.coefficientFile) == coefficients) << "coefficient file differs";
  const std::string documentation = readBytes(dialogue / "doc.txt");
  ASSERT_FALSE(documentation.empty());
  EXPECT_TRUE(readBytes(commandLine / "doc.txt") == documentation) << "documentation differs";
}

INSTANTIATE_TEST_SUITE_P(Pairs, KoefaxCommandLineIdentity,
                         ::testing::Values(PairCase{"eovSzt", 1, "common_eov_szt.txt", "EOV_SZT.POL", false},
                                           PairCase{"eovGaussKruger", 2, "common_eov_gak.txt", "EOV_GAK.POL", false},
                                           // Four common points where the correction
                                           // grid bends more than the polynomial.
                                           PairCase{"eovWgs", 3, "common_eov_wgs.txt", "EOV_WGS.POL", true}),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.what); });

using KoefaxCommandLine = KoefaxTest;

// The mean-error values of the documentation, F9.3 as written.
std::vector<std::string> meanErrorsListed(const std::string& documentation) {
  std::vector<std::string> found;
  const std::regex line("M = \\+-( *)([0-9.]+)\r\n");
  for (auto it = std::sregex_iterator(documentation.begin(), documentation.end(), line); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[2].str());
  }
  return found;
}

// Degree 0 from four points: the EOV points a metre apart on a row, the
// SZT points at one place but the fourth 20 m north.
//   EOV -> SZT: tX2 = mean X2 = 15005, residuals VX2 = 5, 5, 5, -15;
//     S = 300, M = sqrt(300 / (2*4 - 2)) = sqrt(50) = 7.0711 -> 7.071;
//     bound min(3M, 10) = 10: the fourth point fails (15 > 10).
//   SZT -> EOV: tY2 = mean Y = 650001.5, residuals VY2 = 1.5, .5, -.5, -1.5;
//     S = 5, M = sqrt(5/6) = 0.91287 -> .913; bound 2.74: none fails.
const std::string kOneOutlier = commonPointText(
    0, 4,
    {planeLine("P1", "650000.000", "200000.000", "-10000.000", "15000.000"),
     planeLine("P2", "650001.000", "200000.000", "-10000.000", "15000.000"),
     planeLine("P3", "650002.000", "200000.000", "-10000.000", "15000.000"),
     planeLine("P4", "650003.000", "200000.000", "-10000.000", "15020.000")});

TEST_F(KoefaxCommandLine, SummaryCarriesTheDocumentationsValues) {
  writeBytes(dir_ / "pts.txt", kOneOutlier);
  const ProgramRun r = runWithArguments("koefax", {"--pair", "1", "pts.txt", "--doc", "fit.doc"}, dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "par=1 EOV-SZT fokszam=0 pontok=4 M1=7.071 M2=0.913 durva=1 fajl=\"EOV_SZT.POL\" dok=\"fit.doc\"\n");
  const std::vector<std::string> listed = meanErrorsListed(file("fit.doc"));
  EXPECT_EQ(listed, (std::vector<std::string>{"7.071", ".913"}));
  // The dialogue's warning, on one line.
  EXPECT_EQ(r.err, cp("*** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt; ellenőrizze a "
                      "javítás értékeit a fájlban: fit.doc ***") +
                       "\r\n");
}

// n = N + 1 leaves no mean error in either direction.
TEST_F(KoefaxCommandLine, SummaryShowsAMissingMeanErrorAsADash) {
  writeBytes(dir_ / "pts.txt", commonPointText(1, 2,
                                               {planeLine("P1", "650000.000", "200000.000", "-10000.000", "15000.000"),
                                                planeLine("P2", "650100.000", "200000.000", "-9900.000", "15000.000")}));
  const ProgramRun r = runWithArguments("koefax", {"--pair=1", "pts.txt", "--doc=fit.doc"}, dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "par=1 EOV-SZT fokszam=1 pontok=2 M1=- M2=- durva=0 fajl=\"EOV_SZT.POL\" dok=\"fit.doc\"\n");
  EXPECT_EQ(r.err, "");
}

// Without --doc: the common points' name with .doc, in their directory;
// a name far beyond the dialogue's 35 columns.
TEST_F(KoefaxCommandLine, DocumentationBesideTheCommonPointsByDefault) {
  const std::string folder = "a-folder-whose-name-alone-is-longer-than-the-dialogues-field";
  fs::create_directories(dir_ / folder);
  writeBytes(dir_ / folder / "pontok.txt", kOneOutlier);
  const ProgramRun r = runWithArguments("koefax", {"--pair", "1", folder + "/pontok.txt"}, dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(exists(folder + "/pontok.doc"));
  EXPECT_TRUE(exists("EOV_SZT.POL"));
  EXPECT_NE(r.out.find(" dok=\"" + folder + "/pontok.doc\"\n"), std::string::npos) << r.out;
}

TEST_F(KoefaxCommandLine, HelpTellsUsagePairsStatusesAndAnExample) {
  const ProgramRun r = runWithArguments("koefax", {"--help"}, dir_);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* part : {"koefax --pair 1|2|3 KOZOS-PONTOK", "EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL",
                           "Kilepesi kodok:", "  0  ", "  1  ", "  2  ", "  3  ", "Pelda:", "--no-clobber"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
  // Plain letters: any terminal shows it.
  for (const char c : r.out) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << int(static_cast<unsigned char>(c));
}

TEST_F(KoefaxCommandLine, VersionIsTheProjects) {
  const ProgramRun r = runWithArguments("koefax", {"--version"}, dir_);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("koefax ") + MX_VERSION_TEXT + "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace mx
