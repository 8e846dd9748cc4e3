// A coefficient file whole in its blocks whose record holds a NaN or an
// infinity where a polynomial step computes with it (YS, XS, A(1..NC),
// B(1..NC)): meridax refuses it right after the systems are chosen, with
// the report naming the file, and shows the menu again (the job then goes
// from SZT to HER), instead of converting every point to NaN.
// Record 2 is reached through record 1, so a step that uses record 2 is
// refused for a damaged record 1 as well.  Terms beyond NC are read but
// never used, so a NaN there does not stop the job.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "code_page_text.hpp"
#include "coefficient_file_bytes.hpp"
#include "fault_run.hpp"
#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A degree-1 link of EOV with SZT: a shift, and back.
const Record kEovToSzt{2, 650000.0, 200000.0, {-55000.0, 1.0}, {20000.0, 0.0}};
const Record kSztToEov{2, -20000.0, -55000.0, {200000.0, 1.0}, {-650000.0, 0.0}};

struct ValueCase {
  const char* what;
  Record first;
  Record second;
  const char* systems;  // source and target, one answer a line
  const char* point;    // Y and X of the point
  bool refused;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

Record with(Record r, double ys, double xs) {
  r.ys = ys;
  r.xs = xs;
  return r;
}

class CoefficientValue : public ProgramTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(CoefficientValue, ThatIsNotFiniteRefusesTheFileByName) {
  const ValueCase& c = GetParam();
  writeBytes(dir_ / "EOV_SZT.POL", coefficientFile(c.first, c.second));
  // A refused pair is followed by SZT to HER, which needs no coefficient file.
  const std::string answers = std::string("2026-12-21\nNem veges\nB\n1\n") + c.systems +
                              (c.refused ? "1\n2\nP1\n0\n0\n" : std::string("P1\n") + c.point) + "0\nN\nN\nI\n";
  const RunEnd end = runOne({.program = "meridax", .directory = dir_, .answers = answers});
  EXPECT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  EXPECT_EQ(end.err, "");
  // ("   ", A): the first blank is the line control of the record.
  const std::string refusal = "\r\n  " + cp("*** Hibás együtthatófájl: EOV_SZT.POL (nem véges szám a rekordban) ***") + "\r\n";
  EXPECT_EQ(end.out.find(refusal) != std::string::npos, c.refused);
  EXPECT_NE(end.out.find("PONTSZAM"), std::string::npos);
  if (c.refused) {
    EXPECT_NE(end.out.find("BP-I SZTEREOGR.RENDSZER         HENGER ESZAKI  RENDSZER"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CoefficientValue,
    ::testing::Values(
        ValueCase{"nanCentroidOfRecord1", with(kEovToSzt, kNaN, 200000.0), kSztToEov, "5\n1\n", "650000\n200000\n", true},
        ValueCase{"infiniteCentroidOfRecord2", kEovToSzt, with(kSztToEov, -20000.0, -kInfinity), "1\n5\n",
                  "-20000\n-55000\n", true},
        ValueCase{"nanInTheLastA", kEovToSzt, Record{2, -20000.0, -55000.0, {200000.0, kNaN}, {-650000.0, 0.0}},
                  "1\n5\n", "-20000\n-55000\n", true},
        ValueCase{"infinityInB1", Record{2, 650000.0, 200000.0, {-55000.0, 1.0}, {kInfinity, 0.0}}, kSztToEov,
                  "5\n1\n", "650000\n200000\n", true},
        ValueCase{"record1DamagedForTheStepOfRecord2", Record{2, 650000.0, 200000.0, {kNaN, 1.0}, {20000.0, 0.0}},
                  kSztToEov, "1\n5\n", "-20000\n-55000\n", true},
        ValueCase{"nanBeyondNcIsNotUsed", Record{2, 650000.0, 200000.0, {-55000.0, 1.0, kNaN}, {20000.0, 0.0, kNaN}},
                  kSztToEov, "5\n1\n", "650000\n200000\n", false}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.what); });

// The filter refuses the same files before it reads a line, naming the
// file and what is wrong with it; a value beyond NC is not read.
struct FilterValueCase {
  const char* what;
  Record first;
  Record second;
  std::vector<std::string> systems;
  const char* line;
  const char* err;
};

void PrintTo(const FilterValueCase& c, std::ostream* os) { *os << c.what; }

class FilterCoefficientValue : public ProgramTest, public ::testing::WithParamInterface<FilterValueCase> {};

TEST_P(FilterCoefficientValue, ThatIsNotFiniteIsNamedInEnglish) {
  const FilterValueCase& c = GetParam();
  writeBytes(dir_ / "EOV_SZT.POL", coefficientFile(c.first, c.second));
  const RunEnd end = runFilter(dir_, c.systems, c.line);
  EXPECT_EQ(end.err, c.err);
  EXPECT_EQ(end.status, *c.err ? 1 : 0) << describeEnd(end);
  if (*c.err) EXPECT_EQ(end.out, "");
  else EXPECT_NE(end.out, "");
}

constexpr const char* kNotFinite =
    "meridax: coefficient file EOV_SZT.POL: a centroid or coefficient that is not a finite number\n";

INSTANTIATE_TEST_SUITE_P(
    Fields, FilterCoefficientValue,
    ::testing::Values(
        FilterValueCase{"nanCentroidYsOfRecord1", with(kEovToSzt, kNaN, 200000.0), kSztToEov,
                        {"--from", "EOV", "--to", "SZT"}, "P1 650000 200000\n", kNotFinite},
        FilterValueCase{"infiniteCentroidOfRecord2", kEovToSzt, with(kSztToEov, -20000.0, -kInfinity),
                        {"--from", "SZT", "--to", "EOV"}, "P1 -20000 -55000\n", kNotFinite},
        FilterValueCase{"nanInB1ForARouteThroughTheLink", Record{2, 650000.0, 200000.0, {-55000.0, 1.0}, {kNaN, 0.0}},
                        kSztToEov, {"--from", "EOV", "--to", "HER"}, "P1 650000 200000\n", kNotFinite},
        FilterValueCase{"nanBeyondNcIsNotUsed",
                        Record{2, 650000.0, 200000.0, {-55000.0, 1.0, kNaN}, {20000.0, 0.0, kNaN}}, kSztToEov,
                        {"--from", "EOV", "--to", "SZT"}, "P1 650000 200000\n", ""}),
    [](const ::testing::TestParamInfo<FilterValueCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
