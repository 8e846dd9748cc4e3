// Results bit for bit as recorded: every one of the 132 routes on 2000
// pseudo-random points of its source system (inside the system's area, read
// from a point file and written to an output file, with the whole screen
// listing), and koefax's coefficient and documentation files for the SZT
// and GAK example fits, the fixture fits and a 500-point fit at every
// degree 0..10.  Each result is kept as the SHA-256 of its bytes in
// tests/data/bitwise/, one file per case, so that a faster way of
// computing or printing the same numbers is checked against the numbers
// printed before it.  The routes use the coefficient files kept beside the
// fingerprints (the example files as they were when these were recorded),
// so that refitting an example changes no reference.
//
// The points come from a fixed generator and are written as exact decimal
// texts from integers, so the inputs never depend on the programs.  Running
// the tests with MX_BITWISE_RECORD=1 in the environment writes the
// reference files afresh instead of comparing (done once, with the programs
// the references stand for).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "example_files.hpp"
#include "program_run.hpp"
#include "sha256.hpp"
#include "splitmix_sequence.hpp"

namespace mx {
namespace {

using testing::cp;
using testing::examplesDir;
using testing::ProgramRun;
using testing::readBytes;
using testing::Sequence;
using testing::sha256Hex;
using testing::writeBytes;
namespace fs = std::filesystem;

// Millimetres as the text of an F12.3 or F9.3 field.
std::string millimetres(std::int64_t mm, int width) {
  const std::int64_t magnitude = mm < 0 ? -mm : mm;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", mm < 0 ? "-" : "", static_cast<long long>(magnitude / 1000),
                static_cast<long long>(magnitude % 1000));
  std::string field(text);
  return std::string(static_cast<std::size_t>(width) - field.size(), ' ') + field;
}

// Ten-thousandths of a second as I3 "-" I2 "-" F7.4.
std::string angle(std::int64_t tenThousandths) {
  const std::int64_t perDegree = 3600LL * 10000;
  const std::int64_t perMinute = 60LL * 10000;
  char text[32];
  std::snprintf(text, sizeof text, "%3lld-%02lld-%02lld.%04lld", static_cast<long long>(tenThousandths / perDegree),
                static_cast<long long>(tenThousandths % perDegree / perMinute),
                static_cast<long long>(tenThousandths % perMinute / 10000),
                static_cast<long long>(tenThousandths % 10000));
  return text;
}

// 1X, A10: P1, P2, ... left-aligned.
std::string pointName(int i) {
  std::string name = " P" + std::to_string(i);
  name.resize(11, ' ');
  return name;
}

enum class Kind { plane, ellipsoidal, geocentric };

// Where a system's points are drawn: first and second value in
// millimetres (plane, geocentric X then Y) or ten-thousandths of a second
// (latitude, longitude), and the third in millimetres.  Each box lies a
// little inside the system's area; Gauss-Krüger points lie in zone 4, the
// zone of the 21° meridian the jobs answer.
struct System {
  const char* name;
  Kind kind;
  std::int64_t firstLow, firstHigh, secondLow, secondHigh, thirdLow, thirdHigh;
};

constexpr std::int64_t km = 1000 * 1000;               // millimetres
constexpr std::int64_t degree = 3600LL * 10000;         // ten-thousandths of a second
constexpr std::int64_t centiDegree = degree / 100;

const System kSystems[] = {
    {"SZT", Kind::plane, -349 * km, 269 * km, -253 * km, 344 * km, -200000, 3000000},
    {"HER", Kind::plane, -349 * km, 269 * km, -116 * km, 481 * km, -200000, 3000000},
    {"HKR", Kind::plane, -349 * km, 269 * km, -290 * km, 307 * km, -200000, 3000000},
    {"HDR", Kind::plane, -349 * km, 269 * km, -465 * km, 132 * km, -200000, 3000000},
    {"EOV", Kind::plane, 381 * km, 1000 * km, -105 * km, 491 * km, -200000, 3000000},
    {"KST", Kind::plane, 231 * km, 849 * km, 156 * km, 753 * km, -200000, 3000000},
    {"BES", Kind::ellipsoidal, 4421 * centiDegree, 4939 * centiDegree, 1541 * centiDegree, 2399 * centiDegree,
     -200000, 3000000},
    {"IUG", Kind::ellipsoidal, 4421 * centiDegree, 4939 * centiDegree, 1541 * centiDegree, 2399 * centiDegree,
     -200000, 3000000},
    {"GAK", Kind::plane, 4053 * km, 4739 * km, 4897 * km, 5489 * km, -200000, 3000000},
    {"KRA", Kind::ellipsoidal, 4421 * centiDegree, 4939 * centiDegree, 1541 * centiDegree, 2399 * centiDegree,
     -200000, 3000000},
    {"WGS", Kind::ellipsoidal, 4401 * centiDegree, 4999 * centiDegree, 1501 * centiDegree, 2399 * centiDegree,
     -200000, 3000000},
    {"XYZ", Kind::geocentric, 3782 * km, 4400 * km, 1151 * km, 1675 * km, 4434601000, 4839199000},
};

constexpr int kPoints = 2000;
constexpr int kGaussKruger = 9;
constexpr int kGeocentric = 12;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const System& systemOf(int code) { return kSystems[code - 1]; }

// 2000 records in the input layout of the system's kind.
std::string pointFile(int code) {
  const System& s = systemOf(code);
  Sequence random(0x5eed0000ULL + static_cast<std::uint64_t>(code));
  std::string file;
  for (int i = 1; i <= kPoints; ++i) {
    const std::string name = pointName(i);
    const std::int64_t first = random.between(s.firstLow, s.firstHigh);
    const std::int64_t second = random.between(s.secondLow, s.secondHigh);
    const std::int64_t third = random.between(s.thirdLow, s.thirdHigh);
    file += name;
    switch (s.kind) {
      case Kind::plane:
        file += "  " + millimetres(first, 12) + "  " + millimetres(second, 12) + "  " + millimetres(third, 9);
        break;
      case Kind::ellipsoidal:
        file += "  " + angle(first) + "  " + angle(second) + "  " + millimetres(third, 9);
        break;
      case Kind::geocentric:
        file += "  " + millimetres(first, 12) + "  " + millimetres(second, 12) + "  " + millimetres(third, 12);
        break;
    }
    file += "\r\n";
  }
  return file;
}

// --- the reference files ----------------------------------------------------------

bool recording() { return std::getenv("MX_BITWISE_RECORD") != nullptr; }

fs::path referencePath(const std::string& name) { return fs::path(MX_TEST_DATA_DIR) / "bitwise" / (name + ".sha256"); }

using Fingerprints = std::map<std::string, std::string>;  // result -> SHA-256

Fingerprints readReference(const std::string& name) {
  Fingerprints f;
  std::ifstream in(referencePath(name));
  std::string hash, key;
  while (in >> hash >> key) f[key] = hash;
  return f;
}

void writeReference(const std::string& name, const Fingerprints& f) {
  std::ofstream out(referencePath(name), std::ios::binary);
  for (const auto& [key, hash] : f) out << hash << "  " << key << "\n";
}

// Compares the fingerprints of a case with its reference, or records them.
void expectAsRecorded(const std::string& name, const Fingerprints& got) {
  if (recording()) {
    writeReference(name, got);
    return;
  }
  const Fingerprints want = readReference(name);
  ASSERT_FALSE(want.empty()) << "no reference " << referencePath(name);
  EXPECT_EQ(got.size(), want.size());
  for (const auto& [key, hash] : want) {
    const auto it = got.find(key);
    ASSERT_NE(it, got.end()) << key;
    EXPECT_EQ(it->second, hash) << key << " differs from its recorded bytes";
  }
}

// --- meridax: the eleven routes out of one system ------------------------------------

struct Source {
  int code;
};

void PrintTo(const Source& s, std::ostream* os) { *os << systemOf(s.code).name; }

class RoutesAsRecorded : public testing::ProgramTest, public ::testing::WithParamInterface<Source> {};

TEST_P(RoutesAsRecorded, OutputFilesAndListingsHaveTheirRecordedBytes) {
  const int from = GetParam().code;
  for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) {
    fs::copy_file(fs::path(MX_TEST_DATA_DIR) / "bitwise" / file, dir_ / file);
  }
  writeBytes(dir_ / "PONTOK.DAT", pointFile(from));
  Fingerprints got;
  for (int to = 1; to <= 12; ++to) {
    if (to == from) continue;
    const std::string route = std::string(systemOf(from).name) + "-" + systemOf(to).name;
    SCOPED_TRACE(route);
    fs::remove(dir_ / "KI.DAT");
    std::string answers = "2026-12-21\n" + route + "\nD\nPONTOK.DAT\n" + std::to_string(from) + "\n" +
                          std::to_string(to) + "\n";
    if (from == kGaussKruger || to == kGaussKruger) answers += "21\n";
    // One Enter for every screen page (at most 2000 / 9); one more only
    // repeats the output question.
    answers += std::string(230, '\n') + "I\nKI.DAT\nN\nI\n";
    const ProgramRun r = run("meridax", answers);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(cp("*** Számítás vége ***")), std::string::npos) << "no normal end";
    // Geocentric points of the box lie up to some 200 km off the ellipsoid:
    // their heights do not fit the F9.3 of the output file, and those points
    // are named and left out of it, never written as asterisks.
    const std::string tooWide = cp(" pont eredménye nem fér el az output fájl mezőiben! ***");
    const auto leftOut = static_cast<long>(occurrences(r.out, tooWide));
    EXPECT_EQ(occurrences(r.out, cp("Figyelmeztetés")), static_cast<std::size_t>(leftOut))
        << "a point outside its area or zone";
    if (from != kGeocentric) {
      EXPECT_EQ(leftOut, 0);
    }
    const std::string out = readBytes(dir_ / "KI.DAT");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kPoints - leftOut);
    // The names (columns 2-11) are P1 ... P2000: any asterisk is a field's.
    EXPECT_EQ(out.find('*'), std::string::npos) << "asterisks in the output file";
    got[route + ".output"] = sha256Hex(out);
    got[route + ".screen"] = sha256Hex(r.out);
  }
  expectAsRecorded(std::string("meridax_from_") + systemOf(from).name, got);
}

std::vector<Source> everySystem() {
  std::vector<Source> sources;
  for (int code = 1; code <= 12; ++code) sources.push_back({code});
  return sources;
}

INSTANTIATE_TEST_SUITE_P(From, RoutesAsRecorded, ::testing::ValuesIn(everySystem()),
                         [](const ::testing::TestParamInfo<Source>& info) { return std::string(systemOf(info.param.code).name); });

// --- koefax: coefficient and documentation files -------------------------------------

// 500 EOV points over the country and their SZT counterparts from a
// conformal quadratic with up to 5 mm of noise, fitted at `degree`.
std::string commonPoints(int degree) {
  Sequence random(0xc0ef0000ULL + static_cast<std::uint64_t>(degree));
  constexpr int kCommon = 500;
  char line[96];
  std::snprintf(line, sizeof line, " %d\r\n %d\r\n", degree, kCommon);
  std::string file = line;
  for (int i = 1; i <= kCommon; ++i) {
    const std::int64_t y = random.between(450 * km, 900 * km);
    const std::int64_t x = random.between(50 * km, 350 * km);
    // Centred on the EOV origin, in kilometres for the quadratic term.
    const double u = static_cast<double>(y - 650 * km) / 1.0e6;
    const double v = static_cast<double>(x - 200 * km) / 1.0e6;
    const double y2 = u * 1000.0 * 0.9999 + 0.02 * (2.0 * u * v) + 12.5;
    const double x2 = v * 1000.0 * 0.9999 + 0.02 * (v * v - u * u) - 7.25;
    const std::int64_t y2mm = static_cast<std::int64_t>(y2 * 1000.0) + random.between(-5, 5);
    const std::int64_t x2mm = static_cast<std::int64_t>(x2 * 1000.0) + random.between(-5, 5);
    file += pointName(i) + millimetres(y, 14) + millimetres(x, 14) + millimetres(y2mm, 14) + millimetres(x2mm, 14) + "\r\n";
  }
  return file;
}

struct Fit {
  const char* name;
  int pair;              // 1 SZT, 2 GAK, 3 WGS
  const char* examples;  // a common-point file of examples/, or null
  const char* fixture;   // a common-point file of tests/data/koefax/, or null
  int degree;            // a generated set at this degree when both are null
};

void PrintTo(const Fit& f, std::ostream* os) { *os << f.name; }

class FitsAsRecorded : public testing::ProgramTest, public ::testing::WithParamInterface<Fit> {};

TEST_P(FitsAsRecorded, CoefficientAndDocumentationFilesHaveTheirRecordedBytes) {
  const Fit& f = GetParam();
  if (f.examples) fs::copy_file(examplesDir() / f.examples, dir_ / "pts.txt");
  else if (f.fixture) fs::copy_file(fs::path(MX_TEST_DATA_DIR) / "koefax" / f.fixture, dir_ / "pts.txt");
  else writeBytes(dir_ / "pts.txt", commonPoints(f.degree));
  const ProgramRun r = run("koefax", std::to_string(f.pair) + "\npts.txt\ndoc.txt\n");
  EXPECT_EQ(r.status, 0) << r.err;
  static const char* const kCoefficientFiles[] = {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"};
  const std::string coefficients = readBytes(dir_ / kCoefficientFiles[f.pair - 1]);
  EXPECT_FALSE(coefficients.empty());
  Fingerprints got;
  got["coefficients"] = sha256Hex(coefficients);
  got["documentation"] = sha256Hex(readBytes(dir_ / "doc.txt"));
  got["screen"] = sha256Hex(r.out);
  expectAsRecorded(std::string("koefax_") + f.name, got);
}

std::vector<Fit> everyFit() {
  std::vector<Fit> fits{
      {"example_szt", 1, "common_eov_szt.txt", nullptr, 0},
      {"example_gak", 2, "common_eov_gak.txt", nullptr, 0},
      {"wgs_country193_degree4", 3, nullptr, "wgs_country193_degree4.txt", 0},
      {"country500_degree10", 1, nullptr, "szt_country500_degree10.txt", 0},
      {"cluster500_degree10", 1, nullptr, "szt_cluster500_degree10.txt", 0},
      {"cluster11_degree10", 1, nullptr, "szt_cluster11_degree10.txt", 0},
      {"line11_degree10", 1, nullptr, "szt_line11_degree10.txt", 0},
  };
  static const char* const kDegrees[] = {"generated500_degree0", "generated500_degree1", "generated500_degree2",
                                         "generated500_degree3", "generated500_degree4", "generated500_degree5",
                                         "generated500_degree6", "generated500_degree7", "generated500_degree8",
                                         "generated500_degree9", "generated500_degree10"};
  for (int degree = 0; degree <= 10; ++degree) fits.push_back({kDegrees[degree], 1, nullptr, nullptr, degree});
  return fits;
}

INSTANTIATE_TEST_SUITE_P(Fitted, FitsAsRecorded, ::testing::ValuesIn(everyFit()),
                         [](const ::testing::TestParamInfo<Fit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mx
