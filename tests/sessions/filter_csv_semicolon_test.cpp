// CSV as spreadsheets in Hungarian settings save it: ';' between the
// fields and a decimal comma.  Before, its header was not recognised and
// a quoted field with a semicolon in it was split in two.  Now the header
// chooses the columns as a comma-separated one does, quoted fields are
// read as RFC 4180 has them with ';' as the separator, and the replaced
// values are written with ';' and the decimal mark the line had; every
// other byte stays.  The point is the README's town hall: WGS
// 47-29-51.6255 19-02-27.4872 is EOV 649511.799 239304.155.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterCsvSemicolon : public ProgramTest {};

TEST_F(FilterCsvSemicolon, TheColumnsAreReplacedWithTheFilesOwnMarks) {
  struct Case {
    std::string what;
    std::vector<std::string> options;
    std::string input;
    int status;
    std::string out;
    std::string err;
  };
  const std::string heights = heightsPassedOn("WGS", "EOV", "ellipsoidal heights", "EOMA normal heights");
  const std::vector<Case> cases{
      {"a quoted name with a semicolon, decimal commas, a height",
       {},
       "nev;lat;lon;magassag\n\"Kő; híd\";47-29-51,6255;19-02-27,4872;152,3\n",
       0,
       "nev;eov_easting;eov_northing;h_unchanged\n\"Kő; híd\";649511,799;239304,155;152,3\n",
       heights},
      {"the columns apart, doubled quotes, blanks kept",
       {},
       "id;lon;megjegyzes;lat\n7; 19-02-27,4872 ;\"a \"\"b\"\"; c\";47-29-51,6255\n",
       0,
       "id;eov_northing;megjegyzes;eov_easting\n7; 239304,155 ;\"a \"\"b\"\"; c\";649511,799\n",
       ""},
      {"a line with decimal points keeps them",
       {},
       "nev;lat;lon\nA;47-29-51.6255;19-02-27.4872\n",
       0,
       "nev;eov_easting;eov_northing\nA;649511.799;239304.155\n",
       ""},
      {"a quoted line end, then a refused record on line 4",
       {},
       "nev;lat;lon\n\"a;\nb\";47-29-51,6255;19-02-27,4872\nB;abc;19\n",
       1,
       "nev;eov_easting;eov_northing\n\"a;\nb\";649511,799;239304,155\n",
       "meridax: (standard input):4: 'abc' is not a number\n"},
      {"--columns by number, no header",
       {"--columns", "3,2"},
       "x;19-02-27,4872;47-29-51,6255\n",
       0,
       "x;239304,155;649511,799\n",
       ""},
      {"csv writes the file's own separator and marks",
       {"--format", "csv"},
       "nev;lat;lon\nA;47-29-51,6255;19-02-27,4872\n",
       0,
       "nev;eov_easting;eov_northing\nA;649511,799;239304,155\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunEnd end = runFilter(dir_, args, c.input);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.out, c.out);
    EXPECT_EQ(end.err, c.err);
  }
}

}  // namespace
}  // namespace mx
