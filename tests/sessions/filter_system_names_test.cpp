// The names users of other tools know the systems by: EPSG codes with and
// without their prefix, the aliases, and -I, which swaps --from and --to.
// Each must give the bytes the short names give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterSystemNames : public ProgramTest {};

struct NameCase {
  std::vector<std::string> named;  // the arguments with other names
  std::vector<std::string> plain;  // the same run with short names
  std::string input;
};

TEST_F(FilterSystemNames, CodesAliasesAndSwapGiveTheShortNamesBytes) {
  const std::string eov = "P 650000 240000 100\n";
  const std::string wgs = "P 47.5 19.0 150\n";
  const std::string gak = "P 47.5 19.0\n";
  const std::vector<NameCase> cases{
      {{"--from", "EPSG:23700", "--to", "EPSG:4937"}, {"--from", "EOV", "--to", "ETRS89"}, eov},
      {{"--from", "23700", "--to", "epsg:4258"}, {"--from", "EOV", "--to", "ETRS89"}, eov},
      {{"--from", "wgs84", "--to", "HD72"}, {"--from", "WGS", "--to", "IUG"}, wgs},
      {{"--from", "4326", "--to", "EPSG:4978"}, {"--from", "WGS", "--to", "XYZ"}, wgs},
      {{"--from", "EPSG:4284", "--to", "28404"}, {"--from", "KRA", "--to", "GAK", "--meridian", "21"}, gak},
      {{"--from", "EPSG:4284", "--to", "EPSG:28403"}, {"--from", "KRA", "--to", "GAK", "--meridian", "15"}, gak},
      {{"--from", "EOV", "--to", "WGS", "-I"}, {"--from", "WGS", "--to", "EOV"}, wgs},
      {{"-I", "--from", "ETRS89", "--to", "EPSG:23700"}, {"--from", "EOV", "--to", "ETRS89"}, eov},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.named[1] + " " + c.named[3]);
    const RunEnd named = runFilter(dir_, c.named, c.input);
    const RunEnd plain = runFilter(dir_, c.plain, c.input);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, plain.out);
    EXPECT_EQ(named.err, plain.err);
  }
}

TEST_F(FilterSystemNames, UnknownCodesAndAClashingMeridianAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--from", "EPSG:3857", "--to", "EOV"},
       "unknown system 'EPSG:3857' (a short name such as EOV, 1..13 or an EPSG code; see --list)"},
      {{"--from", "EPSG:", "--to", "EOV"},
       "unknown system 'EPSG:' (a short name such as EOV, 1..13 or an EPSG code; see --list)"},
      {{"--from", "KRA", "--to", "28404", "--meridian", "15"},
       "--meridian 15 is not the central meridian 21 of the Gauss-Krueger zone named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const RunEnd end = runFilter(dir_, c.args, "P 47.5 19.0\n");
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "meridax: " + c.message + "\nTry 'meridax --help'.\n");
  }
}

// --list names every code and alias a system is known by.
TEST_F(FilterSystemNames, ListShowsTheCodes) {
  const RunEnd end = runFilter(dir_, {"--list"});
  ASSERT_EQ(end.status, 0);
  for (const char* name : {"EPSG:23700", "EPSG:4258 EPSG:4937", "EPSG:4326 wgs84", "EPSG:4978", "EPSG:4237 hd72",
                           "EPSG:4284", "EPSG:28403 EPSG:28404"}) {
    EXPECT_NE(end.out.find(name), std::string::npos) << name << "\n" << end.out;
  }
}

}  // namespace
}  // namespace mx
