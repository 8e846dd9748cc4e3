// koefax with the analysis options: the dialogue's documentation and
// coefficient file stay byte for byte what they were; the area file lands
// beside the coefficient file; the residuals' table has a row per point
// and direction; the picture is well-formed XML with one arrow per point;
// the filter names a point outside the area and converts it all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_run.hpp"
#include "example_files.hpp"
#include "fault_run.hpp"
#include "koefax_session.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kExample = "common_eov_szt.txt";
constexpr std::size_t kExamplePoints = 193;

// Three lines of the example as check points: a header and the points as
// they stand (they took part in the fit too, which does not matter here).
std::string checkFile() {
  std::ifstream in(examplesDir() / kExample, std::ios::binary);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  return "  5\r\n  3\r\n" + lines[10] + "\n" + lines[60] + "\n" + lines[120] + "\n";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class KoefaxAdjustmentOutputs : public KoefaxTest {
 protected:
  // The full analysis in dir_/command-line.
  ProgramRun runAll() {
    const fs::path at = dir_ / "command-line";
    fs::create_directories(at);
    fs::copy_file(examplesDir() / kExample, at / kExample, fs::copy_options::overwrite_existing);
    writeBytes(at / "check.txt", checkFile());
    return runWithArguments("koefax",
                            {"--pair", "1", kExample, "--doc", "doc.txt", "--check", "check.txt", "--compare-degrees",
                             "--report", "report.txt", "--residuals", "res.csv", "--plot", "fit.svg"},
                            at);
  }
  std::string made(const std::string& name) const { return readBytes(dir_ / "command-line" / name); }
};

TEST_F(KoefaxAdjustmentOutputs, LeaveTheDialoguesFilesAsTheyWere) {
  const fs::path dialogue = dir_ / "dialogue";
  fs::create_directories(dialogue);
  fs::copy_file(examplesDir() / kExample, dialogue / kExample);
  const RunEnd asked =
      runOne({.program = "koefax", .directory = dialogue, .answers = std::string("1\n") + kExample + "\ndoc.txt\n"});
  ASSERT_EQ(asked.status, 0) << describeEnd(asked);
  const ProgramRun r = runAll();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(made("EOV_SZT.POL") == readBytes(dialogue / "EOV_SZT.POL")) << "coefficient file differs";
  EXPECT_TRUE(made("doc.txt") == readBytes(dialogue / "doc.txt")) << "documentation differs";
  // The summary line alone on the standard output: the report has its file.
  EXPECT_EQ(linesOf(r.out).size(), 1u) << r.out;
  // The dialogue writes no area file.
  EXPECT_FALSE(fs::exists(dialogue / "EOV_SZT.POL.area"));
}

TEST_F(KoefaxAdjustmentOutputs, WriteTheAreaBesideTheCoefficientFile) {
  ASSERT_EQ(runAll().status, 0);
  const std::vector<std::string> area = linesOf(made("EOV_SZT.POL.area"));
  ASSERT_GE(area.size(), 5u);
  EXPECT_EQ(area[0], "koefax fit area 2");
  EXPECT_EQ(area[1], "pair 1 EOV_SZT.POL degree 5 points 193");
  EXPECT_EQ(area[2].rfind("coefficients 402 crc32 ", 0), 0u) << area[2];
  EXPECT_EQ(area[3].rfind("hull EOV ", 0), 0u) << area[3];
}

TEST_F(KoefaxAdjustmentOutputs, TabulateEveryPointAndDirection) {
  ASSERT_EQ(runAll().status, 0);
  const std::vector<std::string> rows = linesOf(made("res.csv"));
  ASSERT_EQ(rows.size(), 1 + 2 * kExamplePoints + 2 * 3);
  EXPECT_EQ(rows[0],
            "kind,direction,point,EOV_Y,EOV_X,SZT_Y,SZT_X,vY,vX,redundancyY,redundancyX,standardizedY,standardizedX,"
            "leftOutY,leftOutX,T,p,flagged,outside");
  for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 18) << row;
  EXPECT_EQ(rows[1].rfind("common,EOV -> SZT,K001,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[1 + kExamplePoints].rfind("common,SZT -> EOV,K001,", 0), 0u);
  EXPECT_EQ(rows[1 + 2 * kExamplePoints].rfind("check,EOV -> SZT,", 0), 0u);
  // The report names the degree that predicts best, here by the check points.
  EXPECT_NE(made("report.txt").find("(* a legjobb: legkisebb ellenorzo RMS)"), std::string::npos);
}

// Python's XML parser reads the picture; it is there on every machine the
// tests run on, but the programs never need it.
TEST_F(KoefaxAdjustmentOutputs, DrawWellFormedXmlWithOneArrowPerPoint) {
  ASSERT_EQ(runAll().status, 0);
  if (std::system("python3 -c 'import xml.etree.ElementTree' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  const fs::path script = dir_ / "count.py";
  writeBytes(script,
             "import sys, xml.etree.ElementTree as E\n"
             "root = E.parse(sys.argv[1]).getroot()\n"
             "assert root.tag == '{http://www.w3.org/2000/svg}svg', root.tag\n"
             "count = lambda c: sum(1 for e in root.iter() if e.get('class') == c)\n"
             "print(count('vector'), count('check-vector'), count('hull'))\n");
  const std::string command =
      "python3 " + script.string() + " " + (dir_ / "command-line" / "fit.svg").string() + " > " +
      (dir_ / "counts.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << file("counts.txt");
  EXPECT_EQ(file("counts.txt"), std::to_string(kExamplePoints) + " 3 1\n");
}

TEST_F(KoefaxAdjustmentOutputs, FilterNamesAPointOutsideTheAreaAndConvertsIt) {
  ASSERT_EQ(runAll().status, 0);
  const fs::path at = dir_ / "command-line";
  // A place amid the common points, and one 2 km west of the westernmost,
  // within the margin of the border.
  const ProgramRun inside =
      runWithArguments("meridax", {"--from", "EOV", "--to", "SZT", "--coefficients", "."}, at, "IN 650000 200000\n");
  ASSERT_EQ(inside.status, 0) << inside.err;
  EXPECT_EQ(inside.err, "");
  const ProgramRun outside =
      runWithArguments("meridax", {"--from", "EOV", "--to", "SZT", "--coefficients", "."}, at, "FAR 424000 173708\n");
  ASSERT_EQ(outside.status, 0) << outside.err;
  EXPECT_EQ(outside.out.rfind("FAR ", 0), 0u) << outside.out;
  EXPECT_NE(outside.err.find("(standard input):1: FAR lies "), std::string::npos) << outside.err;
  EXPECT_NE(outside.err.find(" m outside the fit area of ./EOV_SZT.POL (converted)"), std::string::npos)
      << outside.err;
}

}  // namespace
}  // namespace mx
