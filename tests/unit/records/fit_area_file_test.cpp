// The area file beside a coefficient file: its text as written by hand,
// read back, texts that are not such a file, and the checksum that binds
// it to its coefficient file.
#include "fit_area_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mx {
namespace {

const std::string kText =
    "koefax fit area 2\n"
    "pair 3 EOV_WGS.POL degree 4 points 193\n"
    "coefficients 402 crc32 0badf00d\n"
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
  area.binding = {402, 0x0badf00du};
  area.hulls.push_back({"EOV", {{450000.0, 165000.0}, {475000.125, 140000.0}, {460000.0, 180000.5}}});
  area.hulls.push_back({"WGS-plane", {{450010.0, 165020.0}}});
  EXPECT_EQ(fitAreaText(area), kText);
}

TEST(FitAreaFile, ReadsItBackWithCrLfLineEndsToo) {
  std::string dos;
  for (const char c : kText) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  for (const std::string& text : {kText, dos}) {
    const FitAreaParse parsed = parseFitArea(text);
    ASSERT_TRUE(parsed.area);
    const FitArea& area = *parsed.area;
    EXPECT_EQ(area.pair, 3);
    EXPECT_EQ(area.coefficientFile, "EOV_WGS.POL");
    EXPECT_EQ(area.points, 193);
    EXPECT_EQ(area.binding, (CoefficientBinding{402, 0x0badf00du}));
    ASSERT_NE(area.eovHull(), nullptr);
    ASSERT_EQ(area.eovHull()->vertices.size(), 3u);
    EXPECT_EQ(area.eovHull()->vertices[1].y, 475000.125);
    EXPECT_EQ(area.hulls[1].system, "WGS-plane");
  }
}

TEST(FitAreaFile, RefusesOtherTextsWithTheirReason) {
  const std::string head = "koefax fit area 2\npair 3 EOV_WGS.POL degree 4 points 193\n";
  const std::string bound = head + "coefficients 402 crc32 0badf00d\n";
  const struct {
    std::string text;
    FitAreaRead read;
  } cases[] = {
      {"", FitAreaRead::notAnAreaFile},
      {head, FitAreaRead::notAnAreaFile},
      {head + "coefficients 402 crc32 badf00d\nhull EOV 1\n1 2\n", FitAreaRead::notAnAreaFile},
      {bound + "hull EOV 2\n1 2\n", FitAreaRead::notAnAreaFile},
      {bound + "hull EOV 1\n1 x\n", FitAreaRead::notAnAreaFile},
      // The first version, without the binding: known, and not used.
      {"koefax fit area 1\npair 3 EOV_WGS.POL degree 4 points 193\nhull EOV 1\n1 2\n", FitAreaRead::unbound},
      {bound + "hull EOV 2\n1 2\nnan 3\n", FitAreaRead::nonFiniteVertex},
      {bound + "hull EOV 1\n1 inf\n", FitAreaRead::nonFiniteVertex},
  };
  for (const auto& c : cases) {
    const FitAreaParse parsed = parseFitArea(c.text);
    EXPECT_FALSE(parsed.area) << c.text;
    EXPECT_EQ(parsed.read, c.read) << c.text;
  }
}

// The check values of the CRC-32 of zip and PNG.
TEST(FitAreaFile, ChecksumIsTheCrc32OfZip) {
  EXPECT_EQ(crc32(""), 0u);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
}  // namespace mx
