// Typed file names longer than their field, through the built programs:
// meridax's input and output file names (30 columns), koefax's common-point
// and documentation file names (35 columns).  A name that holds more
// characters than its field is refused with the field's width and the
// question comes again; it is never cut to the field, which would name
// another file: the file that the first 30 (35) characters name is there,
// and is neither read nor replaced.  A name exactly as long as the field
// is taken, with blanks around it too.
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

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

enum class Asked { inputFile, outputFile };
enum class Answer { refused, taken };

std::string withoutBlanks(const std::string& typed) {
  const auto first = typed.find_first_not_of(' ');
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

// --- meridax: 30 columns ---------------------------------------------------------------

constexpr std::size_t kMeridaxField = 30;
const std::string kMeridaxLong = "KOORDINATAK_A_BUDAPESTI_HALOZATBOL.DAT";  // 38
const std::string kMeridaxFull = "BUDAPESTI_HALOZAT_PONTJAI1.DAT";          // 30

// Five points in the file a cut name would read: read, they would be
// counted on the screen.
const std::string kFivePoints = kSztPointFile +
                                " P4              4000.000     -2000.000    100.000\r\n"
                                " P5              5000.000     -2500.000    100.000\r\n";
const std::string kOlderOutput = "an older output file, kept\r\n";

struct MeridaxCase {
  const char* what;
  Asked asked;
  std::string typed;
  Answer answer;
};

void PrintTo(const MeridaxCase& c, std::ostream* os) { *os << c.what; }

class MeridaxLongName : public ScratchTest, public ::testing::WithParamInterface<MeridaxCase> {};

// The file the name's first 30 characters name is there: for the input
// file with five points, for the output file with older bytes.  A name
// that is taken names that file itself.
TEST_P(MeridaxLongName, IsRefusedNotCut) {
  const MeridaxCase& c = GetParam();
  const std::string name = withoutBlanks(c.typed);
  ASSERT_EQ(name.size() > kMeridaxField, c.answer == Answer::refused) << name;
  const std::string cut = name.substr(0, kMeridaxField);
  const bool input = c.asked == Asked::inputFile;
  writeBytes(dir_ / "PONTOK.DAT", kSztPointFile);
  if (input) writeBytes(dir_ / cut, c.answer == Answer::refused ? kFivePoints : kSztPointFile);
  else writeBytes(dir_ / cut, kOlderOutput);
  const bool refused = c.answer == Answer::refused;
  const std::string outputName = input || refused ? "KI.DAT" : cut;
  const std::set<std::string> runFiles = {"answers.txt", outputName};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  const std::string inputAnswers = input ? c.typed + "\n" + (refused ? "PONTOK.DAT\n" : "") : "PONTOK.DAT\n";
  const std::string outputAnswers = input ? "I\nKI.DAT\n" : "I\n" + c.typed + "\n" + (refused ? "I\nKI.DAT\n" : "");
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = sztToHerAnswers(inputAnswers, outputAnswers)});
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");

  // (/, /, "   *** A fájl neve ... legfeljebb ", I2, " karakter lehet! ***")
  const auto tooLong = [](Transcript& t) {
    t.empty(2).record("   *** A fájl neve (a meghajtóval és a directory-val együtt) legfeljebb 30 karakter lehet! ***");
  };
  FileJobDialogue dialogue;
  if (input && refused) {
    dialogue.inputFile = [&](Transcript& t) {
      meridaxInputFilePrompt(t);
      tooLong(t);
      meridaxInputFilePrompt(t);
    };
  }
  if (!input && refused) {
    dialogue.outputFile = [&](Transcript& t) {
      meridaxOutputQuestion(t);
      meridaxOutputFilePrompt(t);
      tooLong(t);
      meridaxOutputQuestion(t);
      meridaxOutputFilePrompt(t);
    };
  }
  const std::string wanted = sztToHerScreen(dialogue);
  EXPECT_BYTES(wanted, withComputedFieldsMarked(wanted, end.out));

  expectSztToHerRecords(readBytes(dir_ / outputName));
  EXPECT_EQ(snapshotOf(dir_, runFiles), before) << "the file of the cut name was touched, or another one made";
}

INSTANTIATE_TEST_SUITE_P(
    Names, MeridaxLongName,
    ::testing::Values(MeridaxCase{"inputFileLongerThanItsField", Asked::inputFile, kMeridaxLong, Answer::refused},
                      MeridaxCase{"inputFileOneLongerThanItsField", Asked::inputFile, kMeridaxLong.substr(0, 31),
                                  Answer::refused},
                      MeridaxCase{"inputFileAsLongAsItsField", Asked::inputFile, kMeridaxFull, Answer::taken},
                      MeridaxCase{"inputFileAsLongAsItsFieldBetweenBlanks", Asked::inputFile,
                                  "   " + kMeridaxFull + "  ", Answer::taken},
                      MeridaxCase{"outputFileLongerThanItsField", Asked::outputFile, kMeridaxLong, Answer::refused},
                      MeridaxCase{"outputFileOneLongerThanItsField", Asked::outputFile, kMeridaxLong.substr(0, 31),
                                  Answer::refused},
                      MeridaxCase{"outputFileLongerThanItsFieldAfterBlanks", Asked::outputFile, "  " + kMeridaxLong,
                                  Answer::refused},
                      MeridaxCase{"outputFileAsLongAsItsField", Asked::outputFile, kMeridaxFull, Answer::taken},
                      MeridaxCase{"outputFileAsLongAsItsFieldBetweenBlanks", Asked::outputFile,
                                  "   " + kMeridaxFull + "  ", Answer::taken}),
    [](const ::testing::TestParamInfo<MeridaxCase>& info) { return std::string(info.param.what); });

// --- koefax: 35 columns ----------------------------------------------------------------

constexpr std::size_t kKoefaxField = 35;
const std::string kKoefaxLong = "kozos_pontok_a_budapesti_halozatbol_2026.txt";  // 44
const std::string kKoefaxFull = "kozos_pontok_budapesti_halozat1.txt";           // 35

// A header that degree 9 from four points refuses: read, it would be told.
const std::string kRefusedHeader = "  9\r\n   4\r\n";
const std::string kOlderDocumentation = "an older documentation, kept\r\n";

struct KoefaxCase {
  const char* what;
  Asked asked;  // inputFile: the common points; outputFile: the documentation
  std::string typed;
  Answer answer;
};

void PrintTo(const KoefaxCase& c, std::ostream* os) { *os << c.what; }

class KoefaxLongName : public KoefaxTest, public ::testing::WithParamInterface<KoefaxCase> {};

// Pair 1 with the degree-0 points.  The file the first 35 characters name
// is there: for the common points with a header that would be refused,
// for the documentation with older bytes.
TEST_P(KoefaxLongName, IsRefusedNotCut) {
  const KoefaxCase& c = GetParam();
  const std::string name = withoutBlanks(c.typed);
  ASSERT_EQ(name.size() > kKoefaxField, c.answer == Answer::refused) << name;
  const std::string cut = name.substr(0, kKoefaxField);
  const bool input = c.asked == Asked::inputFile;
  const bool refused = c.answer == Answer::refused;
  copyFixture("szt_degree0.txt", input && !refused ? cut : "pts.txt");
  if (input && refused) writeBytes(dir_ / cut, kRefusedHeader);
  if (!input) writeBytes(dir_ / cut, kOlderDocumentation);
  const std::string documentation = input || refused ? "doc.txt" : cut;
  const std::set<std::string> runFiles = {"answers.txt", "stdout.bin", "stderr.bin", documentation, "EOV_SZT.POL"};
  const DirectorySnapshot before = snapshotOf(dir_, runFiles);

  std::string answers = "1\n";
  if (input) answers += c.typed + "\n" + (refused ? "pts.txt\n" : "") + "doc.txt\n";
  else answers += "pts.txt\n" + c.typed + "\n" + (refused ? "doc.txt\n" : "");
  const ProgramRun r = koefax(answers);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, kSztLabel);
  const auto tooLong = [&t] {
    t.empty(2).record("   *** A fájl neve (a meghajtóval és a directory-val együtt) legfeljebb 35 karakter lehet! ***");
  };
  if (input && refused) {
    tooLong();
    inputQuestion(t, kSztLabel);
  }
  documentationQuestion(t);
  if (!input && refused) {
    tooLong();
    documentationQuestion(t);
  }
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);

  EXPECT_TRUE(file(documentation).starts_with(crlfLines(kDocumentTitle)));
  EXPECT_NE(file(documentation).find("Sulyponti koordinatak"), std::string::npos);
  EXPECT_EQ(file("EOV_SZT.POL").size(), 402u);
  EXPECT_EQ(snapshotOf(dir_, runFiles), before) << "the file of the cut name was touched, or another one made";
}

INSTANTIATE_TEST_SUITE_P(
    Names, KoefaxLongName,
    ::testing::Values(
        KoefaxCase{"commonPointFileLongerThanItsField", Asked::inputFile, kKoefaxLong, Answer::refused},
        KoefaxCase{"commonPointFileOneLongerThanItsField", Asked::inputFile, kKoefaxLong.substr(0, 36), Answer::refused},
        KoefaxCase{"commonPointFileAsLongAsItsField", Asked::inputFile, kKoefaxFull, Answer::taken},
        KoefaxCase{"commonPointFileAsLongAsItsFieldBetweenBlanks", Asked::inputFile, "  " + kKoefaxFull + "   ",
                   Answer::taken},
        KoefaxCase{"documentationFileLongerThanItsField", Asked::outputFile, kKoefaxLong, Answer::refused},
        KoefaxCase{"documentationFileOneLongerThanItsField", Asked::outputFile, kKoefaxLong.substr(0, 36),
                   Answer::refused},
        KoefaxCase{"documentationFileLongerThanItsFieldAfterBlanks", Asked::outputFile, " " + kKoefaxLong,
                   Answer::refused},
        KoefaxCase{"documentationFileAsLongAsItsField", Asked::outputFile, kKoefaxFull, Answer::taken},
        KoefaxCase{"documentationFileAsLongAsItsFieldBetweenBlanks", Asked::outputFile, "  " + kKoefaxFull + "   ",
                   Answer::taken}),
    [](const ::testing::TestParamInfo<KoefaxCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
