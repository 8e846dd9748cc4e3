// The fit-area file beside a coefficient file (EOV_SZT.POL.area), through
// the built programs:
// - koefax writes it after the fit, so no other file of the run may be it:
//   the common points, the check points, the documentation, the report, the
//   residuals and the picture named as the area file are refused, and the
//   file stays as it was;
// - the filter reads it as it reads the grids: a FIFO, a directory, a link
//   to /dev/zero or a sparse file of 8 GiB is not used and told, and the
//   points are converted without waiting;
// - the area is bound to its coefficient file: after a refit through the
//   dialogue, under another coefficient file's name, from an older koefax
//   without the binding, or with a vertex that is no number, it is not
//   used, and the filter says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "fault_run.hpp"
#include "file_bytes.hpp"
#include "scratch_directory.hpp"
#include "special_files.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kPoints = "common_eov_szt.txt";
constexpr const char* kArea = "EOV_SZT.POL.area";
constexpr auto kTimeLimit = std::chrono::seconds(10);

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The CRC-32 of zip, bit by bit (the program takes it a byte at a time
// from a table).
std::uint32_t bitwiseCrc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    c ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

class FitAreaFile : public ScratchTest {
 protected:
  void SetUp() override { fs::copy_file(examplesDir() / kPoints, dir_ / kPoints); }

  RunEnd koefax(std::vector<std::string> arguments, std::string answers = "") {
    return runAll({{.program = "koefax", .directory = dir_, .answers = std::move(answers),
                    .arguments = std::move(arguments)}},
                  1, kTimeLimit)
        .front();
  }
  // EOV to SZT with the coefficient file of the directory.
  RunEnd filter(const std::string& points) {
    return runAll({{.program = "meridax", .directory = dir_, .answers = points,
                    .arguments = {"--from", "EOV", "--to", "SZT", "--coefficients", "."}}},
                  1, kTimeLimit)
        .front();
  }
  // The fit from the command line: EOV_SZT.POL and its area file.
  void fit() { ASSERT_EQ(koefax({"--pair", "1", kPoints, "--doc", "fit.doc"}).status, 0); }
  std::string file(const std::string& name) const { return readBytes(dir_ / name); }
};

TEST_F(FitAreaFile, KoefaxWritesItBoundToTheCoefficientFile) {
  fit();
  const std::string pol = file("EOV_SZT.POL");
  char binding[64];
  std::snprintf(binding, sizeof binding, "coefficients %zu crc32 %08x\n", pol.size(),
                static_cast<unsigned>(bitwiseCrc32(pol)));
  const std::string area = file(kArea);
  EXPECT_EQ(area.rfind("koefax fit area 2\npair 1 EOV_SZT.POL degree 5 points 193\n" + std::string(binding), 0), 0u)
      << area.substr(0, 120);
}

// Each of koefax's files named as the area file: before, the area file
// took the place of each with exit 0.
TEST_F(FitAreaFile, NoFileOfKoefaxMayBeTheAreaFile) {
  const std::string points = file(kPoints);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string bytes;  // what the area file's name holds before the run
  } cases[] = {
      {"documentation", {"--pair", "1", kPoints, "--doc", kArea}, "an older documentation\r\n"},
      {"report", {"--pair", "1", kPoints, "--doc", "d.doc", "--report", kArea}, "an older report\n"},
      {"residuals", {"--pair", "1", kPoints, "--doc", "d.doc", "--residuals", kArea}, "kind,direction\n"},
      {"picture", {"--pair", "1", kPoints, "--doc", "d.doc", "--plot", kArea}, "<svg/>\n"},
      {"check points", {"--pair", "1", kPoints, "--doc", "d.doc", "--check", kArea}, points},
      {"common points", {"--pair", "1", kArea, "--doc", "d.doc"}, points},
  };
  for (const Case& c : cases) {
    writeBytes(dir_ / kArea, c.bytes);
    const RunEnd end = koefax(c.arguments);
    EXPECT_EQ(end.status, 1) << c.what << ": " << describeEnd(end) << "\n" << end.err;
    EXPECT_TRUE(file(kArea) == c.bytes) << c.what << ": the area file's name was written over";
    EXPECT_NE(end.err.find(kArea), std::string::npos) << c.what << ": " << end.err;
  }
}

// Before: the FIFO held the run, the directory aborted it (134), /dev/zero
// and the sparse file ended in bad_alloc.
TEST_F(FitAreaFile, OneThatIsNoSmallPlainFileIsNotUsedAndTold) {
  fit();
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"FIFO", [](const fs::path& p) { makeFifo(p); }, "not a plain file"},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, "not a plain file"},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a plain file"},
      {"sparse 8 GiB", [](const fs::path& p) {
         writeBytes(p, "");
         fs::resize_file(p, std::uintmax_t{8} << 30);
       },
       "too large for an area file"},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / kArea);
    c.make(dir_ / kArea);
    const RunEnd end = filter("P 650000 240000\n");
    EXPECT_EQ(end.status, 0) << c.what << ": " << describeEnd(end) << "\n" << end.err;
    EXPECT_EQ(end.out.rfind("P ", 0), 0u) << c.what << ": " << end.out;
    EXPECT_EQ(end.err, "meridax: the fit area file ./" + std::string(kArea) + " is not used (" + c.reason +
                           "); its points are not checked\n")
        << c.what;
  }
}

// Before: the stale, the foreign and the old area were used, the one with
// a NaN vertex named no point outside.
TEST_F(FitAreaFile, OneThatDoesNotMatchItsCoefficientFileIsNotUsedAndToldOnce) {
  fit();
  const std::string fresh = file(kArea);
  const std::string far = "FAR 424000 173708\nFAR2 423800 173500\n";
  ASSERT_EQ(occurrences(filter(far).err, "outside the fit area"), 2u) << "a fresh area file is used";
  const std::string versionOne = "koefax fit area 1\n" + fresh.substr(fresh.find("pair"), fresh.find("coefficients") -
                                                                                         fresh.find("pair")) +
                                 fresh.substr(fresh.find("hull"));
  std::string nanVertex = fresh;
  const std::size_t firstVertex = nanVertex.find('\n', nanVertex.find("hull EOV")) + 1;
  nanVertex.replace(firstVertex, nanVertex.find(' ', firstVertex) - firstVertex, "nan");
  std::string foreign = fresh;
  foreign.replace(foreign.find("pair 1 EOV_SZT.POL"), 18, "pair 3 EOV_WGS.POL");
  struct Case {
    const char* what;
    std::string area;
    const char* reason;
  } cases[] = {
      {"written by koefax 1", versionOne, "written by an older koefax, not bound to its coefficient file"},
      {"a NaN vertex", nanVertex, "a vertex that is not a finite number"},
      {"another pair's", foreign, "it names another coefficient file"},
  };
  for (const Case& c : cases) {
    writeBytes(dir_ / kArea, c.area);
    const RunEnd end = filter(far);
    EXPECT_EQ(end.status, 0) << c.what << ": " << describeEnd(end);
    EXPECT_EQ(end.err, "meridax: the fit area file ./" + std::string(kArea) + " is not used (" + c.reason +
                           "); its points are not checked\n")
        << c.what;
  }
  // A refit through the dialogue, from the first 100 common points: the
  // dialogue writes no area file, and the older one no longer matches.
  writeBytes(dir_ / kArea, fresh);
  std::ifstream in(dir_ / kPoints, std::ios::binary);
  std::string line, fewer;
  for (int n = 0; n < 102 && std::getline(in, line); ++n) fewer += (n == 1 ? " 100\r" : line) + "\n";
  writeBytes(dir_ / "fewer.txt", fewer);
  ASSERT_EQ(koefax({}, "1\nfewer.txt\nfewer.doc\nI\n").status, 0);
  const RunEnd end = filter(far);
  EXPECT_EQ(end.status, 0) << describeEnd(end);
  EXPECT_EQ(end.err, "meridax: the fit area file ./" + std::string(kArea) +
                         " is not used (the coefficient file is not the one it was fitted with (refitted since?)); "
                         "its points are not checked\n");
}

// With --heights geoid a route of the old systems goes through EOV and
// ETRS89 both ways, so that both legs read EOV_SZT.POL (BES → SZT → EOV,
// EOV → SZT → HKR) where the route of its own reads none: a point outside
// the fit area is told once, not once a leg.  The area is a triangle about
// Budapest, so that a point of the grid lies outside it.
TEST_F(FitAreaFile, ThroughEtrs89APointIsToldOnceForACoefficientFileBothLegsRead) {
  fit();
  std::string area = file(kArea);
  const std::size_t hull = area.find("hull EOV");
  const std::size_t next = area.find("hull SZT");
  ASSERT_NE(next, std::string::npos);
  area.replace(hull, next - hull, "hull EOV 3\n600000.000 200000.000\n700000.000 200000.000\n650000.000 280000.000\n");
  writeBytes(dir_ / kArea, area);
  // Budapest inside the triangle, the north-east (EOV 900000 330000) outside.
  const std::string points = "IN 47.503057033872 19.049144482063 150\nOUT 48.264061912691 22.417514181535 150\n";
  const auto run = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments{"--from", "BES", "--to", "HKR", "--coefficients", "."};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runAll({{.program = "meridax", .directory = dir_, .answers = points, .arguments = std::move(arguments)}},
                  1, kTimeLimit)
        .front();
  };
  for (const char* threads : {"1", "2"}) {
    const RunEnd geoid = run({"--heights", "geoid", "--threads", threads});
    EXPECT_EQ(geoid.status, 0) << describeEnd(geoid);
    EXPECT_EQ(occurrences(geoid.err, "outside the fit area of ./EOV_SZT.POL"), 1u) << geoid.err;
    EXPECT_EQ(geoid.err.rfind("meridax: (standard input):2: OUT lies ", 0), 0u) << geoid.err;
  }
  const RunEnd keep = run({});
  EXPECT_EQ(occurrences(keep.err, "outside the fit area"), 0u) << keep.err;
}

}  // namespace
}  // namespace mx
