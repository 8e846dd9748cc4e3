// A coefficient file cut short at every length from 0 to 401 bytes (the
// whole file is 402), met by meridax when the systems of a job are chosen:
// EOV to SZT needs record 1 (step 20), SZT to EOV record 2 (step 21).  Each
// cut file is told on the screen with the file layer's fault text right
// after the systems, before any point is typed, and the menu comes again
// (the job then runs from SZT to HER, which needs no coefficient file); an
// empty file lacks its marker, every other cut is a truncated file, also to
// the step that needs only record 1.  The whole file runs the job itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// A degree-1 link of EOV with SZT: a shift, and back.
const std::string kWholeFile = coefficientFile(Record{2, 650000.0, 200000.0, {-55000.0, 1.0}, {20000.0, 0.0}},
                                               Record{2, -20000.0, -55000.0, {200000.0, 1.0}, {-650000.0, 0.0}});

struct StepCase {
  const char* what;
  const char* systems;  // source and target system, one answer a line
  const char* point;    // Y and X of one point
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

// The target system typed, then the fault text in the layout
// (/, /, /, /, "   ", A, /, /) and the menu again.
std::string refusal(const std::string& fault) {
  Transcript t;
  t.stay("        Melyik rendszerbe  (1..12) ?:   ").typed();
  t.empty(4).record("   *** Hibás együtthatófájl: EOV_SZT.POL (" + fault + ") ***").empty(2);
  t.empty(2).record("        Adja meg, hogy melyik rendszerből melyik rendszerbe akar átszá-");
  return t.bytes();
}

class CutCoefficientFile : public ProgramTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CutCoefficientFile, IsToldBeforeAnyPointAtEveryLength) {
  ASSERT_EQ(kWholeFile.size(), 402u);
  const StepCase& c = GetParam();
  // The systems of the case; after a refusal SZT to HER.  One keyboard
  // point, then no output file, no printout, leave.
  const std::string tail = std::string("P1\n") + c.point + "0\nN\nN\nI\n";
  const std::string cutAnswers = std::string("2026-12-21\nLevagott\nB\n1\n") + c.systems + "1\n2\n" + tail;
  const std::string wholeAnswers = std::string("2026-12-21\nLevagott\nB\n1\n") + c.systems + tail;
  std::vector<RunSetup> runs;
  for (std::size_t length = 0; length <= kWholeFile.size(); ++length) {
    const fs::path dir = dir_ / std::to_string(length);
    fs::create_directories(dir);
    writeBytes(dir / "EOV_SZT.POL", kWholeFile.substr(0, length));
    runs.push_back({.program = "meridax",
                    .directory = dir,
                    .answers = length < kWholeFile.size() ? cutAnswers : wholeAnswers});
  }
  const std::vector<RunEnd> ends = runAll(runs);

  const std::string pointPrompt = cp("A pont száma/jele?");
  for (std::size_t length = 0; length < kWholeFile.size(); ++length) {
    SCOPED_TRACE("EOV_SZT.POL cut to " + std::to_string(length) + " bytes");
    const RunEnd& end = ends[length];
    EXPECT_EQ(end.status, 0) << describeEnd(end);
    EXPECT_EQ(end.err, "");
    const std::size_t told = end.out.find(refusal(length == 0 ? "hiányzik a fájljel" : "csonka fájl"));
    ASSERT_NE(told, std::string::npos);
    EXPECT_GT(end.out.find(pointPrompt), told) << "a point was asked before the refusal";
    EXPECT_NE(end.out.find("HENGER ESZAKI  RENDSZER"), std::string::npos) << "the second choice was not listed";
  }
  const RunEnd& whole = ends.back();
  EXPECT_EQ(whole.status, 0) << describeEnd(whole) << "\n" << whole.err;
  EXPECT_NE(whole.out.find("PONTSZAM"), std::string::npos);
  EXPECT_EQ(whole.out.find(cp("Hibás együtthatófájl")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutCoefficientFile,
                         ::testing::Values(StepCase{"eovToSztRecord1", "5\n1\n", "650000\n200000\n"},
                                           StepCase{"sztToEovRecord2", "1\n5\n", "-20000\n-55000\n"}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
