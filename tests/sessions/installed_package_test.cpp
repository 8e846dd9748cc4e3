// The installed package: cmake --install into a scratch prefix, then
// examples/api configured with CMAKE_PREFIX_PATH, built against the
// installed library and run; its numbers must be those of the dialogue's
// output file for the same towns.  The installed meridax, run from a
// directory without coefficient files, finds them in share/meridax, in the
// filter and in the dialogue alike.  The documentation and the data land
// in the prefix byte for byte: the manual pages, the manual, the
// coefficient files, the correction grid and geoid with their README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class InstalledPackage : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    prefix_ = fs::canonical(dir_) / "prefix";
    ASSERT_EQ(shell("'" MX_CMAKE_COMMAND "' --install '" MX_BUILD_DIR "' --prefix '" + prefix_.string() +
                    "' > install.log 2>&1"),
              0)
        << readBytes(dir_ / "install.log");
  }
  fs::path prefix_;
};

TEST_F(InstalledPackage, ExampleBuiltAgainstItGivesTheDialoguesNumbers) {
  const std::string build = (dir_ / "api-build").string();
  ASSERT_EQ(shell("'" MX_CMAKE_COMMAND "' -S '" MX_SOURCE_DIR "/examples/api' -B '" + build +
                  "' -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH='" + prefix_.string() + "' > api.log 2>&1 && '" +
                  MX_CMAKE_COMMAND + "' --build '" + build + "' >> api.log 2>&1"),
            0)
      << readBytes(dir_ / "api.log");
  ASSERT_EQ(shell("'" + build + "/convert_points' > api.out 2> api.err"), 0) << readBytes(dir_ / "api.err");

  // The dialogue's job on the same three towns of wgs84_points.txt.
  for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) fs::copy_file(examplesDir() / file, dir_ / file);
  const std::string towns = readBytes(examplesDir() / "wgs84_points.txt");
  std::string three;
  for (std::size_t b = 0, n = 0; n < 3; ++n) {
    const std::size_t e = towns.find("\r\n", b);
    three += towns.substr(b, e + 2 - b);
    b = e + 2;
  }
  writeBytes(dir_ / "in.txt", three);
  const ProgramRun dialogue = run("meridax", "2024-05-01\nKonyvtar\nD\nin.txt\n11\n5\nI\nout.txt\nN\nI\n");
  ASSERT_EQ(dialogue.status, 0) << dialogue.err;
  const std::vector<std::string> want = words(readBytes(dir_ / "out.txt"));
  const std::vector<std::string> got = words(readBytes(dir_ / "api.out"));
  ASSERT_EQ(want.size(), 12u);
  EXPECT_EQ(got, want) << "name, Y, X and height of each town";
}

TEST_F(InstalledPackage, InstalledProgramFindsItsCoefficientFilesFromAnyDirectory) {
  fs::create_directories(dir_ / "elsewhere");
  RunSetup filter = filterSetup(dir_ / "elsewhere", {"--from", "WGS", "--to", "EOV"},
                                "BUDAPEST 47-29-51.6255 19-02-27.4872\n");
  filter.programPath = prefix_ / "bin" / "meridax";
  const RunEnd end = runOne(filter);
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_EQ(end.out, "BUDAPEST 649511.799 239304.155\n");

  writeBytes(dir_ / "elsewhere" / "in.txt", " BUDAPEST     47-29-51.6255   19- 2-27.4872    152.300\r\n");
  RunSetup dialogue{.program = "meridax", .directory = dir_ / "elsewhere",
                    .answers = "2024-05-01\nTelepitett\nD\nin.txt\n11\n5\nI\nout.txt\nN\nI\n"};
  dialogue.programPath = prefix_ / "bin" / "meridax";
  const RunEnd job = runOne(dialogue);
  EXPECT_EQ(job.status, 0) << describeEnd(job);
  EXPECT_EQ(readBytes(dir_ / "elsewhere" / "out.txt"), " BUDAPEST      649511.799    239304.155    152.300\r\n");
}

struct InstalledFile {
  const char* source;     // in the source tree
  std::string installed;  // under the prefix
};

TEST_F(InstalledPackage, DocumentationAndDataLandInThePrefixByteForByte) {
  const std::string man1 = std::string(MX_INSTALL_MANDIR) + "/man1/";
  const std::string doc = std::string(MX_INSTALL_DOCDIR) + "/";
  const std::string data = std::string(MX_INSTALL_DATADIR) + "/meridax/";
  const std::vector<InstalledFile> files = {
      {"man/meridax.1", man1 + "meridax.1"},
      {"man/koefax.1", man1 + "koefax.1"},
      {"MERIDAX.TXT", doc + "MERIDAX.TXT"},
      {"LICENSE", doc + "LICENSE"},
      {"examples/border_of_hungary.txt", data + "border_of_hungary.txt"},
      {"examples/EOV_SZT.POL", data + "EOV_SZT.POL"},
      {"examples/EOV_GAK.POL", data + "EOV_GAK.POL"},
      {"examples/EOV_WGS.POL", data + "EOV_WGS.POL"},
      {"data/hungarian-grids/etrs2eov_notowgs.gsb", data + "etrs2eov_notowgs.gsb"},
      {"data/hungarian-grids/geoid_eht2014.gtx", data + "geoid_eht2014.gtx"},
      {"data/hungarian-grids/README.md", data + "hungarian-grids-README.md"},
  };
  for (const InstalledFile& file : files) {
    const fs::path installed = prefix_ / file.installed;
    ASSERT_TRUE(fs::is_regular_file(installed)) << file.installed;
    EXPECT_TRUE(readBytes(installed) == readBytes(fs::path(MX_SOURCE_DIR) / file.source)) << file.installed;
  }
}

}  // namespace
}  // namespace mx
