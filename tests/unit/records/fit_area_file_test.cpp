// The area file beside a coefficient file: its text as written by hand,
// read back, and texts that are not such a file.
#include "fit_area_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mx {
namespace {

// Pins the text form of a FitArea in both directions: the writer must give this sample from a
// hand-filled struct, and the parser must get the struct's values back from it. The two tests
// share the sample, so a change of format has to be made here and in the values they hold. Further
// texts that break the format must yield no value.
const std::string kText =
    "koefax fit area 1\n"
    "pair 3 EOV_WGS.POL degree 4 points 193\n"
    "hull EOV 3\n"
    "450000.000 165000.000\n"
    "475000.125 140000.000\n"
    "460000.000 180000.500\n"
    "hull WGS-plane 1\n"
    "450010.000 165020.000\n";

TEST(FitAreaFile, WritesTheDocumentedText) {
  FitArea area;
  area.pair = 3;
  area.coefficientFile = "EOV_WGS.POL";
  area.degree = 4;
  area.points = 193;
  area.hulls.push_back({"EOV", {{450000.0, 165000.0}, {475000.125, 140000.0}, {460000.0, 180000.5}}});
  area.hulls.push_back({"WGS-plane", {{450010.0, 165020.0}}});
  EXPECT_EQ(fitAreaText(area), kText);
}

TEST(FitAreaFile, ReadsItBackWithCrLfLineEndsToo) {
  std::string dos;
  // A CR goes in before every LF, so the parser meets the same content with both kinds of line
  // end.
  for (const char c : kText) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  for (const std::string& text : {kText, dos}) {
    const std::optional<FitArea> area = parseFitArea(text);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->pair, 3);
    EXPECT_EQ(area->coefficientFile, "EOV_WGS.POL");
    EXPECT_EQ(area->points, 193);
    ASSERT_NE(area->eovHull(), nullptr);
    ASSERT_EQ(area->eovHull()->vertices.size(), 3u);
    // The first number of a vertex line is y. The fraction .125 is exact in binary, so plain
    // equality holds.
    EXPECT_EQ(area->eovHull()->vertices[1].y, 475000.125);
    EXPECT_EQ(area->hulls[1].system, "WGS-plane");
  }
}

TEST(FitAreaFile, RefusesOtherTexts) {
  EXPECT_FALSE(parseFitArea(""));
  EXPECT_FALSE(parseFitArea("koefax fit area 2\npair 3 EOV_WGS.POL degree 4 points 193\n"));
  // The hull line announces two vertices and one follows, so the count must match the lines.
  EXPECT_FALSE(parseFitArea("koefax fit area 1\npair 3 EOV_WGS.POL degree 4 points 193\nhull EOV 2\n1 2\n"));
  EXPECT_FALSE(parseFitArea("koefax fit area 1\npair 3 EOV_WGS.POL degree 4 points 193\nhull EOV 1\n1 x\n"));
}

}  // namespace
}  // namespace mx
