// Every answer file of the example folder, run as a user runs it there
// (the program started in a copy of the folder, the answers on standard
// input): the session must reach its normal end, and its results must agree
// with the truth in the expected-results file beside the answer file,
// which PROJ computed from the published datum transformations when the
// data were made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using testing::cp;
using testing::Expectation;
using testing::examplesDir;
using testing::Kind;
using testing::NamedPoint;
using testing::ProgramRun;
using testing::readBytes;
namespace fs = std::filesystem;

std::vector<std::string> answerFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(examplesDir())) {
    if (entry.path().extension() == ".ans") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ExampleAnswerFile : public testing::ProgramTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    testing::copyExamples(dir_);
    const fs::path truth = examplesDir() / (GetParam() + ".expected");
    ASSERT_TRUE(fs::exists(truth)) << "no expected-results file beside " << GetParam() << ".ans";
    expect_ = testing::readExpectation(truth);
  }
  ProgramRun runAnswers() { return run(expect_["program"], readBytes(examplesDir() / (GetParam() + ".ans"))); }

  void checkMeridaxJob() {
    const ProgramRun r = runAnswers();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(cp("*** Számítás vége ***")), std::string::npos) << "no normal end";
    EXPECT_EQ(r.out.find(cp("Figyelmeztetés")), std::string::npos) << "an example point outside its area";

    const Kind kind = testing::kindNamed(expect_["kind"]);
    const double tolerance = expect_.number("tolerance");
    const std::vector<NamedPoint> got = testing::readPointFile(dir_ / expect_["output"], kind);
    ASSERT_EQ(got.size(), expect_.points.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const NamedPoint& want = expect_.points[i];
      SCOPED_TRACE(want.name);
      EXPECT_EQ(got[i].name, want.name);
      if (kind == Kind::geocentric) {
        EXPECT_LE(std::hypot(got[i].v[0] - want.v[0], got[i].v[1] - want.v[1], got[i].v[2] - want.v[2]), tolerance);
      } else {
        EXPECT_LE(testing::horizontalMetres(got[i], want, kind), tolerance);
        EXPECT_NEAR(got[i].v[2], want.v[2], tolerance) << "height";
      }
    }
  }

  void checkKoefaxRun() {
    const std::string coefficients = expect_["coefficients"];
    const std::string shipped = readBytes(dir_ / coefficients);
    const ProgramRun r = runAnswers();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(cp("***   A számítás folyamatban!   ***")), std::string::npos);
    const bool warned = r.out.find(cp("durva hibát")) != std::string::npos;
    EXPECT_EQ(warned, expect_["gross-error-warning"] == "yes") << "the gross-error warning";
    // The file marker, two 196-byte records in length-framed blocks, the end marker.
    const std::string made = readBytes(dir_ / coefficients);
    EXPECT_EQ(made.size(), 402u);
    EXPECT_TRUE(made == shipped) << coefficients << " of the example folder is not what koefax makes from "
                                 << expect_["common-points"];

    // The EOV side of the common points, as PROJ gave it.
    std::map<std::string, std::pair<double, double>> eov;
    {
      std::ifstream in(dir_ / expect_["common-points"], std::ios::binary);
      std::string line;
      for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {
      }
      while (std::getline(in, line)) {
        eov[testing::trimmed(line.substr(1, 10))] = {std::stod(line.substr(11, 14)), std::stod(line.substr(25, 14))};
      }
    }
    ASSERT_GT(eov.size(), 59u);

    // The documentation: per direction the fitted common points, their
    // residuals and the mean error.
    std::ifstream doc(dir_ / expect_["documentation"], std::ios::binary);
    std::string line;
    int direction = 0;
    bool inResiduals = false;
    std::vector<std::size_t> listed(3, 0);
    std::vector<double> meanError;
    const double residual = expect_.number("residual");
    while (std::getline(doc, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find("javitasok:") != std::string::npos) {
        ++direction;
        inResiduals = true;
        continue;
      }
      if (line.find("M = +-") != std::string::npos) {
        meanError.push_back(std::stod(line.substr(line.find("M = +-") + 6)));
        inResiduals = false;
        continue;
      }
      if (!inResiduals || line.size() < 59 || line.find("PSZ") != std::string::npos) continue;
      // 1X, A10, 2(2X, F11.3), 2(F11.3): name, tY2, tX2, VY2, VX2
      const std::string name = testing::trimmed(line.substr(1, 10));
      const double tY = std::stod(line.substr(13, 11)), tX = std::stod(line.substr(26, 11));
      const double vY = std::stod(line.substr(37, 11)), vX = std::stod(line.substr(48, 11));
      SCOPED_TRACE(name + " in direction " + std::to_string(direction));
      EXPECT_LE(std::fabs(vY), residual);
      EXPECT_LE(std::fabs(vX), residual);
      if (direction == 2) {  // the second system onto EOV: the EOV of PROJ itself
        ASSERT_TRUE(eov.count(name));
        EXPECT_NEAR(tY, eov[name].first, residual);
        EXPECT_NEAR(tX, eov[name].second, residual);
      }
      ++listed[static_cast<std::size_t>(std::min(direction, 2))];
    }
    EXPECT_EQ(listed[1], eov.size());
    EXPECT_EQ(listed[2], eov.size());
    ASSERT_EQ(meanError.size(), 2u);
    for (double m : meanError) EXPECT_LE(m, expect_.number("mean-error"));
  }

  Expectation expect_;
};

TEST_P(ExampleAnswerFile, RunsToTheNormalEndWithTheStatedResults) {
  if (expect_["program"] == "meridax") {
    checkMeridaxJob();
  } else {
    ASSERT_EQ(expect_["program"], "koefax");
    checkKoefaxRun();
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleAnswerFile, ::testing::ValuesIn(answerFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The folder holds at least a complete meridax job and a complete koefax
// run for every pair.
TEST(ExampleFolder, HasAnswerFilesForBothPrograms) {
  std::map<std::string, int> programs;
  for (const std::string& name : answerFiles()) {
    ++programs[testing::readExpectation(examplesDir() / (name + ".expected"))["program"]];
  }
  EXPECT_GE(programs["meridax"], 1);
  EXPECT_EQ(programs["koefax"], 3);
}

}  // namespace
}  // namespace mx
