// ETRS89 lines the national grids refuse, and grid files that are missing
// or damaged, through the filter: one table of cases with what reaches
// standard output, standard error and the exit status.  A refused point's
// line is not written and the run ends with 1; a point without geoid
// coverage is written with its position and without its height, told, and
// the run ends with 1; a line without a height needs no geoid.  A grid file
// that cannot be used stops the run before any line is read, with 1, as a
// missing coefficient file does.
//
// The lines written are checked against the library's grid conversion of
// the same numbers.  The program runs as a copy outside the build tree
// where the case needs its data directory to be the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "filter_run.hpp"
#include "grid_line_text.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

const std::string kStdin = "meridax: (standard input):";
// The published check point and its ETRS89 by the library.
const std::string kCheckEov = "CHECK 650000.000 240000.000 150.000";
const std::string kCheckEtrs = "CHECK 47.503933139 19.047447408 193.688921426";
// Points within the margin of the border, where the filter reads points,
// that the grids refuse: in a cell without data (north of the Danube's
// bend), west of the grid's bounds, in whole cells of the horizontal grid
// outside the geoid's coverage.
const std::string kNoDataCell = "EDGE 477000.0 286000.0 100.0";
const std::string kOutsideGrid = "SOUTH 46.844284804 16.058563877 100.0";
const std::string kOutsideGeoid = "WEST 426000.0 166000.0 100.0";
const std::string kOutsideGeoidEtrs = "WEST 46.800410653 16.112329975 140.0";

const std::string kNoData = "the point lies in a cell of the correction grid without data (outside the country)";
const std::string kOutside = "the point lies outside the national correction grid";
const std::string kNoGeoid = "the point lies outside the geoid grid: no height";

enum class Grids {
  shipped,         // the build tree's: the source tree's data/hungarian-grids
  cutHorizontal,   // etrs2eov_notowgs.gsb cut short, in the current directory
  geoidDirectory,  // a directory named geoid_eht2014.gtx in the current directory
  cutGeoidInVariable,  // a copy outside the build tree; $MERIDAX_COEFFICIENTS holds a cut geoid
  none,            // a copy outside the build tree: no grid in any place
  inVariable,      // a copy outside the build tree; $MERIDAX_COEFFICIENTS holds both grids
};

// What the case expects on standard output: lines as they are, or the
// library's conversion of a line (see expectedLine).
struct FaultCase {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> input;  // lines
  Grids grids;
  // "eov:LINE" / "etrs:LINE": the library's conversion of LINE; "at:LINE" /
  // "csvAt:LINE": its position alone, in text or csv; else as it is.
  std::vector<std::string> out;
  std::string err;               // "HOME" stands for the test's directory
  int status;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string expectedLine(const std::string& wanted) {
  if (wanted.rfind("eov:", 0) == 0) return eovLineToEtrs89(wanted.substr(4), 9, 3).value_or("(refused)");
  if (wanted.rfind("etrs:", 0) == 0) return etrs89LineToEov(wanted.substr(5), 3).value_or("(refused)");
  if (wanted.rfind("at:", 0) == 0) {
    // The height left out, the rest after it kept.
    std::string line = positionLine(wanted.substr(3), false, 9).value_or("(refused)");
    const std::vector<std::string> f = fieldsOf(wanted.substr(3));
    for (std::size_t i = 4; i < f.size(); ++i) line += " " + f[i];
    return line;
  }
  if (wanted.rfind("csvAt:", 0) == 0) {
    std::string line = positionLine(wanted.substr(6), true, 3).value_or("(refused)");
    return replaced(line, " ", ",") + ",,";
  }
  return wanted;
}

class FilterEtrs89Faults : public ProgramTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void copyGrid(const fs::path& dir, std::string_view name, std::size_t keep = std::string::npos) {
    std::ifstream in(kGridDir + "/" + std::string(name), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeBytes(dir / std::string(name), bytes.substr(0, keep));
  }
  // A copy of the built meridax in program/bin: its data directory is
  // program/share/meridax, which is not made.
  fs::path programCopy() {
    const fs::path bin = dir_ / "program" / "bin";
    fs::create_directories(bin);
    fs::copy_file(fs::path(MX_BIN_DIR) / "meridax", bin / "meridax");
    return bin / "meridax";
  }
};

TEST_P(FilterEtrs89Faults, AreToldWithTheirStatus) {
  const FaultCase& c = GetParam();
  const fs::path home = fs::canonical(dir_);
  std::string input;
  for (const std::string& line : c.input) input += line + "\n";
  RunSetup setup = filterSetup(dir_, c.args, input);
  switch (c.grids) {
    case Grids::shipped: break;
    case Grids::cutHorizontal: copyGrid(dir_, grid_files::horizontal, 4000); break;
    case Grids::geoidDirectory: fs::create_directories(dir_ / std::string(grid_files::geoid)); break;
    case Grids::cutGeoidInVariable:
    case Grids::none:
    case Grids::inVariable:
      setup.programPath = programCopy();
      fs::create_directories(dir_ / "grids");
      setup.environment.emplace_back("MERIDAX_COEFFICIENTS", (home / "grids").string());
      if (c.grids != Grids::none) copyGrid(dir_ / "grids", grid_files::horizontal);
      if (c.grids == Grids::inVariable) copyGrid(dir_ / "grids", grid_files::geoid);
      if (c.grids == Grids::cutGeoidInVariable) copyGrid(dir_ / "grids", grid_files::geoid, 44);
      break;
  }
  const RunEnd end = runOne(setup);
  std::string out;
  for (const std::string& line : c.out) out += expectedLine(line) + "\n";
  EXPECT_EQ(end.out, out);
  EXPECT_EQ(end.err, replaced(c.err, "HOME", home.string()));
  EXPECT_EQ(end.status, c.status) << describeEnd(end);
}

const std::vector<std::string> kToEtrs{"--from", "EOV", "--to", "ETRS89", "-d", "3"};
const std::vector<std::string> kFromEtrs{"--from", "ETRS89", "--to", "EOV"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterEtrs89Faults,
    ::testing::Values(
        FaultCase{"converted", kToEtrs, {kCheckEov}, Grids::shipped, {"eov:" + kCheckEov}, "", 0},
        FaultCase{"noDataCellRefused",
                  kToEtrs,
                  {kNoDataCell, kCheckEov},
                  Grids::shipped,
                  {"eov:" + kCheckEov},
                  kStdin + "1: " + kNoData + "\n",
                  1},
        FaultCase{"outsideTheGridRefused",
                  kFromEtrs,
                  {kCheckEtrs, kOutsideGrid},
                  Grids::shipped,
                  {"etrs:" + kCheckEtrs},
                  kStdin + "2: " + kOutside + "\n",
                  1},
        FaultCase{"outsideTheGridStrictStops",
                  with(kFromEtrs, {"--strict"}),
                  {kOutsideGrid, kCheckEtrs},
                  Grids::shipped,
                  {},
                  kStdin + "1: " + kOutside + "\n",
                  1},
        FaultCase{"outsideTheGeoidWrittenWithoutItsHeight",
                  kToEtrs,
                  {kOutsideGeoid, kCheckEov},
                  Grids::shipped,
                  {"at:" + kOutsideGeoid, "eov:" + kCheckEov},
                  kStdin + "1: " + kNoGeoid + "; written without its height\n",
                  1},
        // Fields after the height would take its place: the line is refused.
        FaultCase{"outsideTheGeoidWithFieldsAfterItsHeight",
                  kToEtrs,
                  {kOutsideGeoid + " rest", kCheckEov},
                  Grids::shipped,
                  {"eov:" + kCheckEov},
                  kStdin + "1: " + kNoGeoid + "; not written, since the fields after the height would take its place\n",
                  1},
        FaultCase{"outsideTheGeoidBackWithoutItsHeight",
                  with(kFromEtrs, {"--format", "csv"}),
                  {kOutsideGeoidEtrs},
                  Grids::shipped,
                  {"name,eov_easting,eov_northing,eoma_height,rest", "csvAt:" + kOutsideGeoidEtrs},
                  kStdin + "1: " + kNoGeoid + "; written without its height\n",
                  1},
        FaultCase{"outsideTheGeoidWithoutAHeightNeedsNone",
                  kToEtrs,
                  {"WEST 426000.0 166000.0"},
                  Grids::shipped,
                  {"at:WEST 426000.0 166000.0"},
                  "",
                  0},
        FaultCase{"outsideTheGeoidFixedLayoutRefused",
                  with(kToEtrs, {"--format", "fixed"}),
                  {kOutsideGeoid},
                  Grids::shipped,
                  {},
                  kStdin + "1: " + kNoGeoid + "\n",
                  1},
        FaultCase{"cutGridInTheCurrentDirectory",
                  kToEtrs,
                  {kCheckEov},
                  Grids::cutHorizontal,
                  {},
                  "meridax: grid file etrs2eov_notowgs.gsb: cut short\n",
                  1},
        FaultCase{"geoidNamesADirectory",
                  {"--from", "WGS", "--to", "ETRS89"},
                  {"CHECK 47.5 19.05"},
                  Grids::geoidDirectory,
                  {},
                  "meridax: grid file geoid_eht2014.gtx: not a plain file\n",
                  1},
        FaultCase{"cutGeoidInTheVariablesDirectory",
                  kToEtrs,
                  {kCheckEov},
                  Grids::cutGeoidInVariable,
                  {},
                  "meridax: grid file HOME/grids/geoid_eht2014.gtx: cut short\n",
                  1},
        FaultCase{"gridsInNoPlace",
                  kFromEtrs,
                  {kCheckEtrs},
                  Grids::none,
                  {},
                  "meridax: grid file etrs2eov_notowgs.gsb not found; looked in: HOME HOME/grids "
                  "HOME/program/share/meridax\n",
                  1},
        FaultCase{"gridsInTheVariablesDirectory", kToEtrs, {kCheckEov}, Grids::inVariable, {"eov:" + kCheckEov}, "",
                  0},
        FaultCase{"coefficientsDirectoryIsNotForTheGrids",
                  with(kToEtrs, {"--coefficients", "nowhere"}),
                  {kCheckEov},
                  Grids::shipped,
                  {"eov:" + kCheckEov},
                  "",
                  0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
