// The CSV header names each column for GIS programs, which take the axes
// from the names: before, EOV's header said name,Y,X with X the northing,
// and a program's field detection took X for the easting and swapped every
// point.  The height column says what the height is, and h_unchanged where
// the route passes it on as it came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace mx
