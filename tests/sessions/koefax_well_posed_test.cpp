// Well-posed fits at the edges of what koefax takes go through exactly as
// they did before a pivot was measured against its row and column: degree
// 10 from 500 points over the country and from 500 places on a millimetre
// grid within 3 cm, and degree 10 through eleven places within 5 mm and
// through eleven places on a line 1 mm apart (the smallest share of a
// pivot met in a well-posed fit, some 4e-7).  The targets are a conformal
// cubic of the EOV points; the 500-point sets carry up to 5 mm of noise.
// Each .pol file beside its common points holds the two records the fit
// made before that check existed, so the records compared here are an
// independent reference, bit for bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console_transcript.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

struct WellPosedCase {
  const char* what;
  const char* fixture;  // common points NAME.txt, records NAME.pol
};

void PrintTo(const WellPosedCase& c, std::ostream* os) { *os << c.what; }

class KoefaxWellPosed : public KoefaxTest, public ::testing::WithParamInterface<WellPosedCase> {};

TEST_P(KoefaxWellPosed, IsFittedBitForBitAsBefore) {
  const WellPosedCase& c = GetParam();
  copyFixture(std::string(c.fixture) + ".txt");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);
  EXPECT_BYTES(readBytes(koefaxFixture(std::string(c.fixture) + ".pol")), file("EOV_SZT.POL"));
}

INSTANTIATE_TEST_SUITE_P(
    Fits, KoefaxWellPosed,
    ::testing::Values(WellPosedCase{"degreeTenFrom500OverTheCountry", "szt_country500_degree10"},
                      WellPosedCase{"degreeTenFrom500Within3cm", "szt_cluster500_degree10"},
                      WellPosedCase{"degreeTenThroughElevenWithin5mm", "szt_cluster11_degree10"},
                      WellPosedCase{"degreeTenThroughElevenOnALine", "szt_line11_degree10"}),
    [](const ::testing::TestParamInfo<WellPosedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
