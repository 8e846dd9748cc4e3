// koefax's outputs for a map and for the next fit: the residuals' table
// carries every point in both systems as the file gives them; a point left
// out by name gives the fit of the file without its line; the picture keeps
// every arrow visible when one blunder would set the scale, names the
// flagged point with its residual, draws the grid, the north arrow and the
// border given, writes accented names in UTF-8 and keys only what it drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_run.hpp"
#include "example_files.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kExample = "common_eov_szt.txt";
constexpr int kExamplePoints = 193;

// The example's lines, CR LF taken off.
std::vector<std::string> exampleLines() {
  std::ifstream in(examplesDir() / kExample, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A fixed-column field of a common-point line, blanks taken off.
std::string column(const std::string& line, std::size_t first, std::size_t width) {
  const std::string field = line.substr(first - 1, width);
  const std::size_t a = field.find_first_not_of(' ');
  return field.substr(a, field.find_last_not_of(' ') - a + 1);
}

std::vector<std::string> rowsOf(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class KoefaxMapOutputs : public KoefaxTest {
 protected:
  ProgramRun fit(const std::string& points, std::vector<std::string> more) {
    writeBytes(dir_ / "pts.txt", points);
    std::vector<std::string> arguments = {"--pair", "1", "pts.txt", "--doc", "doc.txt"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runWithArguments("koefax", arguments, dir_);
  }
};

TEST_F(KoefaxMapOutputs, ResidualTableHoldsBothSystemsAsTheFileGivesThem) {
  const std::vector<std::string> lines = exampleLines();
  ASSERT_EQ(fit(joined(lines), {"--residuals", "res.csv"}).status, 0);
  const std::vector<std::string> rows = rowsOf(file("res.csv"));
  ASSERT_EQ(rows.size(), 1u + 2 * kExamplePoints);
  EXPECT_EQ(rows[0],
            "kind,direction,point,EOV_Y,EOV_X,SZT_Y,SZT_X,vY,vX,redundancyY,redundancyX,standardizedY,standardizedX,"
            "leftOutY,leftOutX,T,p,flagged,outside");
  for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 18) << row;
  // Every point in both directions with the four numbers of its line.
  for (int i = 0; i < kExamplePoints; ++i) {
    const std::string& line = lines[2 + i];
    const std::string places = column(line, 2, 10) + "," + column(line, 12, 14) + "," + column(line, 26, 14) + "," +
                               column(line, 40, 14) + "," + column(line, 54, 14) + ",";
    EXPECT_EQ(rows[1 + i].rfind("common,EOV -> SZT," + places, 0), 0u) << rows[1 + i];
    EXPECT_EQ(rows[1 + kExamplePoints + i].rfind("common,SZT -> EOV," + places, 0), 0u);
  }
}

TEST_F(KoefaxMapOutputs, WgsPointsInTheTableInDecimalDegrees) {
  // K001 of the example: 46-47-55.6914 north, 16-20-55.0914 east, worked out by hand.
  std::ifstream in(examplesDir() / "common_eov_wgs.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  ASSERT_GE(lines.size(), 12u);
  const std::vector<std::string> ten(lines.begin() + 2, lines.begin() + 12);
  writeBytes(dir_ / "w.txt", commonPointText(2, 10, ten));
  ASSERT_EQ(runWithArguments("koefax", {"--pair", "3", "w.txt", "--doc", "w.doc", "--residuals", "w.csv"}, dir_).status,
            0);
  const std::vector<std::string> rows = rowsOf(file("w.csv"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[0].find(",EOV_Y,EOV_X,WGS84_latitude,WGS84_longitude,vY,"), std::string::npos) << rows[0];
  const std::string& k = ten[0];
  const double lat = std::stod(k.substr(41, 2)) + std::stod(k.substr(44, 2)) / 60 + std::stod(k.substr(47, 7)) / 3600;
  const double lon = std::stod(k.substr(56, 2)) + std::stod(k.substr(59, 2)) / 60 + std::stod(k.substr(62, 7)) / 3600;
  char expected[96];
  std::snprintf(expected, sizeof expected, ",%.9f,%.9f,", lat, lon);
  EXPECT_NE(rows[1].find(expected), std::string::npos) << rows[1] << " not " << expected;
}

// The fit with two points left out by name is the fit of the file without
// their lines, byte for byte, and the documentation names them.
TEST_F(KoefaxMapOutputs, ExcludedPointsGiveTheFitOfTheFileWithoutThem) {
  std::vector<std::string> lines = exampleLines();
  const ProgramRun left = fit(joined(lines), {"--exclude", "K005, K100"});
  ASSERT_EQ(left.status, 0) << left.err;
  EXPECT_NE(left.out.find(" pontok=191 "), std::string::npos) << left.out;
  const std::string excludedPol = file("EOV_SZT.POL");
  const std::string documentation = file("doc.txt");
  EXPECT_NE(documentation.find("   *** A parancssor (--exclude) szerint az illesztesbol kihagyott\r\n"
                               "       kozos pontok szama:   2 ***\r\n"
                               "       K005      \r\n"
                               "       K100      \r\n"),
            std::string::npos);

  lines.erase(lines.begin() + 2 + 99);  // K100
  lines.erase(lines.begin() + 2 + 4);   // K005
  lines[1] = " 191";
  fs::remove(dir_ / "EOV_SZT.POL");
  ASSERT_EQ(fit(joined(lines), {}).status, 0);
  EXPECT_TRUE(file("EOV_SZT.POL") == excludedPol) << "the coefficients differ from the fit without the two lines";
}

class KoefaxPicture : public KoefaxMapOutputs {
 protected:
  // The example with K050's SZT Y 5 m out, and K010 named "Győr" in the
  // code page (o with double acute is 93).
  static std::string blunderedPoints() {
    std::vector<std::string> lines = exampleLines();
    std::string& blunder = lines[2 + 49];
    char moved[16];
    std::snprintf(moved, sizeof moved, "%14.3f", std::stod(blunder.substr(39, 14)) + 5.0);
    blunder.replace(39, 14, moved);
    lines[2 + 9].replace(1, 10, "Gy\x93r      ");
    return joined(lines);
  }

  std::string picture(std::vector<std::string> more) {
    more.insert(more.begin(), {"--plot", "fit.svg"});
    const ProgramRun r = fit(blunderedPoints(), more);
    EXPECT_EQ(r.status, 0) << r.err;
    return file("fit.svg");
  }
};

// The arrows of the common points in pixels.
std::vector<double> arrowLengths(const std::string& svg, const std::string& cls) {
  static const std::regex line(
      R"re(<line class="([a-z-]+)" x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
  std::vector<double> lengths;
  for (std::sregex_iterator m(svg.begin(), svg.end(), line), end; m != end; ++m) {
    if ((*m)[1] != cls) continue;
    lengths.push_back(std::hypot(std::stod((*m)[4]) - std::stod((*m)[2]), std::stod((*m)[5]) - std::stod((*m)[3])));
  }
  return lengths;
}

TEST_F(KoefaxPicture, OneBlunderLeavesTheOtherArrowsVisibleAndIsCutAndNamed) {
  const std::string svg = picture({});
  const std::vector<double> arrows = arrowLengths(svg, "vector");
  ASSERT_EQ(arrows.size(), static_cast<std::size_t>(kExamplePoints));
  // Scaled by the 5 m blunder, the sub-millimetre residuals would be
  // hundredths of a pixel; from the median most are several pixels.
  const auto visible = std::count_if(arrows.begin(), arrows.end(), [](double px) { return px >= 3.0; });
  EXPECT_GT(visible, kExamplePoints / 2) << svg;
  // The blunder's arrow is cut at the edge the picture allows, and marked.
  EXPECT_EQ(count(svg, "<line class=\"cut\""), 1u);
  const double longest = *std::max_element(arrows.begin(), arrows.end());
  EXPECT_LT(longest, 0.2 * 880.0);
  // Flagged, and named with the length of its residual in metres.
  EXPECT_NE(svg.find("<rect class=\"flagged\""), std::string::npos);
  EXPECT_TRUE(std::regex_search(svg, std::regex(R"(class="name flagged-name"[^>]*>K050 [45]\.[0-9]{3} m</text>)")))
      << svg;
}

TEST_F(KoefaxPicture, GridNorthArrowBorderAndUtf8Names) {
  const std::string svg = picture({"--border", (examplesDir() / "border_of_hungary.txt").string()});
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
  EXPECT_NE(svg.find(">Győr</text>"), std::string::npos) << "the name in UTF-8";
  EXPECT_NE(svg.find("class=\"north-arrow\""), std::string::npos);
  EXPECT_NE(svg.find(">EOV Y (km)</text>"), std::string::npos);
  // The example's points span EOV Y 450..900 km: ticks every 100 km, in km.
  for (const char* tick : {">500</text>", ">600</text>", ">700</text>", ">800</text>"}) {
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  }
  // The border: one polygon of the file's 44 corners.
  const std::smatch border = [&] {
    std::smatch m;
    std::regex_search(svg, m, std::regex(R"re(<polygon class="border" points="([^"]*)")re"));
    return m;
  }();
  ASSERT_FALSE(border.empty());
  const std::string corners = border[1];
  EXPECT_EQ(std::count(corners.begin(), corners.end(), ' '), 44);
  EXPECT_NE(svg.find(">hatar</text>"), std::string::npos) << "the border in the key";
}

// The key names what the picture holds and nothing else.
TEST_F(KoefaxPicture, KeyShowsOnlyTheSymbolsDrawn) {
  const std::string plain = picture({});
  EXPECT_EQ(plain.find(">ellenorzo pont</text>"), std::string::npos) << "no check points";
  EXPECT_EQ(plain.find(">hatar</text>"), std::string::npos) << "no border";
  EXPECT_EQ(plain.find("javitas SZT"), std::string::npos);
  EXPECT_EQ(plain.find("javitas EOV -> SZT</text>"), std::string::npos);
  EXPECT_NE(plain.find(">kozos pont</text>"), std::string::npos);
  EXPECT_NE(plain.find(">a nyil hosszabb, mint a rajz engedi: levagva</text>"), std::string::npos);

  const std::string both = picture({"--plot-both"});
  EXPECT_EQ(arrowLengths(both, "vector-other").size(), static_cast<std::size_t>(kExamplePoints));
  EXPECT_NE(both.find(">javitas EOV -&gt; SZT</text>"), std::string::npos);
}

}  // namespace
}  // namespace mx
