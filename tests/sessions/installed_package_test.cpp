// The installed package: cmake --install into a scratch prefix.  The
// library lands as libmeridax.a and libmeridax.so.N with its soname, its
// headers, CMake package and pkg-config file; the shared library needs no
// library of ours and shows the engine to nobody.  examples/api, built
// against the installed library, static and shared, through CMake and
// through pkg-config, and run from a directory without coefficient files,
// gives the numbers of the dialogue's output file for the same towns.  A
// program linked against the installed library searches the configured
// data directory last, not a folder beside itself.  The installed meridax,
// run from a directory without coefficient files, finds them in
// share/meridax, in the filter and in the dialogue alike.  The
// documentation and the data land in the prefix byte for byte: the manual
// pages, the manual, the coefficient files, the correction grid and geoid
// with their README.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_on_path.hpp"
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

// A shell word in single quotes.
std::string quoted(const std::string& word) { return "'" + word + "'"; }

// What a command printed on standard output, with its status.
struct Output {
  int status;
  std::string text;
};

Output capture(const std::string& command) {
  const int status = shell(command + " > capture.out 2> capture.err");
  return {status, readBytes("capture.out") + readBytes("capture.err")};
}

// The value of each `readelf -d` line of a tag, e.g. NEEDED or SONAME:
// the text in the brackets.
std::vector<std::string> dynamicEntries(const std::string& readelf, const std::string& tag) {
  std::vector<std::string> values;
  std::istringstream in(readelf);
  for (std::string line; std::getline(in, line);) {
    if (line.find("(" + tag + ")") == std::string::npos) continue;
    const std::size_t open = line.find('[');
    const std::size_t close = line.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open)
      values.push_back(line.substr(open + 1, close - open - 1));
  }
  return values;
}

class InstalledPackage : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    prefix_ = fs::canonical(dir_) / "prefix";
    ASSERT_EQ(shell(quoted(MX_CMAKE_COMMAND) + " --install " + quoted(MX_BUILD_DIR) + " --prefix " +
                    quoted(prefix_.string()) + " > install.log 2>&1"),
              0)
        << readBytes(dir_ / "install.log");
  }

  fs::path lib() const { return prefix_ / MX_INSTALL_LIBDIR; }

  // Name, Y, X and height of the first three towns of wgs84_points.txt as
  // the dialogue writes them into its output file, in a folder of its own.
  std::vector<std::string> dialoguesThreeTowns() {
    const fs::path job = dir_ / "dialogue";
    fs::create_directories(job);
    for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) fs::copy_file(examplesDir() / file, job / file);
    const std::string towns = readBytes(examplesDir() / "wgs84_points.txt");
    std::string three;
    for (std::size_t b = 0, n = 0; n < 3; ++n) {
      const std::size_t e = towns.find("\r\n", b);
      three += towns.substr(b, e + 2 - b);
      b = e + 2;
    }
    writeBytes(job / "in.txt", three);
    RunSetup dialogue{.program = "meridax", .directory = job,
                      .answers = "2024-05-01\nKonyvtar\nD\nin.txt\n11\n5\nI\nout.txt\nN\nI\n"};
    const RunEnd end = runOne(dialogue);
    EXPECT_EQ(end.status, 0) << describeEnd(end);
    return words(readBytes(job / "out.txt"));
  }

  fs::path prefix_;
};

// The files of the library under the prefix.
TEST_F(InstalledPackage, LibraryHeadersAndPackageFilesLand) {
  const std::string libdir = MX_INSTALL_LIBDIR;
  const std::string include = std::string(MX_INSTALL_INCLUDEDIR) + "/meridax/";
  for (const std::string& file : {libdir + "/libmeridax.a", libdir + "/libmeridax.so.4", libdir + "/libmeridax.so",
                                  include + "meridax.hpp", include + "fit_area.hpp",
                                  libdir + "/pkgconfig/meridax.pc", libdir + "/cmake/meridax/meridaxConfig.cmake",
                                  libdir + "/cmake/meridax/meridaxConfigVersion.cmake"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  }
  EXPECT_TRUE(readBytes(prefix_ / include / "meridax.hpp") ==
              readBytes(fs::path(MX_SOURCE_DIR) / "include/meridax/meridax.hpp"));
}

// The shared library: a program finds it by its soname; it needs the C
// maths library and nothing of ours; it exports namespace meridax alone.
TEST_F(InstalledPackage, SharedLibraryCarriesItsSonameAndNeedsNothingOfOurs) {
  const fs::path so = lib() / "libmeridax.so.4";
  ASSERT_TRUE(fs::is_symlink(so)) << so;
  const Output dynamic = capture("readelf -d " + quoted(so.string()));
  ASSERT_EQ(dynamic.status, 0) << dynamic.text;
  EXPECT_EQ(dynamicEntries(dynamic.text, "SONAME"), std::vector<std::string>{"libmeridax.so.4"});
  const std::vector<std::string> needed = dynamicEntries(dynamic.text, "NEEDED");
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libm.so.6"), needed.end()) << dynamic.text;
  EXPECT_TRUE(dynamicEntries(dynamic.text, "RPATH").empty() && dynamicEntries(dynamic.text, "RUNPATH").empty())
      << "no path into the build tree: " << dynamic.text;

  const Output loaded = capture("env -u LD_LIBRARY_PATH ldd " + quoted(so.string()));
  ASSERT_EQ(loaded.status, 0) << loaded.text;
  EXPECT_EQ(loaded.text.find("not found"), std::string::npos) << loaded.text;

  const Output symbols = capture("nm -D -C --defined-only " + quoted(so.string()));
  ASSERT_EQ(symbols.status, 0) << symbols.text;
  std::istringstream in(symbols.text);
  int api = 0;
  std::vector<std::string> beyond;
  for (std::string line; std::getline(in, line);) {
    const std::size_t name = line.find(' ', line.find(' ') + 1);
    ASSERT_NE(name, std::string::npos) << line;
    if (line.compare(name + 1, 9, "meridax::") == 0) {
      ++api;
    } else {
      beyond.push_back(line.substr(name + 1));
    }
  }
  EXPECT_GT(api, 0);
  EXPECT_TRUE(beyond.empty()) << beyond.size() << " symbols exported beyond the API, the first: " << beyond.front();
}

// How examples/api is built against the installed library; the program
// is `convert_points` in the build folder.
struct ExampleBuild {
  const char* name;
  bool pkgConfig;    // through pkg-config (else CMake's find_package)
  const char* link;  // CMake: MERIDAX_LINK; pkg-config: the compiler's flags around it
  bool shared;       // the program needs libmeridax.so.4
};

constexpr ExampleBuild kExampleBuilds[] = {
    {"CMakeStatic", false, "static", false},
    {"CMakeShared", false, "shared", true},
    // The shared library, found at run time through the RPATH.
    {"PkgConfigShared", true,
     "$(pkg-config --cflags --libs meridax) -Wl,-rpath,\"$(pkg-config --variable=libdir meridax)\"", true},
    // A program with no shared library of ours or the system's.
    {"PkgConfigStatic", true, "-static $(pkg-config --static --cflags --libs meridax)", false},
};

void PrintTo(const ExampleBuild& how, std::ostream* os) { *os << how.name; }

class InstalledExample : public InstalledPackage, public ::testing::WithParamInterface<ExampleBuild> {};

TEST_P(InstalledExample, GivesTheDialoguesNumbersFromADirectoryWithoutCoefficientFiles) {
  const ExampleBuild& how = GetParam();
  const std::string build = (dir_ / "api-build").string();
  std::string command;
  if (how.pkgConfig) {
    if (!haveCommand("pkg-config")) GTEST_SKIP() << "pkg-config is not installed";
    if (MX_SANITIZED && std::string(how.link).starts_with("-static"))
      GTEST_SKIP() << "the sanitizers' runtimes do not link statically";
    fs::create_directories(build);
    command = "export PKG_CONFIG_PATH=" + quoted((lib() / "pkgconfig").string()) + " && " +
              quoted(MX_CXX_COMPILER) + " -std=c++20 -DMERIDAX_DATA_DIR=\"\\\"$(pkg-config --variable=datadir meridax)\\\"\" " +
              quoted(MX_SOURCE_DIR "/examples/api/convert_points.cpp") + " " + how.link + " -o " +
              quoted(build + "/convert_points");
  } else {
    command = quoted(MX_CMAKE_COMMAND) + " -S " + quoted(MX_SOURCE_DIR "/examples/api") + " -B " + quoted(build) +
              " -DCMAKE_BUILD_TYPE=Release -DMERIDAX_LINK=" + how.link + " -DCMAKE_PREFIX_PATH=" +
              quoted(prefix_.string()) + " && " + quoted(MX_CMAKE_COMMAND) + " --build " +
              quoted(build);
  }
  ASSERT_EQ(shell("(" + command + ") >> api.log 2>&1"), 0) << command << "\n" << readBytes(dir_ / "api.log");

  const Output dynamic = capture("readelf -d " + quoted(build + "/convert_points"));
  ASSERT_EQ(dynamic.status, 0) << dynamic.text;
  const std::vector<std::string> needed = dynamicEntries(dynamic.text, "NEEDED");
  EXPECT_EQ(std::find(needed.begin(), needed.end(), "libmeridax.so.4") != needed.end(), how.shared) << dynamic.text;

  fs::create_directories(dir_ / "elsewhere");
  ASSERT_EQ(shell("cd elsewhere && env -u LD_LIBRARY_PATH -u MERIDAX_COEFFICIENTS " + quoted(build + "/convert_points") +
                  " > ../api.out 2> ../api.err"),
            0)
      << readBytes(dir_ / "api.err");

  const std::vector<std::string> want = dialoguesThreeTowns();
  ASSERT_EQ(want.size(), 12u);
  EXPECT_EQ(words(readBytes(dir_ / "api.out")), want) << "name, Y, X and height of each town";
}

INSTANTIATE_TEST_SUITE_P(Builds, InstalledExample, ::testing::ValuesIn(kExampleBuilds),
                         [](const ::testing::TestParamInfo<ExampleBuild>& info) { return std::string(info.param.name); });

// A program linked against the installed library, with no data directory
// given, searches the data directory configured at build time last, for
// the coefficient files and the grids alike: not a folder beside itself.
TEST_F(InstalledPackage, DefaultDataDirectoryIsTheConfiguredOne) {
  writeBytes(dir_ / "probe.cpp",
             "#include <cstdio>\n#include <meridax/meridax.hpp>\n"
             "int main() {\n"
             "  std::printf(\"%s\\n%s\\n\", meridax::coefficientSearchOrder().back().c_str(),\n"
             "              meridax::gridSearchOrder().back().c_str());\n"
             "}\n");
  fs::create_directories(dir_ / "bin");
  const std::string command = quoted(MX_CXX_COMPILER) + " -std=c++20 " MX_LIBRARY_USER_FLAGS " probe.cpp -I" +
                              quoted((prefix_ / MX_INSTALL_INCLUDEDIR).string()) + " " +
                              quoted((lib() / "libmeridax.a").string()) + " -o bin/probe";
  ASSERT_EQ(shell(command + " > probe.log 2>&1"), 0) << command << "\n" << readBytes(dir_ / "probe.log");
  const Output probe = capture("env -u MERIDAX_COEFFICIENTS bin/probe");
  ASSERT_EQ(probe.status, 0) << probe.text;
  const std::string configured = std::string(MX_INSTALL_FULL_DATADIR) + "/meridax";
  EXPECT_EQ(probe.text, configured + "\n" + configured + "\n");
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
