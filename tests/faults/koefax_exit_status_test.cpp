// koefax's exit status tells the endings apart, so that a script knows
// whether coefficients were made: 0 only when they were written, 3 when the
// dialogue ran its course without writing (the overwrite declined, a header
// refused), 1 for a fault that stopped the job, 2 when the console input
// ended.  Each run starts beside a good coefficient file; every ending but
// 0 leaves it byte for byte.  (A declined overwrite and a refused header
// ended with 0, as a written fit does.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "example_files.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

using namespace testing;

// Degree 0 from four points: a fit koefax makes.
const std::string kFourPoints = commonPointText(0, 4, rowToOnePlace(4));
// The same typed at the console, which is the common-point file CON.
const std::string kPointsTyped = "1\nCON\ndoc.txt\n" + kFourPoints;

struct EndingCase {
  const char* what;
  std::string points;   // the common-point file
  bool olderFile;       // a good EOV_SZT.POL beside it
  const char* answers;
  int status;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.what; }

class KoefaxExitStatus : public KoefaxTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(KoefaxExitStatus, TellsWhetherCoefficientsWereWritten) {
  const EndingCase& c = GetParam();
  writeBytes(dir_ / "pts.txt", c.points);
  const std::string good = readBytes(examplesDir() / "EOV_SZT.POL");
  if (c.olderFile) writeBytes(dir_ / "EOV_SZT.POL", good);
  const RunEnd end = runOne({.program = "koefax", .directory = dir_, .answers = c.answers});
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;
  const std::string after = file("EOV_SZT.POL");
  if (c.status == 0) {
    EXPECT_EQ(after.size(), 402u) << "two records written";
    EXPECT_NE(after, good);
  } else if (c.olderFile) {
    EXPECT_EQ(after, good) << "the older file kept byte for byte";
  } else {
    EXPECT_EQ(after, "") << "no record written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, KoefaxExitStatus,
    ::testing::Values(
        EndingCase{"newFileWritten", kFourPoints, false, "1\npts.txt\ndoc.txt\n", 0},
        // The points typed at the console: nothing is read past them.
        EndingCase{"pointsTypedAtTheConsole", "", false, kPointsTyped.c_str(), 0},
        EndingCase{"olderFileReplaced", kFourPoints, true, "1\npts.txt\ndoc.txt\nI\n", 0},
        EndingCase{"overwriteDeclined", kFourPoints, true, "1\npts.txt\ndoc.txt\nN\n\n", 3},
        EndingCase{"degreeRefused", commonPointText(4, 4, rowToOnePlace(4)), true, "1\npts.txt\ndoc.txt\n", 3},
        EndingCase{"tooManyPointsRefused", commonPointText(0, 501, rowToOnePlace(4)), true, "1\npts.txt\ndoc.txt\n", 3},
        EndingCase{"noPointRefused", commonPointText(0, 0, {}), true, "1\npts.txt\ndoc.txt\n", 3},
        EndingCase{"fitSingular", commonPointText(1, 4, {rowToOnePlace(1)[0], rowToOnePlace(1)[0], rowToOnePlace(1)[0],
                                                         rowToOnePlace(1)[0]}),
                   true, "1\npts.txt\ndoc.txt\nI\n", 1},
        EndingCase{"pointLineUnreadable", commonPointText(0, 4, {rowToOnePlace(1)[0], " R2        650000.1x0"}), true,
                   "1\npts.txt\ndoc.txt\nI\n", 1},
        EndingCase{"fileShorterThanItsHeader", commonPointText(0, 6, rowToOnePlace(4)), true, "1\npts.txt\ndoc.txt\nI\n",
                   1},
        EndingCase{"inputEndedAtTheOverwriteQuestion", kFourPoints, true, "1\npts.txt\ndoc.txt\n", 2},
        EndingCase{"inputEndedAtTheBackupNotice", kFourPoints, true, "1\npts.txt\ndoc.txt\nN\n", 2},
        EndingCase{"inputEndedBeforeTheFileNames", kFourPoints, false, "1\n", 2}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
