// The options of koefax with arguments, in-process: the documentation's
// name beside the common points, and the values an option takes after "="
// or as the next argument.
#include "command_line_options.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mx {
namespace {

struct NameCase {
  const char* what;
  const char* commonPoints;
  const char* documentation;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class DefaultDocumentationName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DefaultDocumentationName, TakesTheExtensionsPlace) {
  EXPECT_EQ(defaultDocumentationName(GetParam().commonPoints), GetParam().documentation);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DefaultDocumentationName,
    ::testing::Values(NameCase{"plain", "pontok.txt", "pontok.doc"},
                      NameCase{"noExtension", "pontok", "pontok.doc"},
                      NameCase{"inAFolder", "adat/pontok.txt", "adat/pontok.doc"},
                      // The folder's dot is no extension of the file.
                      NameCase{"dottedFolder", "adat.2024/pontok", "adat.2024/pontok.doc"},
                      NameCase{"twoDots", "pontok.eov.txt", "pontok.eov.doc"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });

ParsedCommandLine parse(const std::vector<std::string_view>& arguments) { return parseCommandLine(arguments); }

TEST(KoefaxCommandLineOptions, ValuesAfterEqualsOrAsTheNextArgument) {
  const ParsedCommandLine a = parse({"--pair=2", "pts.txt", "--doc=x=y.doc", "--coefficients", "out"});
  ASSERT_EQ(a.action, CommandAction::fit) << a.error;
  EXPECT_EQ(a.fit.pair, FitPair::eovGaussKruger);
  EXPECT_EQ(a.fit.commonPoints, "pts.txt");
  EXPECT_EQ(a.fit.documentation, "x=y.doc");
  EXPECT_EQ(a.fit.coefficientDir, "out");
  EXPECT_FALSE(a.fit.noClobber);
}

TEST(KoefaxCommandLineOptions, DoubleDashEndsTheOptions) {
  const ParsedCommandLine a = parse({"--pair", "3", "--no-clobber", "--", "--pontok.txt"});
  ASSERT_EQ(a.action, CommandAction::fit) << a.error;
  EXPECT_EQ(a.fit.commonPoints, "--pontok.txt");
  EXPECT_TRUE(a.fit.noClobber);
  // --help after "--" is a name, not the option.
  EXPECT_EQ(parse({"--pair", "1", "--", "--help"}).action, CommandAction::fit);
}

TEST(KoefaxCommandLineOptions, HelpAndVersionAnswerWhateverElseIsWritten) {
  EXPECT_EQ(parse({"--bogus", "--help"}).action, CommandAction::help);
  EXPECT_EQ(parse({"-h"}).action, CommandAction::help);
  EXPECT_EQ(parse({"--pair", "9", "--version"}).action, CommandAction::version);
}

TEST(KoefaxCommandLineOptions, ThePairIsOneTwoOrThreeExactly) {
  for (const std::string_view bad : {"0", "4", " 1", "1.0", "01", "SZT"}) {
    EXPECT_EQ(parse({"--pair", bad, "pts.txt"}).action, CommandAction::usageError) << bad;
  }
  // A value that looks like an option is still the value.
  EXPECT_EQ(parse({"pts.txt", "--doc", "--pair"}).action, CommandAction::usageError);
}

}  // namespace
}  // namespace mx
