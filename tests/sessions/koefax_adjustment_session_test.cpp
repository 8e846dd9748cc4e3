// koefax sessions that show the adjustment: degree-1 fits of a shift and of
// a rotation, the gross-error test against 3M and against 10 m with
// residuals exactly on either bound, and a singular normal matrix.
//
// The degree-1 coefficients carry rounding in their last digits (the polar
// angles are turned with stored constants), so those lines are checked by
// value; every other byte of the documentation is worked out by hand.  The
// targets carry ±1 cm in X where the observation equations cannot absorb
// it, so the residuals and the mean error are known to the millimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "koefax_session.hpp"
#include "screen_diff.hpp"

namespace mx {
namespace {

using namespace testing;

struct ExpectedLine {
  std::string text;  // the whole line, or the part before the value
  bool byValue = false;
  double value = 0.0;
  double tolerance = 0.0;
};

using Document = std::vector<ExpectedLine>;
using testing::operator+=;

Document& operator+=(Document& doc, const Lines& lines) {
  for (const std::string& line : lines) doc.push_back({line});
  return doc;
}

// A(j) or B(j) whose D24.16 value is known only to rounding.
ExpectedLine coefficientNear(char letter, int j, double value, double tolerance) {
  return {blanks(6) + letter + "(" + right(std::to_string(j), 2) + ")=", true, value, tolerance};
}

Lines splitLines(const std::string& bytes) {
  Lines lines;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(bytes.substr(from, at - from));
  }
  if (from < bytes.size()) lines.push_back(bytes.substr(from) + "<no line end>");
  return lines;
}

// The fraction and exponent of a D24.16 field as a number.
double exponentField(std::string field) {
  for (char& c : field) c = c == 'D' ? 'E' : c;
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  return *end == '\0' ? value : NAN;
}

void expectDocument(const Document& want, const std::string& bytes) {
  const Lines got = splitLines(bytes);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ExpectedLine& w = want[i];
    if (!w.byValue) {
      EXPECT_EQ(got[i], w.text) << "line " << i + 1;
      continue;
    }
    ASSERT_EQ(got[i].size(), w.text.size() + 24) << "line " << i + 1;
    EXPECT_EQ(got[i].substr(0, w.text.size()), w.text) << "line " << i + 1;
    EXPECT_NEAR(exponentField(got[i].substr(w.text.size())), w.value, w.tolerance) << "line " << i + 1;
  }
}

// The 402 bytes with both records of degree 1: the framing exactly, the
// fields by value.
void expectDegreeOneFile(const std::string& pol, const std::vector<double>& first, const std::vector<double>& second) {
  ASSERT_EQ(pol.size(), 402u);
  EXPECT_EQ(pol.substr(0, 2), "\x4b\x81");
  const std::size_t frame[] = {130, 131, 200, 201, 330, 331, 400, 401};
  const char bytes[] = "\x81\x44\x44\x81\x81\x44\x44\x82";
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pol[frame[i]], bytes[i]) << frame[i];
  for (int record = 0; record < 2; ++record) {
    // The record's 196 bytes without the block frame.
    const std::size_t start = 2 + 200 * static_cast<std::size_t>(record);
    const std::string data = pol.substr(start, 128) + pol.substr(start + 130, 68);
    std::int32_t nc;
    std::memcpy(&nc, data.data(), 4);
    EXPECT_EQ(nc, 2);
    auto field = [&data](std::size_t index) {
      double v;
      std::memcpy(&v, data.data() + 4 + 8 * index, 8);
      return v;
    };
    // YS, XS, A(1), A(2), ..., B(1), B(2)
    const std::vector<double>& want = record == 0 ? first : second;
    const double got[] = {field(0), field(1), field(2), field(3), field(13), field(14)};
    const double tolerance[] = {1e-6, 1e-6, 1e-6, 1e-9, 1e-6, 1e-9};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], tolerance[k]) << "record " << record + 1 << " field " << k;
    for (std::size_t k = 4; k < 13; ++k) EXPECT_EQ(field(k), 0.0);
    for (std::size_t k = 15; k < 24; ++k) EXPECT_EQ(field(k), 0.0);
  }
}

using KoefaxAdjustment = KoefaxTest;

// Degree 1, targets the sources shifted by (+100, +200): A(1) = XS + 200,
// B(1) = −(YS + 100), A(2) = 1, B(2) = 0, and the reverse shift back.
TEST_F(KoefaxAdjustment, DegreeOneShift) {
  copyFixture("szt_shift_degree1.txt");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);

  Document doc;
  doc += kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("E1", "650000.000", "201000.000", "650100.000", "201200.010"),
          planeLine("E2", "650000.000", "199000.000", "650100.000", "199200.010"),
          planeLine("E3", "651000.000", "200000.000", "651100.000", "200199.990"),
          planeLine("E4", "649000.000", "200000.000", "649100.000", "200199.990")};
  doc += centroidLines(" 1", " 650000.00000000", " 200000.00000000");
  doc.push_back(coefficientNear('A', 1, 200200.0, 1e-6));
  doc.push_back(coefficientNear('B', 1, -650100.0, 1e-6));
  doc.push_back(coefficientNear('A', 2, 1.0, 1e-9));
  doc.push_back(coefficientNear('B', 2, 0.0, 1e-9));
  doc += kResidualHeading;
  doc += {residualLine("E1", "650100.000", "201200.000", ".000", "-.010"),
          residualLine("E2", "650100.000", "199200.000", ".000", "-.010"),
          residualLine("E3", "651100.000", "200200.000", ".000", ".010"),
          residualLine("E4", "649100.000", "200200.000", ".000", ".010")};
  doc += meanErrorLines("     .010");
  doc += pointHeading();
  doc += {planeLine("E1", "650100.000", "201200.010", "650000.000", "201000.000"),
          planeLine("E2", "650100.000", "199200.010", "650000.000", "199000.000"),
          planeLine("E3", "651100.000", "200199.990", "651000.000", "200000.000"),
          planeLine("E4", "649100.000", "200199.990", "649000.000", "200000.000")};
  // Back: the centimetre now sits in the source, and shows in X again.
  doc += centroidLines(" 1", " 650100.00000000", " 200200.00000000");
  doc.push_back(coefficientNear('A', 1, 200000.0, 1e-6));
  doc.push_back(coefficientNear('B', 1, -650000.0, 1e-6));
  doc.push_back(coefficientNear('A', 2, 1.0, 1e-9));
  doc.push_back(coefficientNear('B', 2, 0.0, 1e-9));
  doc += kResidualHeading;
  doc += {residualLine("E1", "650000.000", "201000.010", ".000", ".010"),
          residualLine("E2", "650000.000", "199000.010", ".000", ".010"),
          residualLine("E3", "651000.000", "199999.990", ".000", "-.010"),
          residualLine("E4", "649000.000", "199999.990", ".000", "-.010")};
  doc += meanErrorLines("     .010");
  expectDocument(doc, file("doc.txt"));
  expectDegreeOneFile(file("EOV_SZT.POL"), {650000.0, 200000.0, 200200.0, 1.0, -650100.0, 0.0},
                      {650100.0, 200200.0, 200000.0, 1.0, -650000.0, 0.0});
}

// Degree 1, targets turned about the centroid by α (cos α = 0.8, sin α =
// 0.6) from +X towards +Y: A(2) = cos α, B(2) = −sin α; back by −α.
TEST_F(KoefaxAdjustment, DegreeOneRotation) {
  copyFixture("szt_rotation_degree1.txt");
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);

  Document doc;
  doc += kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("E1", "650000.000", "201000.000", "-9400.000", "15800.010"),
          planeLine("E2", "650000.000", "199000.000", "-10600.000", "14200.010"),
          planeLine("E3", "651000.000", "200000.000", "-9200.000", "14399.990"),
          planeLine("E4", "649000.000", "200000.000", "-10800.000", "15599.990")};
  doc += centroidLines(" 1", " 650000.00000000", " 200000.00000000");
  doc.push_back(coefficientNear('A', 1, 15000.0, 1e-6));
  doc.push_back(coefficientNear('B', 1, 10000.0, 1e-6));
  doc.push_back(coefficientNear('A', 2, 0.8, 1e-9));
  doc.push_back(coefficientNear('B', 2, -0.6, 1e-9));
  doc += kResidualHeading;
  doc += {residualLine("E1", "-9400.000", "15800.000", ".000", "-.010"),
          residualLine("E2", "-10600.000", "14200.000", ".000", "-.010"),
          residualLine("E3", "-9200.000", "14400.000", ".000", ".010"),
          residualLine("E4", "-10800.000", "15600.000", ".000", ".010")};
  doc += meanErrorLines("     .010");
  doc += pointHeading();
  doc += {planeLine("E1", "-9400.000", "15800.010", "650000.000", "201000.000"),
          planeLine("E2", "-10600.000", "14200.010", "650000.000", "199000.000"),
          planeLine("E3", "-9200.000", "14399.990", "651000.000", "200000.000"),
          planeLine("E4", "-10800.000", "15599.990", "649000.000", "200000.000")};
  // Back: the centimetre of the source turned by −α, (0.8 − 0.6i)·0.01.
  doc += centroidLines(" 1", " -10000.00000000", "  15000.00000000");
  doc.push_back(coefficientNear('A', 1, 200000.0, 1e-6));
  doc.push_back(coefficientNear('B', 1, -650000.0, 1e-6));
  doc.push_back(coefficientNear('A', 2, 0.8, 1e-9));
  doc.push_back(coefficientNear('B', 2, 0.6, 1e-9));
  doc += kResidualHeading;
  doc += {residualLine("E1", "649999.994", "201000.008", "-.006", ".008"),
          residualLine("E2", "649999.994", "199000.008", "-.006", ".008"),
          residualLine("E3", "651000.006", "199999.992", ".006", "-.008"),
          residualLine("E4", "649000.006", "199999.992", ".006", "-.008")};
  doc += meanErrorLines("     .010");
  expectDocument(doc, file("doc.txt"));
  expectDegreeOneFile(file("EOV_SZT.POL"), {650000.0, 200000.0, 15000.0, 0.8, 10000.0, -0.6},
                      {-10000.0, 15000.0, 200000.0, 0.8, -650000.0, 0.6});
}

// --- gross errors -------------------------------------------------------------

// Sixteen points at one EOV place, degree 0.  The SZT side is X 20000 − w
// for the listed w, so that the X residuals are exactly w and the mean
// error exact; going back to EOV every residual is 0.
struct GrossErrorCase {
  const char* what;
  std::vector<int> residualMm;  // the rest of the sixteen are 0
  const char* meanError;        // F9.3
  bool warned;
};

void PrintTo(const GrossErrorCase& c, std::ostream* os) { *os << c.what; }

class KoefaxGrossError : public KoefaxTest, public ::testing::WithParamInterface<GrossErrorCase> {};

// Millimetres as an F11.3 text: no zero before the point, no sign on zero.
std::string residualText(int mm) {
  if (mm == 0) return ".000";
  std::string text = metres(mm);
  const std::size_t zero = text.find("0.");
  if (zero == 0 || (zero == 1 && text[0] == '-')) text.erase(zero, 1);
  return text;
}

TEST_P(KoefaxGrossError, ResidualsBeyondTheBoundAreWarnedOf) {
  const GrossErrorCase c = GetParam();
  std::vector<int> w = c.residualMm;
  w.resize(16, 0);
  std::string input = "  0\r\n  16\r\n";
  Document doc;
  doc += kDocumentTitle;
  doc += pointHeading();
  Lines echo;
  Lines residuals;
  Lines exchanged;
  Lines back;
  for (int i = 0; i < 16; ++i) {
    const std::string name = std::string(i < 9 ? "P0" : "P1") + std::to_string((i + 1) % 10);
    const std::string x2 = metres(20000000 - w[static_cast<std::size_t>(i)]);
    echo.push_back(planeLine(name, "650000.000", "200000.000", "10000.000", x2));
    residuals.push_back(residualLine(name, "10000.000", "20000.000", ".000", residualText(w[static_cast<std::size_t>(i)])));
    exchanged.push_back(planeLine(name, "10000.000", x2, "650000.000", "200000.000"));
    back.push_back(residualLine(name, "650000.000", "200000.000", ".000", ".000"));
  }
  for (const std::string& line : echo) input += line + "\r\n";
  writeBytes(dir_ / "pts.txt", input);
  const ProgramRun r = koefax("1\npts.txt\ndoc.txt\n");

  Transcript t = dialogueUpToTheHeader(kSztLabel);
  inProgress(t);
  if (c.warned) grossErrorWarning(t, "doc.txt");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);

  doc += echo;
  doc += centroidLines(" 0", " 650000.00000000", " 200000.00000000");
  doc += {coefficientLine('A', 1, ".2000000000000000D+05"), coefficientLine('B', 1, "-.1000000000000000D+05")};
  doc += kResidualHeading;
  doc += residuals;
  doc += meanErrorLines(c.meanError);
  doc += pointHeading();
  doc += exchanged;
  doc += centroidLines(" 0", "  10000.00000000", "  20000.00000000");
  doc += {coefficientLine('A', 1, ".2000000000000000D+06"), coefficientLine('B', 1, "-.6500000000000000D+06")};
  doc += kResidualHeading;
  doc += back;
  doc += meanErrorLines("     .000");
  expectDocument(doc, file("doc.txt"));
  EXPECT_BYTES(coefficientFile({1, 650000.0, 200000.0, {20000.0}, {-10000.0}},
                               {1, 10000.0, 20000.0, {200000.0}, {-650000.0}}),
               file("EOV_SZT.POL"));
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, KoefaxGrossError,
    ::testing::Values(
        // S = 48 over 30: M = 1.265, 3M = 3.79 m; 6 m fails, below 10 m.
        GrossErrorCase{"beyondThreeM", {6000, -2000, -2000, -2000}, "    1.265", true},
        // S = 441 over 30: M = 3.834, 3M = 11.5 m; 10.5 m fails on 10 m.
        GrossErrorCase{"beyondTenMetres", {10500, -10500, 10500, -10500}, "    3.834", true},
        // S = 30 over 30: M = 1 exactly; 3 m is on 3M and passes.
        GrossErrorCase{"onThreeM", {3000, -3000, 2000, -2000, 1000, -1000, 1000, -1000}, "    1.000", false},
        // S = 400 over 30: 3M = 10.95 m; 10 m is on the 10 m bound and passes.
        GrossErrorCase{"onTenMetres", {10000, -10000, 10000, -10000}, "    3.651", false}),
    [](const ::testing::TestParamInfo<GrossErrorCase>& info) { return std::string(info.param.what); });

// --- singular normal matrix ---------------------------------------------------

// Three points at one place leave rotation and scale open: the run says so
// and writes no record, so an older file the operator agreed to replace
// is still whole.
struct SingularCase {
  const char* what;
  bool olderFile;
};

void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.what; }

class KoefaxSingular : public KoefaxTest, public ::testing::WithParamInterface<SingularCase> {};

TEST_P(KoefaxSingular, IsToldAndWritesNoCoefficients) {
  const SingularCase c = GetParam();
  copyFixture("szt_coincident.txt");
  const std::string old = "older coefficients";
  if (c.olderFile) writeBytes(dir_ / "EOV_SZT.POL", old);
  const ProgramRun r = koefax(c.olderFile ? "1\npts.txt\ndoc.txt\nI\n" : "1\npts.txt\ndoc.txt\n");
  Transcript t = dialogueUpToTheHeader(kSztLabel);
  if (c.olderFile) overwriteQuestion(t, "EOV_SZT.POL");
  inProgress(t);
  t.empty(3)
      .record("  *** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom")
      .record("      együtthatói nem határozhatók meg! ***");
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("EOV_SZT.POL"), c.olderFile ? old : "");

  Lines doc = kDocumentTitle;
  doc += pointHeading();
  doc += {planeLine("C1", "650000.000", "200000.000", "-10000.000", "15000.000"),
          planeLine("C2", "650000.000", "200000.000", "-10000.000", "15000.000"),
          planeLine("C3", "650000.000", "200000.000", "-10000.000", "15000.000")};
  doc += centroidLines(" 1", " 650000.00000000", " 200000.00000000");
  doc += {"", "", "  *** A normalegyenletek matrixa szingularis: ebben az iranyban a",
          "      polinom egyutthatoi nem hatarozhatok meg! ***"};
  EXPECT_BYTES(crlfLines(doc), file("doc.txt"));
}

INSTANTIATE_TEST_SUITE_P(Files, KoefaxSingular,
                         ::testing::Values(SingularCase{"newFile", false}, SingularCase{"olderFile", true}),
                         [](const ::testing::TestParamInfo<SingularCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
