// The CSV header names each column for GIS programs, which take the axes
// from the names: before, EOV's header said name,Y,X with X the northing,
// and a program's field detection took X for the easting and swapped every
// point.  The height column says what the height is, and h_unchanged where
// the route passes it on as it came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_fields.hpp"
#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

class FilterCsv : public ProgramTest {};

TEST_F(FilterCsv, TheHeaderNamesEveryColumnUnambiguously) {
  struct Case {
    std::string from;
    std::string to;
    std::string header;
  };
  const std::vector<Case> cases{
      {"WGS", "EOV", "name,eov_easting,eov_northing,h_unchanged,rest"},
      {"ETRS89", "EOV", "name,eov_easting,eov_northing,eoma_height,rest"},
      {"EOV", "HKR", "name,hkr_y_west,hkr_x_south,eoma_height,rest"},
      {"EOV", "SZT", "name,szt_y_west,szt_x_south,eoma_height,rest"},
      {"EOV", "KST", "name,kst_easting,kst_northing,eoma_height,rest"},
      {"EOV", "GAK", "name,gk_easting,gk_northing,eoma_height,rest"},
      {"EOV", "ETRS89", "name,lat,lon,h_ellipsoidal,rest"},
      {"ETRS89", "WGS", "name,lat,lon,h_ellipsoidal,rest"},
      {"EOV", "WGS", "name,lat,lon,h_unchanged,rest"},
      {"ETRS89", "XYZ", "name,X,Y,Z,rest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    const RunEnd end = runFilter(dir_, {"--from", c.from, "--to", c.to, "--format", "csv"}, "");
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, c.header + "\n");
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t p = 0;
  for (std::size_t e = text.find('\n'); e != std::string::npos; p = e + 1, e = text.find('\n', p)) {
    lines.push_back(text.substr(p, e - p));
  }
  return lines;
}

// A GIS export's rows: quoted names with commas, quotes and UTF-8, empty
// heights and empty columns after them, a rest with blanks and columns of
// its own, a row without a rest and one without a name.  There and back every field but the coordinates comes back
// byte for byte, the coordinates within 1 mm; and the filter's own CSV read
// again gives its bytes again (before, the header was refused, a rest with
// a blank too, and an empty height before an empty rest grew a comma each
// pass).
TEST_F(FilterCsv, ItsOwnCsvReadsBackWithEveryOtherByteKept) {
  const std::string header = "name,eov_easting,eov_northing,eoma_height,rest\n";
  const std::string rows =
      "\"Városháza, torony\",649511.862,239304.133,152.300,\"a \"\"quoted\"\" word\",,last\n"
      "Kőhíd,586990.883,81153.174,,\n"
      "BARE,734859.904,101570.497,123.400\n"
      ",700123.456,150987.654,95.250,no name, two columns\n";
  const RunEnd there = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv"}, header + rows);
  ASSERT_EQ(there.status, 0) << there.err;
  const RunEnd back = runFilter(dir_, {"--from", "ETRS89", "--to", "EOV", "--format", "csv"}, there.out);
  ASSERT_EQ(back.status, 0) << back.err;
  const std::vector<std::string> in = linesOf(header + rows);
  const std::vector<std::string> out = linesOf(back.out);
  ASSERT_EQ(out.size(), in.size()) << back.out;
  EXPECT_EQ(out[0] + "\n", header);
  for (std::size_t i = 1; i < in.size(); ++i) {
    SCOPED_TRACE(in[i]);
    const std::vector<std::string> a = csvFields(in[i]);
    const std::vector<std::string> b = csvFields(out[i]);
    ASSERT_EQ(b.size(), a.size()) << out[i];
    EXPECT_EQ(b[0], a[0]);
    EXPECT_NEAR(std::stod(b[1]), std::stod(a[1]), 0.001);
    EXPECT_NEAR(std::stod(b[2]), std::stod(a[2]), 0.001);
    if (a.size() > 3) {
      EXPECT_EQ(b[3].empty(), a[3].empty());
      if (!a[3].empty()) {
        EXPECT_NEAR(std::stod(b[3]), std::stod(a[3]), 0.001);
      }
    }
    for (std::size_t k = 4; k < a.size(); ++k) EXPECT_EQ(b[k], a[k]) << k;
  }
  // The filter's own CSV, read again, is its own bytes again.
  const RunEnd again = runFilter(dir_, {"--from", "EOV", "--to", "ETRS89", "--format", "csv"}, back.out);
  ASSERT_EQ(again.status, 0) << again.err;
  const RunEnd twice = runFilter(dir_, {"--from", "ETRS89", "--to", "EOV", "--format", "csv"}, again.out);
  EXPECT_EQ(twice.out, back.out);
  EXPECT_EQ(again.out, there.out);
}

}  // namespace
}  // namespace mx
