// Names in UTF-8 in the dialogue's layout: before, --format fixed counted
// bytes, so that a ten-letter name with accents was refused although the
// dialogue holds it, and it wrote the UTF-8 bytes into a code-page file.
// Now a UTF-8 name takes its characters' columns and is written in the
// code page the dialogue reads (ő 93, í A1, É 90); only a letter the code
// page lacks refuses it, naming the letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterNameEncoding : public ProgramTest {};

TEST_F(FilterNameEncoding, FixedWritesTheCodePageAndRefusesOnlyWhatItLacks) {
  struct Case {
    std::string name;
    std::string written;  // the ten name columns; empty: refused
    std::string err;
  };
  const std::vector<Case> cases{
      {"Kőhíd", "K\x93h\xA1" "d     ", ""},
      {"SZÉKESFEHÉ", "SZ\x90KESFEH\x90", ""},
      {"Őrség", "", "the name 'Őrség' holds 'Ő', which the code page of the fixed layout cannot hold"},
      {"Győr-Moson1", "", "the name 'Győr-Moson1' is longer than the 10 columns of the fixed layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunEnd end =
        runFilter(dir_, {"--from", "EOV", "--to", "HKR", "--format", "fixed"}, c.name + " 586990.883 81153.174 100\n");
    if (c.written.empty()) {
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(end.out, "");
      EXPECT_EQ(end.err, "meridax: (standard input):1: " + c.err + "\n");
    } else {
      EXPECT_EQ(end.status, 0) << end.err;
      EXPECT_EQ(end.out.substr(0, 11), " " + c.written);
    }
  }
}

// A CSV name field in the dialogue's layout is the name's value: its
// quotes left out and each doubled quote one, whether its header leaves
// the lines to the plain reading or reads them by their columns; before,
// the quotes took two of the ten columns.  A value the layout cannot hold
// is refused by that value: a longer one, or one with a line end.
TEST_F(FilterNameEncoding, FixedWritesACsvNamesValue) {
  struct Case {
    std::string name;
    std::string written;  // the ten name columns; empty: refused
    std::string err;
  };
  const std::vector<Case> cases{
      {"\"Kő, híd\"", "K\x93, h\xA1" "d   ", ""},
      {"\"a \"\"b\"\"\"", "a \"b\"     ", ""},
      {"\"Városháza, torony\"", "",
       "the name 'Városháza, torony' is longer than the 10 columns of the fixed layout"},
      {"\"a\nb\"", "", "the name 'a?b' holds a line end, which the fixed layout cannot hold"},
  };
  for (const char* header : {"name,eov_y,eov_x,h", "fid,name,eov_y,eov_x,h"}) {
    const std::string fid = std::string(header).starts_with("fid") ? "1," : "";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(header) + ": " + c.name);
      const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", "HKR", "--format", "fixed"},
                                   std::string(header) + "\n" + fid + c.name + ",586990.883,81153.174,100\n");
      if (c.written.empty()) {
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.out, "");
        EXPECT_EQ(end.err, "meridax: (standard input):2: " + c.err + "\n");
      } else {
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_EQ(end.out.substr(0, 11), " " + c.written);
      }
    }
  }
}

}  // namespace
}  // namespace mx
