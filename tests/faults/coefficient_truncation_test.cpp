// A coefficient file cut short at every length from 0 to 401 bytes (the
// whole file is 402), read by meridax's polynomial steps through the
// program: step 20 (EOV to SZT) reads record 1, step 21 (SZT to EOV) record
// 2.  Each cut file stops the run with the file layer's report naming the
// file and the fault, exit status 1, and no listing; an empty file lacks
// its marker, every other cut is a truncated file, also to the step that
// needs only record 1.  The whole file runs the job to its end.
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

class CutCoefficientFile : public ProgramTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CutCoefficientFile, StopsTheRunWithTheFaultAtEveryLength) {
  ASSERT_EQ(kWholeFile.size(), 402u);
  const StepCase& c = GetParam();
  // One keyboard point, then no output file, no printout, leave.
  const std::string answers =
      std::string("2026-12-21\nLevagott\nB\n1\n") + c.systems + "P1\n" + c.point + "0\nN\nN\nI\n";
  std::vector<RunSetup> runs;
  for (std::size_t length = 0; length <= kWholeFile.size(); ++length) {
    const fs::path dir = dir_ / std::to_string(length);
    fs::create_directories(dir);
    writeBytes(dir / "EOV_SZT.POL", kWholeFile.substr(0, length));
    runs.push_back({.program = "meridax", .directory = dir, .answers = answers});
  }
  const std::vector<RunEnd> ends = runAll(runs);

  const std::string report = cp("*** Hibás együtthatófájl: EOV_SZT.POL (");
  for (std::size_t length = 0; length < kWholeFile.size(); ++length) {
    SCOPED_TRACE("EOV_SZT.POL cut to " + std::to_string(length) + " bytes");
    const RunEnd& end = ends[length];
    EXPECT_EQ(end.status, 1) << describeEnd(end);
    const std::string fault = length == 0 ? cp("hiányzik a fájljel") : cp("csonka fájl");
    EXPECT_EQ(end.err, report + fault + ") ***\r\n");
    EXPECT_EQ(end.out.find("PONTSZAM"), std::string::npos) << "the job was listed";
  }
  const RunEnd& whole = ends.back();
  EXPECT_EQ(whole.status, 0) << describeEnd(whole) << "\n" << whole.err;
  EXPECT_NE(whole.out.find("PONTSZAM"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutCoefficientFile,
                         ::testing::Values(StepCase{"eovToSztRecord1", "5\n1\n", "650000\n200000\n"},
                                           StepCase{"sztToEovRecord2", "1\n5\n", "-20000\n-55000\n"}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
