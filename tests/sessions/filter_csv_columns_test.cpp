// A CSV file's coordinate columns chosen by its header's names or by
// --columns, wherever they stand: before, an id column first broke every
// line.  Every other column is kept where it stands, byte for byte; the
// header names the replaced columns for the target.  The point is the
// README's town hall: WGS 47-29-51.6255 19-02-27.4872 is EOV 649511.799
// 239304.155, its height passed on as written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv_fields.hpp"
#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterCsvColumns : public ProgramTest {};

constexpr const char* kLat = "47-29-51.6255";
constexpr const char* kLon = "19-02-27.4872";
constexpr const char* kEovY = "649511.799";
constexpr const char* kEovX = "239304.155";

std::string joinedLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "," : "") + fields[i];
  return line + "\n";
}

TEST_F(FilterCsvColumns, TheCoordinateColumnsAreReplacedWhereTheyStand) {
  struct Case {
    std::string what;
    std::vector<std::string> options;
    std::string input;
    std::string output;
  };
  const std::string town = "\"Városháza, torony\"";
  const std::string note = "\"a \"\"b\"\", c\"";
  const std::vector<Case> cases{
      {"an id first, the header's names",
       {},
       joinedLine({"fid", "name", "lat", "lon", "magassag", "megjegyzes"}) +
           joinedLine({"7", town, kLat, kLon, "152.3", note}) + joinedLine({"8", "", kLat, kLon, "", ""}),
       joinedLine({"fid", "name", "eov_easting", "eov_northing", "h_unchanged", "megjegyzes"}) +
           joinedLine({"7", town, kEovY, kEovX, "152.3", note}) + joinedLine({"8", "", kEovY, kEovX, "", ""})},
      {"the same as csv",
       {"--format", "csv"},
       joinedLine({"fid", "name", "lat", "lon", "magassag", "megjegyzes"}) +
           joinedLine({"7", town, kLat, kLon, "152.3", note}),
       joinedLine({"fid", "name", "eov_easting", "eov_northing", "h_unchanged", "megjegyzes"}) +
           joinedLine({"7", town, kEovY, kEovX, "152.3", note})},
      {"the coordinates apart, longitude first",
       {},
       joinedLine({"lon", "id", "latitude"}) + joinedLine({kLon, "7", kLat}),
       joinedLine({"eov_northing", "id", "eov_easting"}) + joinedLine({kEovX, "7", kEovY})},
      {"--columns by number, no header",
       {"--columns", "3,4"},
       joinedLine({"x", "7", kLat, kLon}),
       joinedLine({"x", "7", kEovY, kEovX})},
      {"--columns by name",
       {"--columns", "fi,la"},
       joinedLine({"a", "fi", "la", "z"}) + joinedLine({"", kLat, kLon, "q"}),
       joinedLine({"a", "eov_easting", "eov_northing", "z"}) + joinedLine({"", kEovY, kEovX, "q"})},
      {"a GIS export's X,Y: X the longitude",
       {},
       joinedLine({"id", "X", "Y"}) + joinedLine({"1", kLon, kLat}),
       joinedLine({"id", "eov_northing", "eov_easting"}) + joinedLine({"1", kEovX, kEovY})},
      {"a surveyor's Y,X: Y the latitude",
       {},
       joinedLine({"id", "Y", "X"}) + joinedLine({"1", kLat, kLon}),
       joinedLine({"id", "eov_easting", "eov_northing"}) + joinedLine({"1", kEovY, kEovX})},
      {"the coordinates where a plain line has them: the header still named for the target",
       {},
       joinedLine({"nev", "lat", "lon", "magassag"}) + joinedLine({"A", kLat, kLon, "152.3"}),
       joinedLine({"nev", "eov_easting", "eov_northing", "h_unchanged"}) + joinedLine({"A", kEovY, kEovX, "152.3"})},
      {"the same, the coordinates first",
       {},
       joinedLine({"lat", "lon"}) + joinedLine({kLat, kLon}),
       joinedLine({"eov_easting", "eov_northing"}) + joinedLine({kEovY, kEovX})},
      {"a byte-order mark before the header",
       {},
       "\xEF\xBB\xBF" + joinedLine({"fid", "lat", "lon"}) + joinedLine({"1", kLat, kLon}),
       "\xEF\xBB\xBF" + joinedLine({"fid", "eov_easting", "eov_northing"}) + joinedLine({"1", kEovY, kEovX})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunEnd end = runFilter(dir_, args, c.input);
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, c.output);
  }
}

// Lines without a height gain a Z on their way to XYZ, after their
// coordinates: the header names it there, so that each name stands above
// its value.  The point's geocentric numbers are those of the same point
// as a plain line.
TEST_F(FilterCsvColumns, AnXyzTargetNamesTheZTheLinesGain) {
  const std::vector<std::string> args{"--from", "EOV", "--to", "XYZ"};
  const RunEnd plain = runFilter(dir_, args, std::string("A ") + kEovY + " " + kEovX + "\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::istringstream words(plain.out);
  std::string name;
  std::vector<std::string> xyz(3);
  words >> name >> xyz[0] >> xyz[1] >> xyz[2];
  ASSERT_EQ(name, "A");
  const RunEnd csv = runFilter(dir_, args, joinedLine({"nev", "eov_y", "eov_x", "megj"}) + joinedLine({"A", kEovY, kEovX, "x"}));
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, joinedLine({"nev", "X", "Y", "Z", "megj"}) + joinedLine({"A", xyz[0], xyz[1], xyz[2], "x"}));
}

// A header that names no coordinates, or one twice, or a bare X and Y the
// first data line cannot tell apart, is refused before any line is
// converted; a data line that cannot be read names its line.
TEST_F(FilterCsvColumns, RefusalsNameTheLineAndTheReason) {
  struct Case {
    std::string input;
    std::vector<std::string> options;
    int status;
    std::string err;
  };
  const std::string tryHelp = "Try 'meridax --help'.\n";
  const std::vector<Case> cases{
      {"id,x,eov_y\n1,2,3\n", {}, 2,
       "meridax: (standard input):1: the header names only some of the coordinates: easting and northing (E, N, "
       "eov_y, eov_x, y, x)\n" + tryHelp},
      {"id,eov_y,eov_x,eov_y\n", {}, 2, "meridax: (standard input):1: the header names the column 'eov_y' twice\n" + tryHelp},
      {"id,eov_y,eov_x,h,height\n", {}, 2, "meridax: (standard input):1: the header names the column 'height' twice\n" + tryHelp},
      {"id,x,y\n1,0,0\n", {}, 2,
       "meridax: (standard input):2: the header's X and Y may be easting and northing or northing and easting: the "
       "first data line's point lies in the country neither way (--columns settles it)\n" + tryHelp},
      {"id,x,y\n", {}, 2,
       "meridax: (standard input):1: the header's X and Y may be easting and northing or northing and easting, and "
       "no data line follows to tell them apart\n" + tryHelp},
      {"a,b\n", {"--columns", "a,c"}, 2, "meridax: (standard input):1: the header has no column 'c'\n" + tryHelp},
      {"a,b\n", {"--columns", "1,2,3,4"}, 2,
       "meridax: --columns names 4 columns where EOV has 2 coordinates and a height\n" + tryHelp},
      {"a,b\n", {"--columns", "2"}, 2,
       "meridax: --columns names 1 column where EOV has 2 coordinates and a height\n" + tryHelp},
      {"fid,name,eov_y,eov_x\n1,a,650000,abc\n", {}, 1, "meridax: (standard input):2: 'abc' is not a number\n"},
      {"fid,name,eov_y,eov_x,h\n1,a,650000,240000,1.5e2\n", {}, 1,
       "meridax: (standard input):2: the height '1.5e2' is not a number\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> args{"--from", "EOV", "--to", "HKR"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunEnd end = runFilter(dir_, args, c.input);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.err, c.err);
    if (c.status == 2) {
      EXPECT_EQ(end.out, "");
    }
  }
}

// There and back through ETRS89 every other column comes back byte for
// byte and the coordinates within 1 mm; the filter's CSV read again gives
// its own bytes; every thread count writes the same bytes.
TEST_F(FilterCsvColumns, AnIdColumnFirstReadsBackWithEveryOtherByteKept) {
  std::string input = "fid,name,eov_y,eov_x,magassag,megjegyzes\n";
  const std::vector<std::string> rows{
      "1,\"Városháza, torony\",649511.862,239304.133,152.300,\"a \"\"b\"\", c\"",
      "2,Kőhíd,586990.883,81153.174,,",
      "3,,734859.904,101570.497,123.400,",
  };
  for (int i = 0; i < 3000; ++i) input += rows[static_cast<std::size_t>(i) % rows.size()] + "\n";
  const RunEnd there = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv", "--threads", "1"}, input);
  ASSERT_EQ(there.status, 0) << there.err;
  const RunEnd threaded =
      runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv", "--threads", "4"}, input);
  EXPECT_EQ(threaded.out, there.out);
  const RunEnd back = runFilter(dir_, {"--from", "ETRS89", "--to", "EOV", "--format", "csv"}, there.out);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out.substr(0, back.out.find('\n') + 1), "fid,name,eov_easting,eov_northing,eoma_height,megjegyzes\n");
  std::size_t p = back.out.find('\n') + 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::size_t e = back.out.find('\n', p);
    const std::vector<std::string> a = csvFields(rows[i]);
    const std::vector<std::string> b = csvFields(back.out.substr(p, e - p));
    p = e + 1;
    ASSERT_EQ(b.size(), a.size());
    for (const std::size_t k : {0, 1, 5}) EXPECT_EQ(b[k], a[k]);
    for (const std::size_t k : {2, 3}) EXPECT_NEAR(std::stod(b[k]), std::stod(a[k]), 0.001);
    EXPECT_EQ(b[4].empty(), a[4].empty());
    if (!a[4].empty()) {
      EXPECT_NEAR(std::stod(b[4]), std::stod(a[4]), 0.001);
    }
  }
  const RunEnd again = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv"}, back.out);
  const RunEnd twice = runFilter(dir_, {"--from", "ETRS89", "--to", "EOV", "--format", "csv"}, again.out);
  EXPECT_EQ(again.out, there.out);
  EXPECT_EQ(twice.out, back.out);
}

}  // namespace
}  // namespace mx
