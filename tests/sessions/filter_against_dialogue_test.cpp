// The filter and the dialogue give the same numbers: the eight example
// towns of towns_in_every_system.txt, as a point file of each system, go
// through a dialogue job into every other system and through the filter
// with --format fixed; the filter's output must be the job's output file
// byte for byte, for all 132 pairs.  The filter finds the coefficient files
// in the source tree's example data, the dialogue in the current directory.
//
// A Gauss-Krüger target of the filter takes by default the zone each town
// falls in: every line must then be the line of a dialogue job run with
// that zone's central meridian (15° west of 18° E, 21° east of it).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "example_files.hpp"
#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr int kGak = 9;
const char* const kNames[] = {"SZT", "HER", "HKR", "HDR", "EOV", "KST", "BES", "IUG", "GAK", "KRA", "WGS", "XYZ"};

Kind kindOf(int code) {
  if (code == 12) return Kind::geocentric;
  if (code == 7 || code == 8 || code == 10 || code == 11) return Kind::ellipsoidal;
  return Kind::plane;
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    out.push_back(bytes.substr(begin, end - begin));
  }
  return out;
}

std::string pointFile(const std::vector<NamedPoint>& points, int code) {
  std::string bytes;
  for (const NamedPoint& p : points) bytes += pointRecord(p, kindOf(code));
  return bytes;
}

class FilterAgainstDialogue : public ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    towns_ = readTowns();
    ASSERT_EQ(towns_.size(), 9u);
  }

  // A folder of its own for each run (the answers are a file there), with
  // the input file and, for the dialogue, the coefficient files.
  fs::path folder(const std::string& name, const std::string& input, bool coefficients) {
    const fs::path f = dir_ / name;
    fs::create_directories(f);
    writeBytes(f / "in.txt", input);
    if (coefficients) {
      for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) {
        fs::copy_file(examplesDir() / file, f / file, fs::copy_options::overwrite_existing);
      }
    }
    return f;
  }

  // The dialogue job of in.txt in `where` from `from` to `to`, into `output`.
  RunSetup dialogueJob(const fs::path& where, int from, int to, int meridian, const std::string& output) {
    std::string answers = "2024-05-01\nSzuro\nD\nin.txt\n" + std::to_string(from) + "\n" + std::to_string(to) + "\n";
    // Each town outside the Gauss-Krüger area is warned about, each warning
    // waiting for Enter; the meridian question refuses the blank lines left.
    if (from == kGak) answers += std::string(8, '\n');
    if (from == kGak || to == kGak) answers += std::to_string(meridian) + "\n";
    answers += "I\n" + output + "\nN\nI\n";
    return RunSetup{.program = "meridax", .directory = where, .answers = answers};
  }

  std::string inputFor(int from) {
    if (from >= 2 && from <= 4) {
      // The zones have no published truth: the dialogue makes them from SZT.
      const fs::path where = folder("zone", pointFile(towns_.at("SZT"), 1), true);
      const RunEnd end = runOne(dialogueJob(where, 1, from, 21, "zone.txt"));
      EXPECT_EQ(end.status, 0) << describeEnd(end);
      return readBytes(where / "zone.txt");
    }
    return pointFile(towns_.at(kNames[from - 1]), from);
  }

  std::map<std::string, std::vector<NamedPoint>> towns_;
};

TEST_P(FilterAgainstDialogue, FixedOutputIsTheDialoguesOutputFile) {
  const int from = GetParam();
  const std::string input = inputFor(from);
  std::vector<RunSetup> setups;
  std::vector<int> targets;
  for (int to = 1; to <= 12; ++to) {
    if (to == from) continue;
    targets.push_back(to);
    setups.push_back(dialogueJob(folder("dialogue" + std::to_string(to), input, true), from, to, 21, "out.txt"));
    std::vector<std::string> args{"--from", kNames[from - 1], "--to", std::to_string(to), "--format", "fixed"};
    if (to == kGak) args.insert(args.end(), {"--meridian", "21"});
    args.push_back("in.txt");
    setups.push_back(filterSetup(folder("filter" + std::to_string(to), input, false), args));
  }
  const std::vector<RunEnd> ends = runAll(setups);
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const int to = targets[k];
    SCOPED_TRACE(std::string(kNames[from - 1]) + " -> " + kNames[to - 1]);
    const RunEnd& dialogue = ends[2 * k];
    const RunEnd& filter = ends[2 * k + 1];
    ASSERT_EQ(dialogue.status, 0) << describeEnd(dialogue);
    const std::string file = readBytes(dir_ / ("dialogue" + std::to_string(to)) / "out.txt");
    ASSERT_EQ(lines(file).size(), 8u);
    EXPECT_EQ(filter.status, 0) << filter.err;
    EXPECT_EQ(filter.err, heightsToldFor(kNames[from - 1], kNames[to - 1]));
    EXPECT_EQ(filter.out, file);
  }
}

INSTANTIATE_TEST_SUITE_P(From, FilterAgainstDialogue, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kNames[info.param - 1]); });

// The zone of each town: the dialogue's lines of both zones, the filter's
// choice by longitude.
class FilterZones : public FilterAgainstDialogue {};

TEST_F(FilterZones, GaussKrugerTargetTakesTheZoneEachTownFallsIn) {
  const std::vector<NamedPoint>& wgs = towns_.at("WGS");
  const std::string input = pointFile(wgs, 11);
  const std::vector<RunEnd> ends = runAll({dialogueJob(folder("zone15", input, true), 11, kGak, 15, "out.txt"),
                                           dialogueJob(folder("zone21", input, true), 11, kGak, 21, "out.txt"),
                                           filterSetup(folder("filter", input, false),
                                                       {"--from", "WGS", "--to", "GAK", "--format", "fixed", "in.txt"})});
  ASSERT_EQ(ends[0].status, 0) << describeEnd(ends[0]);
  ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]);
  ASSERT_EQ(ends[2].status, 0) << ends[2].err;
  const auto zone15 = lines(readBytes(dir_ / "zone15" / "out.txt"));
  const auto zone21 = lines(readBytes(dir_ / "zone21" / "out.txt"));
  const auto got = lines(ends[2].out);
  ASSERT_EQ(got.size(), wgs.size());
  int west = 0;
  for (std::size_t i = 0; i < wgs.size(); ++i) {
    SCOPED_TRACE(wgs[i].name);
    const bool zone3 = wgs[i].v[1] < 18.0;
    west += zone3 ? 1 : 0;
    EXPECT_EQ(got[i], zone3 ? zone15[i] : zone21[i]);
    EXPECT_EQ(got[i].substr(14, 1), zone3 ? "3" : "4") << "the zone number in front of Y";
  }
  EXPECT_GT(west, 0) << "the towns span both zones";
}

}  // namespace
}  // namespace mx
