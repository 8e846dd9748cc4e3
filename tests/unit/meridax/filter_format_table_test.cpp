// The table of the filter's output formats is the one source of --format,
// its usage error and --help: every row's name is taken by --format and
// named in the error, every row's help line is in --help, the first row is
// the default, and every row makes a format that writes a point of each
// kind of target system.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "filter/command_line.hpp"
#include "filter/filter_help.hpp"
#include "filter/format_table.hpp"

namespace mx::filter {
namespace {

CommandLine parsed(std::vector<std::string_view> args) {
  std::vector<std::string_view> all{"--from", "EOV", "--to", "WGS"};
  all.insert(all.end(), args.begin(), args.end());
  return parseCommandLine(all);
}

// The help's blanks and line ends as single blanks.
std::string unwrapped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank) out.push_back(c);
    else if (!out.empty() && out.back() != ' ') out.push_back(' ');
  }
  return out;
}

TEST(FilterFormatTable, EveryNameIsTakenByFormatAndNamedWhenOneIsUnknown) {
  ASSERT_FALSE(formatTable().empty());
  const CommandLine unknown = parsed({"--format", "xml"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(unknown));
  const std::string& message = std::get<UsageError>(unknown).message;
  for (const FormatRow& row : formatTable()) {
    SCOPED_TRACE(row.name);
    const std::string joined = "--format=" + std::string(row.name);
    for (const CommandLine& command : {parsed({"--format", row.name}), parsed({joined})}) {
      ASSERT_TRUE(std::holds_alternative<FilterOptions>(command));
      EXPECT_EQ(std::get<FilterOptions>(command).format, &row);
    }
    EXPECT_EQ(findFormat(row.name), &row);
    EXPECT_NE(message.find(row.name), std::string::npos) << message;
  }
  EXPECT_EQ(findFormat("TEXT"), nullptr) << "format names are written in small letters";
}

TEST(FilterFormatTable, HelpListsEveryNameAndHelpLineWithTheFirstAsDefault) {
  const std::string help = helpText();
  const std::string flat = unwrapped(help);
  std::string names = "  --format ";
  for (const FormatRow& row : formatTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.help.empty());
    const bool first = &row == &formatTable().front();
    const std::string line = std::string(row.name) + ": " + std::string(row.help) + (first ? " (default)" : "");
    EXPECT_NE(flat.find(line), std::string::npos) << help;
    names += first ? "" : "|";
    names += row.name;
  }
  EXPECT_NE(help.find(names + "\n"), std::string::npos) << help;
  EXPECT_EQ(FilterOptions{}.format, &formatTable().front());
  EXPECT_EQ(std::get<FilterOptions>(parsed({})).format, &formatTable().front());
}

// A point of each kind of target, named within the fixed layout's columns.
struct Target {
  meridax::Kind kind;
  meridax::Point point;
};

TEST(FilterFormatTable, EveryRowMakesAFormatThatWritesAPointOfEachKind) {
  const std::vector<Target> targets{{meridax::Kind::plane, {650000.0, 240000.0, 150.0}},
                                    {meridax::Kind::ellipsoidal, {47.5, 19.05, 150.0}},
                                    {meridax::Kind::geocentric, {1408448.86, 4080950.81, 4679435.3}}};
  const std::string text = "P 1 2 3";
  InputLine line;
  line.kind = LineKind::point;
  line.name = std::string_view(text).substr(0, 1);
  line.valuesBegin = 2;
  line.valuesEnd = 5;
  line.heightEnd = 7;
  line.hasHeight = true;
  const FilterOptions options;
  for (const FormatRow& row : formatTable()) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(row.name) + " kind " + std::to_string(static_cast<int>(t.kind)));
      std::string out;
      {
        const std::unique_ptr<OutputFormat> format = row.make(FormatSetting{t.kind, options, out});
        ASSERT_NE(format, nullptr);
        format->header(kPlainLines);
        const std::size_t before = out.size();
        const LineOut lineOut{text, &line, &t.point, LineHeight::converted};
        EXPECT_EQ(format->write(std::span(&lineOut, 1), out.max_size()), 1u);
        EXPECT_GT(out.size(), before);
        EXPECT_EQ(format->refusal(lineOut), FormatRefusal::none);
      }
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out.back(), '\n');
    }
  }
}

}  // namespace
}  // namespace mx::filter
