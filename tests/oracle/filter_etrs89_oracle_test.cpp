// The filter's EOV -> ETRS89 and ETRS89 -> EOV against PROJ's cct running
// the pipeline of the data README, on about a thousand points over the
// country in the cells where both grids hold data at all four nodes:
// within 2 mm horizontally (the stored EOV constants leave about 1 mm
// against PROJ's oblique Mercator) and 1 mm in height.  Skipped where cct
// is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cct_pipeline.hpp"
#include "filter_run.hpp"
#include "grid_line_text.hpp"
#include "meridax/meridax.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr double kHorizontal = 0.002;  // metres
constexpr double kHeight = 0.001;

double groundDistance(double lat1, double lon1, double lat2, double lon2) {
  return std::hypot((lat1 - lat2) * kMetresPerDegree, (lon1 - lon2) * kMetresPerDegree * std::cos(lat1 * kDegree));
}

class FilterEtrs89Oracle : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!haveCct()) GTEST_SKIP() << "cct (Debian package proj-bin) is not installed";
    ASSERT_TRUE(nationalGrids().loaded());
  }

  // EOV points every 10.5 km, off the round values, heights 80..1000 m, in
  // whole cells of both grids and inside the border, where the filter reads
  // points.
  static std::vector<Triple> wholeCellPoints() {
    std::vector<Triple> points;
    int k = 0;
    for (double y = 421000.0; y <= 950000.0; y += 10500.0) {
      for (double x = 41000.0; x <= 370000.0; x += 10500.0) {
        const Triple p{y + 0.321, x + 0.654, 80.0 + 7.25 * (k++ % 127)};
        const GridConverted<GeographicPoint> e = eovToEtrs89(nationalGrids().grids(), {p[0], p[1]}, p[2]);
        const bool inside = meridax::insideBorder(meridax::System::EOV, meridax::Point::plane(p[0], p[1], p[2]));
        if (inside && e.horizontal == GridRefusal::none && e.vertical == GridRefusal::none) points.push_back(p);
      }
    }
    return points;
  }

  std::vector<std::vector<std::string>> filterLines(const std::vector<std::string>& args, const std::string& input) {
    const RunEnd end = runFilter(dir_, args, input);
    EXPECT_EQ(end.status, 0) << describeEnd(end);
    EXPECT_EQ(end.err, "");
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : linesOf(end.out)) lines.push_back(fieldsOf(line));
    return lines;
  }
};

TEST_F(FilterEtrs89Oracle, BothWaysWithinTwoMillimetresAndOneInHeight) {
  const std::vector<Triple> eov = wholeCellPoints();
  ASSERT_GT(eov.size(), 900u);
  const std::vector<Triple> proj = cct(eovToEtrs89Pipeline(kGridDir), eov);
  ASSERT_EQ(proj.size(), eov.size()) << "cct failed or refused a point";

  std::string eovText;
  std::string etrsText;
  for (std::size_t i = 0; i < eov.size(); ++i) {
    const std::string name = std::string("P").append(std::to_string(i));
    eovText += name + " " + fixedText(eov[i][0], 4) + " " + fixedText(eov[i][1], 4) + " " + fixedText(eov[i][2], 4) + "\n";
    etrsText += name + " " + fixedText(proj[i][1], 11) + " " + fixedText(proj[i][0], 11) + " " +
                fixedText(proj[i][2], 6) + "\n";
  }
  const auto etrs = filterLines({"--from", "EOV", "--to", "ETRS89", "-d", "6", "--angle-decimals", "11"}, eovText);
  const auto back = filterLines({"--from", "ETRS89", "--to", "EOV", "-d", "6"}, etrsText);
  ASSERT_EQ(etrs.size(), eov.size());
  ASSERT_EQ(back.size(), eov.size());

  double worst = 0.0, worstHeight = 0.0, worstBack = 0.0, worstBackHeight = 0.0;
  for (std::size_t i = 0; i < eov.size(); ++i) {
    ASSERT_EQ(etrs[i].size(), 4u);
    ASSERT_EQ(back[i].size(), 4u);
    const double d = groundDistance(numberOf(etrs[i][1]), numberOf(etrs[i][2]), proj[i][1], proj[i][0]);
    const double dh = std::abs(numberOf(etrs[i][3]) - proj[i][2]);
    // Back from PROJ's ETRS89 point: PROJ's own inverse would give the EOV
    // point it came from.
    const double db = std::hypot(numberOf(back[i][1]) - eov[i][0], numberOf(back[i][2]) - eov[i][1]);
    const double dbh = std::abs(numberOf(back[i][3]) - eov[i][2]);
    EXPECT_LT(d, kHorizontal) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(dh, kHeight) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(db, kHorizontal) << eov[i][0] << ", " << eov[i][1];
    EXPECT_LT(dbh, kHeight) << eov[i][0] << ", " << eov[i][1];
    worst = std::max(worst, d);
    worstHeight = std::max(worstHeight, dh);
    worstBack = std::max(worstBack, db);
    worstBackHeight = std::max(worstBackHeight, dbh);
  }
  std::printf("filter against cct, %zu points: EOV -> ETRS89 within %.2f mm, %.4f mm in height; "
              "ETRS89 -> EOV within %.2f mm, %.4f mm in height\n",
              eov.size(), worst * 1000.0, worstHeight * 1000.0, worstBack * 1000.0, worstBackHeight * 1000.0);
}

}  // namespace
}  // namespace mx
