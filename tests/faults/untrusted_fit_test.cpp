// Fits that cannot be trusted, through koefax: the common points fix no
// polynomial of the degree asked for, or only one that rounding has made
// up, or their coordinates leave no finite number to compute with.  Each
// is told as a singular normal matrix on the console and in the
// documentation, with the reason where it is not a plain zero pivot; no
// record is written, so the good coefficient file the operator agreed to
// replace stays byte for byte, and the run ends with status 1.  With only
// an exactly zero pivot counted, each case below replaced that file with
// coefficients of no use and ended with status 0.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

struct Point {
  std::string y1, x1, y2, x2;
};

std::string commonPointFile(int degree, const std::vector<Point>& points) {
  std::string text = std::string(" ") + right(std::to_string(degree), 2) + "\r\n " +
                     right(std::to_string(points.size()), 3) + "\r\n";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    text += planeLine(std::string("P").append(std::to_string(i + 1)), p.y1, p.x1, p.y2, p.x2) + "\r\n";
  }
  return text;
}

// Eleven points at three places, the SZT side a centimetre apart each.
std::vector<Point> elevenAtThreePlaces() {
  const long places[3][2] = {{650000000, 200000000}, {650100000, 200000000}, {650000000, 200100000}};
  std::vector<Point> points;
  for (long i = 0; i < 11; ++i) {
    const long* p = places[i % 3];
    points.push_back({metres(p[0]), metres(p[1]), metres(p[0] - 660000000 + 10 * i), metres(p[1] - 185000000 - 10 * i)});
  }
  return points;
}

// Six points at two places.
std::vector<Point> sixAtTwoPlaces() {
  const long places[2][2] = {{650000000, 200000000}, {650100000, 200050000}};
  std::vector<Point> points;
  for (long i = 0; i < 6; ++i) {
    const long* p = places[i % 2];
    points.push_back({metres(p[0]), metres(p[1]), metres(p[0] - 660000000 + 10 * i), metres(p[1] - 185000000)});
  }
  return points;
}

// Seven places within 2 cm and one 270 km away: eight places for four
// terms, but seen from the centroid the seven differ by a part in a
// million, and the powers of r cannot tell them apart.
std::vector<Point> clusterAndOneFarPoint() {
  const long cluster[7][2] = {{0, 0}, {12, 3}, {5, 17}, {19, 11}, {2, 8}, {15, 20}, {9, 1}};
  std::vector<Point> points;
  for (const auto& c : cluster) {
    points.push_back({metres(650000000 + c[0]), metres(200000000 + c[1]), metres(-10000000 + c[0]),
                      metres(15000000 + c[1])});
  }
  points.push_back({"900000.000", "300000.000", "240000.000", "115000.000"});
  return points;
}

// Three EOV places fix degree 2; their SZT points lie at two places.
std::vector<Point> sztAtTwoPlaces() {
  return {{"650000.000", "200000.000", "-10000.000", "15000.000"},
          {"650100.000", "200000.000", "-10100.000", "15000.000"},
          {"650000.000", "200100.000", "-10000.000", "15000.000"}};
}

// ±1e200 m: a finite centroid, but squares beyond any double.
std::vector<Point> beyondTheNormalMatrix() {
  return {{"1.0D200", "200000.000", "-10000.000", "15000.000"},
          {"-1.0D200", "200000.000", "-10000.000", "15000.000"},
          {"650000.000", "200100.000", "-9900.000", "15100.000"}};
}

// Two Y of 1.7e308 m: their sum is no longer a number.
std::vector<Point> beyondTheCentroid() {
  return {{"1.7D308", "200000.000", "-10000.000", "15000.000"},
          {"1.7D308", "200000.000", "-10000.000", "15000.000"},
          {"650000.000", "200100.000", "-9900.000", "15100.000"}};
}

enum class Reason { pivot, places, notFinite };

struct UntrustedCase {
  const char* what;
  int degree;
  std::vector<Point> points;
  Reason reason;
  int places;             // distinct places, for Reason::places
  bool secondDirection;   // the first direction is fitted and documented
};

void PrintTo(const UntrustedCase& c, std::ostream* os) { *os << c.what; }

// The reason after the singular message, on the console.
void consoleReason(Transcript& t, const UntrustedCase& c) {
  switch (c.reason) {
    case Reason::pivot: break;
    case Reason::places:
      t.record("      (Ebben az irányban csak " + right(std::to_string(c.places), 3) +
               " különböző helyen álló közös pont van:")
          .record("       a fokszám legfeljebb " + right(std::to_string(c.places - 1), 3) + " lehet.)");
      break;
    case Reason::notFinite:
      t.record("      (A súlypont, a normálegyenletek vagy az együtthatók értéke nem véges:")
          .record("       túl nagy koordináták a közös pontok között.)");
      break;
  }
}

// The singular message and the reason that end the documentation.
Lines documentationEnd(const UntrustedCase& c) {
  Lines lines = {"", "", "  *** A normalegyenletek matrixa szingularis: ebben az iranyban a",
                 "      polinom egyutthatoi nem hatarozhatok meg! ***"};
  switch (c.reason) {
    case Reason::pivot: break;
    case Reason::places:
      lines += {"      (Ebben az iranyban csak " + right(std::to_string(c.places), 3) +
                    " kulonbozo helyen allo kozos pont van:",
                "       a fokszam legfeljebb " + right(std::to_string(c.places - 1), 3) + " lehet.)"};
      break;
    case Reason::notFinite:
      lines += {"      (A sulypont, a normalegyenletek vagy az egyutthatok erteke nem veges:",
                "       tul nagy koordinatak a kozos pontok kozott.)"};
      break;
  }
  return lines;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class KoefaxUntrustedFit : public KoefaxTest, public ::testing::WithParamInterface<UntrustedCase> {};

TEST_P(KoefaxUntrustedFit, IsToldAsSingularAndKeepsTheGoodCoefficientFile) {
  const UntrustedCase& c = GetParam();
  writeBytes(dir_ / "pts.txt", commonPointFile(c.degree, c.points));
  const std::string good = readBytes(examplesDir() / "EOV_SZT.POL");
  writeBytes(dir_ / "EOV_SZT.POL", good);
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\nI\n");

  Transcript t = dialogueUpToTheHeader(kSztLabel);
  overwriteQuestion(t, "EOV_SZT.POL");
  inProgress(t);
  t.empty(3)
      .record("  *** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom")
      .record("      együtthatói nem határozhatók meg! ***");
  consoleReason(t, c);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_BYTES(good, file("EOV_SZT.POL"));

  const std::string doc = file("doc.txt");
  const std::string end = crlfLines(documentationEnd(c));
  ASSERT_GE(doc.size(), end.size());
  EXPECT_BYTES(end, doc.substr(doc.size() - end.size()));
  EXPECT_EQ(occurrences(doc, "      A( 1)="), c.secondDirection ? 1u : 0u) << "coefficients documented";
}

INSTANTIATE_TEST_SUITE_P(
    Fits, KoefaxUntrustedFit,
    ::testing::Values(
        // Today's A(1) = -5.5e9 case: fewer places than terms, no pivot exactly 0.
        UntrustedCase{"degreeTenFromThreePlaces", 10, elevenAtThreePlaces(), Reason::places, 3, false},
        UntrustedCase{"duplicatedPointsBelowTheTerms", 2, sixAtTwoPlaces(), Reason::places, 2, false},
        // Enough places, but the pivot is rounding: only the measure relative to
        // the matrix finds it.
        UntrustedCase{"clusterWithOneFarPoint", 3, clusterAndOneFarPoint(), Reason::pivot, 0, false},
        UntrustedCase{"secondDirectionAtTwoPlaces", 2, sztAtTwoPlaces(), Reason::places, 2, true},
        UntrustedCase{"squaresBeyondADouble", 1, beyondTheNormalMatrix(), Reason::notFinite, 0, false},
        UntrustedCase{"centroidBeyondADouble", 1, beyondTheCentroid(), Reason::notFinite, 0, false}),
    [](const ::testing::TestParamInfo<UntrustedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
