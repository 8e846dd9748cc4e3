// All 132 conversions from the example folder, with the coefficient files
// shipped there: the eight towns of towns_in_every_system.txt go from every
// system into every other one, each as a file job of its own, and must
// land where PROJ put them through the published transformations and
// the national correction grid.
//
// HER, HKR and HDR have no PROJ definition: their towns are made by meridax
// itself from the SZT truth (SZT -> HER and so on), so for them the check
// is that every route into or out of a zone agrees with the route through
// the SZT truth.
//
// The tolerance follows the links a conversion crosses: every system
// family meets EOV through one coefficient file (Bessel systems through
// EOV_SZT.POL, Krasovsky ones through EOV_GAK.POL, WGS-84 and XYZ through
// EOV_WGS.POL), and each file is as good as its fit (the koefax_*.expected
// bounds; EOV_WGS.POL follows the national correction grid, the truth of
// WGS-84 and XYZ here, to 0.2 m); on top of that the millimetre of the
// files and the printed seconds of the angles.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using testing::cp;
using testing::examplesDir;
using testing::Kind;
using testing::NamedPoint;
using testing::ProgramRun;
using testing::readTowns;
namespace fs = std::filesystem;

enum class Family { bessel, iugg, krasovsky, wgs };

struct System {
  const char* name;
  Kind kind;
  Family family;
};

// By menu number 1..12.
const System kSystems[] = {
    {"SZT", Kind::plane, Family::bessel},       {"HER", Kind::plane, Family::bessel},
    {"HKR", Kind::plane, Family::bessel},       {"HDR", Kind::plane, Family::bessel},
    {"EOV", Kind::plane, Family::iugg},         {"KST", Kind::plane, Family::bessel},
    {"BES", Kind::ellipsoidal, Family::bessel}, {"IUG", Kind::ellipsoidal, Family::iugg},
    {"GAK", Kind::plane, Family::krasovsky},    {"KRA", Kind::ellipsoidal, Family::krasovsky},
    {"WGS", Kind::ellipsoidal, Family::wgs},    {"XYZ", Kind::geocentric, Family::wgs},
};

const System& systemOf(int code) { return kSystems[code - 1]; }

// What the coefficient file of a family's link to EOV leaves, metres.
double linkBudget(Family f) {
  switch (f) {
    case Family::bessel: return 0.003;
    case Family::krasovsky: return 0.002;
    case Family::wgs: return 0.200;
    case Family::iugg: return 0.0;
  }
  return 0.0;
}

double tolerance(int from, int to) {
  const Family a = systemOf(from).family, b = systemOf(to).family;
  // Angles are printed from single-precision minutes: 0.0002" apart from
  // the 0.0001" of the seconds field, some 5 mm.
  const double printed = systemOf(to).kind == Kind::ellipsoidal ? 0.005 : 0.0;
  // The 0.0001" of an angle in the input file, some 1.5 mm.
  const double entered = systemOf(from).kind == Kind::ellipsoidal ? 0.002 : 0.0;
  return 0.002 + entered + printed + (a == b ? 0.0 : linkBudget(a) + linkBudget(b));
}

// The system the towns go from, by its menu number, named by its name.
struct Source {
  int code;
};

void PrintTo(const Source& s, std::ostream* os) { *os << systemOf(s.code).name; }

std::vector<Source> everySystem() {
  std::vector<Source> sources;
  for (int code = 1; code <= 12; ++code) sources.push_back({code});
  return sources;
}

class ExampleConversions : public testing::ProgramTest, public ::testing::WithParamInterface<Source> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) {
      fs::copy_file(examplesDir() / file, dir_ / file);
    }
    towns_ = readTowns();
    ASSERT_EQ(towns_.size(), 9u) << "towns_in_every_system.txt";
    // The zone systems, through meridax from the SZT truth.
    for (int zone : {2, 3, 4}) towns_[systemOf(zone).name] = convert(1, zone);
  }

  // The towns of system `from` as a file job into `to`; the job's output file.
  std::vector<NamedPoint> convert(int from, int to) {
    std::string input;
    for (const NamedPoint& p : towns_.at(systemOf(from).name)) input += testing::pointRecord(p, systemOf(from).kind);
    testing::writeBytes(dir_ / "in.txt", input);
    fs::remove(dir_ / "out.txt");
    std::string answers = "2024-05-01\nfrom " + std::string(systemOf(from).name) + " to " + systemOf(to).name +
                          "\nD\nin.txt\n" + std::to_string(from) + "\n" + std::to_string(to) + "\n";
    // The area of GAK is a band narrower than the country (Y 3770.2 to
    // 4490.5 km, X 5155.9 to 5275.0 km): the towns outside it are warned
    // about, each warning waiting for Enter.  Blank lines the warnings do
    // not take are refused by the central meridian question that follows.
    if (from == 9) answers += std::string(towns_.at("GAK").size(), '\n');
    if (from == 9 || to == 9) answers += "21\n";  // the central meridian of the truth's Gauss-Krüger zone
    answers += "I\nout.txt\nN\nI\n";
    const ProgramRun r = run("meridax", answers);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(cp("*** Számítás vége ***")), std::string::npos) << "no normal end";
    if (from != 9) {
      EXPECT_EQ(r.out.find(cp("Figyelmeztetés")), std::string::npos) << "a town outside its system's area";
    }
    return testing::readPointFile(dir_ / "out.txt", systemOf(to).kind);
  }

  std::map<std::string, std::vector<NamedPoint>> towns_;
};

TEST_P(ExampleConversions, IntoEveryOtherSystemAsThePublishedTransformationsGo) {
  const int from = GetParam().code;
  for (int to = 1; to <= 12; ++to) {
    if (to == from) continue;
    SCOPED_TRACE(std::string(systemOf(from).name) + " -> " + systemOf(to).name);
    const std::vector<NamedPoint> got = convert(from, to);
    const std::vector<NamedPoint>& want = towns_.at(systemOf(to).name);
    ASSERT_EQ(got.size(), want.size());
    const Kind kind = systemOf(to).kind;
    const double limit = tolerance(from, to);
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(want[i].name);
      EXPECT_EQ(got[i].name, want[i].name);
      if (kind == Kind::geocentric) {
        EXPECT_LE(std::hypot(got[i].v[0] - want[i].v[0], got[i].v[1] - want[i].v[1], got[i].v[2] - want[i].v[2]), limit);
      } else {
        EXPECT_LE(testing::horizontalMetres(got[i], want[i], kind), limit);
        // The entered height, or from XYZ the ellipsoidal height.
        EXPECT_NEAR(got[i].v[2], want[i].v[2], 0.002) << "height";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(From, ExampleConversions, ::testing::ValuesIn(everySystem()),
                         [](const ::testing::TestParamInfo<Source>& info) { return std::string(systemOf(info.param.code).name); });

}  // namespace
}  // namespace mx
