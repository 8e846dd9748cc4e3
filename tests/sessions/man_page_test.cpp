// The manual pages man/meridax.1 and man/koefax.1 against the programs
// they describe: the options of the OPTIONS section are exactly the
// options the program's --help names, the page's header carries the
// version the program reports, the sections a reader looks for are there,
// and the roff renders without a warning.
//
// An option is documented by a tag line (the line after .TP) of the
// OPTIONS section that writes it in bold: \fB\-\-decimals\fR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_run.hpp"
#include "command_on_path.hpp"
#include "file_bytes.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

struct ManPageCase {
  const char* what;
  const char* program;
  std::vector<std::string> sections;  // beyond the common ones
};

void PrintTo(const ManPageCase& c, std::ostream* os) { *os << c.what; }

const std::vector<std::string> kCommonSections = {"NAME",        "SYNOPSIS",    "DESCRIPTION", "OPTIONS",  "FILES",
                                                  "ENVIRONMENT", "EXIT STATUS", "EXAMPLES",    "SEE ALSO"};

std::string manPagePath(const std::string& program) {
  return std::string(MX_SOURCE_DIR) + "/man/" + program + ".1";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The lines of one .SH section, without its heading.
std::vector<std::string> section(const std::string& roff, const std::string& name) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : lines(roff)) {
    if (line.rfind(".SH", 0) == 0) {
      std::string heading = line.substr(3);
      heading.erase(0, heading.find_first_not_of(' '));
      if (heading.size() >= 2 && heading.front() == '"' && heading.back() == '"') {
        heading = heading.substr(1, heading.size() - 2);
      }
      inside = heading == name;
      continue;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

std::set<std::string> sectionHeadings(const std::string& roff) {
  std::set<std::string> out;
  for (const std::string& line : lines(roff)) {
    if (line.rfind(".SH ", 0) != 0) continue;
    std::string heading = line.substr(4);
    if (heading.size() >= 2 && heading.front() == '"') heading = heading.substr(1, heading.size() - 2);
    out.insert(heading);
  }
  return out;
}

// The options of the OPTIONS section's tag lines: \fB\-\-name\fR with the
// roff's \- read as a hyphen.
std::set<std::string> documentedOptions(const std::string& roff) {
  std::set<std::string> out;
  const std::vector<std::string> body = section(roff, "OPTIONS");
  static const std::regex bold(R"(\\fB((\\-)+[a-z][a-z0-9\\-]*)\\f[RP])");
  for (std::size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i] != ".TP") continue;
    const std::string& tag = body[i + 1];
    for (std::sregex_iterator m(tag.begin(), tag.end(), bold), end; m != end; ++m) {
      std::string option;
      for (const char c : (*m)[1].str()) {
        if (c != '\\') option += c;
      }
      out.insert(option);
    }
  }
  return out;
}

// Every word of the help that is an option: a dash or two and a letter
// after a blank, a bracket, a bar or a comma, up to "=" or the word's end.
std::set<std::string> helpOptions(const std::string& help) {
  std::set<std::string> out;
  static const std::regex option(R"((^|[\s\[(|,])(--?[a-z][a-z0-9-]*))");
  for (std::sregex_iterator m(help.begin(), help.end(), option), end; m != end; ++m) out.insert((*m)[2].str());
  return out;
}

std::string joined(const std::set<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += w + " ";
  return out;
}

int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class ManPage : public ProgramTest, public ::testing::WithParamInterface<ManPageCase> {
 protected:
  std::string roff() const { return readBytes(manPagePath(GetParam().program)); }
};

TEST_P(ManPage, OptionsSectionNamesExactlyTheOptionsOfTheHelp) {
  const ProgramRun help = runWithArguments(GetParam().program, {"--help"}, dir_);
  ASSERT_EQ(help.status, 0) << help.err;
  const std::set<std::string> inHelp = helpOptions(help.out);
  const std::set<std::string> inPage = documentedOptions(roff());
  ASSERT_FALSE(inHelp.empty());
  EXPECT_EQ(inPage, inHelp) << "man page: " << joined(inPage) << "\nhelp: " << joined(inHelp);
}

// The README's table of options: the rows of the program and of "both",
// the options of their second column.
std::set<std::string> readmeTableOptions(const std::string& program) {
  std::ifstream in(std::string(MX_SOURCE_DIR) + "/README.md", std::ios::binary);
  static const std::regex option(R"(`(--?[a-z][a-z0-9-]*))");
  std::set<std::string> out;
  bool inTable = false;
  for (std::string written; std::getline(in, written);) {
    if (written.rfind("## ", 0) == 0) inTable = written == "## Options";
    if (!inTable || written.rfind("| ", 0) != 0) continue;
    // A bar escaped in a cell is no column's end.
    std::string line;
    for (std::size_t i = 0; i < written.size(); ++i) {
      const bool escapedBar = written[i] == '\\' && i + 1 < written.size() && written[i + 1] == '|';
      line += escapedBar ? '/' : written[i];
      if (escapedBar) ++i;
    }
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    const std::string who = cells[0].substr(1, cells[0].size() - 2);
    if (who != program && who != "both") continue;
    for (std::sregex_iterator m(cells[1].begin(), cells[1].end(), option), end; m != end; ++m) out.insert((*m)[1].str());
  }
  return out;
}

TEST_P(ManPage, ReadmeOptionTableNamesEveryOptionOfTheHelp) {
  const ProgramRun help = runWithArguments(GetParam().program, {"--help"}, dir_);
  ASSERT_EQ(help.status, 0) << help.err;
  const std::set<std::string> inHelp = helpOptions(help.out);
  const std::set<std::string> inTable = readmeTableOptions(GetParam().program);
  EXPECT_EQ(inTable, inHelp) << "README: " << joined(inTable) << "\nhelp: " << joined(inHelp);
}

TEST_P(ManPage, HeaderCarriesTheVersionTheProgramReports) {
  const ProgramRun version = runWithArguments(GetParam().program, {"--version"}, dir_);
  ASSERT_EQ(version.status, 0) << version.err;
  std::string reported = version.out;
  if (!reported.empty() && reported.back() == '\n') reported.pop_back();
  std::string th;
  for (const std::string& line : lines(roff())) {
    if (line.rfind(".TH ", 0) == 0) th = line;
  }
  EXPECT_NE(th.find("\"" + reported + "\""), std::string::npos) << th << " / " << reported;
}

TEST_P(ManPage, HasTheSectionsAReaderLooksFor) {
  const std::set<std::string> headings = sectionHeadings(roff());
  std::vector<std::string> wanted = kCommonSections;
  wanted.insert(wanted.end(), GetParam().sections.begin(), GetParam().sections.end());
  for (const std::string& name : wanted) EXPECT_TRUE(headings.count(name)) << name;
  std::string see;
  for (const std::string& line : section(roff(), "SEE ALSO")) see += line + "\n";
  EXPECT_NE(see.find("cs2cs (1)"), std::string::npos);
  EXPECT_NE(see.find("cct (1)"), std::string::npos);
}

TEST_P(ManPage, RendersWithoutWarnings) {
  const std::string page = manPagePath(GetParam().program);
  const std::string err = (dir_ / "render.err").string();
  // The C locale renders for a plain ASCII terminal: every character of
  // the page must have a form there.
  std::string command;
  if (haveCommand("man")) {
    command = "LC_ALL=C MANWIDTH=80 man --warnings -l '" + page + "' > /dev/null 2> '" + err + "'";
  } else if (haveCommand("groff")) {
    command = "LC_ALL=C groff -man -ww -z '" + page + "' 2> '" + err + "'";
  } else {
    GTEST_SKIP() << "neither man nor groff is installed";
  }
  EXPECT_EQ(shell(command), 0) << readBytes(err);
  EXPECT_EQ(readBytes(err), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPage,
                         ::testing::Values(ManPageCase{"meridax", "meridax", {"INPUT FORMATS"}},
                                           ManPageCase{"koefax", "koefax", {}}),
                         [](const ::testing::TestParamInfo<ManPageCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
