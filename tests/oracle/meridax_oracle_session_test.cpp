// File jobs through the built program, checked against PROJ: WGS-84 to
// geocentric, IUGG-67 to EOV and Krasovsky to Gauss-Krüger.  The output
// files carry millimetres, so half a millimetre of rounding is allowed on
// top of each link's own tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dms_angle.hpp"
#include "field_output.hpp"
#include "program_run.hpp"
#include "proj_oracle.hpp"

namespace mx {
namespace {

using testing::ProgramRun;
using testing::ProgramTest;
using testing::readBytes;
using testing::Triple;
using testing::writeBytes;

struct GridPoint {
  DmsAngle lat, lon;
  double h;
  double latDegrees() const { return dmsToDegrees(lat); }
  double lonDegrees() const { return dmsToDegrees(lon); }
};

// 5 × 5 points over the country, seconds with four decimals.
std::vector<GridPoint> countryGrid() {
  std::vector<GridPoint> grid;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      grid.push_back({{45 + (i + 1) / 2, (i * 37 + 50) % 60, 12.3456f + static_cast<float>(i * 7 + j)},
                      {16 + j + j / 2, (j * 23 + 10) % 60, 45.6789f - static_cast<float>(j * 3 + i)},
                      100.0 + 50.0 * (i + j)});
    }
  }
  return grid;
}

// An integer right-aligned in w columns.
std::string field(std::int64_t value, int w) {
  std::string text;
  appendInteger(text, value, w);
  return text;
}

// An ellipsoidal input record: 2-11 name, 14-27 latitude, 30-43 longitude, 46-54 height.
std::string ellipsoidalFile(const std::vector<GridPoint>& grid) {
  std::string file;
  for (std::size_t k = 0; k < grid.size(); ++k) {
    const GridPoint& p = grid[k];
    const std::string name = std::string("Q").append(std::to_string(k + 1));
    std::string line(11 - name.size(), ' ');  // column 1, then the name right-aligned in 2-11
    line.append(name).append("  ");
    for (const DmsAngle& a : {p.lat, p.lon}) {
      std::string seconds;
      appendFixed(seconds, a.seconds, 7, 4, 7);
      line.append(field(a.degrees, 3)).append("-").append(field(a.minutes, 2)).append("-").append(seconds).append("  ");
    }
    std::string height;
    appendFixed(height, p.h, 9, 3, 16);
    file += line + height + "\r\n";
  }
  return file;
}

// The three values of each output record: columns 14-25, 28-39 and from 42
// on (a plane height in 42-50, a geocentric Z in 42-53).
std::vector<Triple> outputValues(const std::string& file) {
  std::vector<Triple> values;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    const std::string line = file.substr(start, end - start);
    values.push_back({std::stod(line.substr(13, 12)), std::stod(line.substr(27, 12)),
                      std::stod(line.substr(41))});
    start = end + 2;
  }
  return values;
}

class MeridaxAgainstProj : public ProgramTest {
 protected:
  void SetUp() override {
    if (!testing::haveCs2cs()) GTEST_SKIP() << "cs2cs (Debian package proj-bin) is not installed";
    ProgramTest::SetUp();
  }
};

TEST_F(MeridaxAgainstProj, WgsToXyzIugToEovAndKraToGakFileJobs) {
  const std::vector<GridPoint> grid = countryGrid();
  writeBytes(dir_ / "PONTOK.DAT", ellipsoidalFile(grid));
  // 25 points: a page break after 9 and 18 with a geocentric side, after 19 otherwise.
  const std::string answers =
      "2026-12-21\nWGS-XYZ\nD\nPONTOK.DAT\n11\n12\n\n\nI\nXYZ.DAT\nN\nN\n"
      "IUG-EOV\nD\nPONTOK.DAT\n8\n5\n\nI\nEOV.DAT\nN\nN\n"
      "KRA-GAK\nD\nPONTOK.DAT\n10\n9\n21\n\nI\nGAK.DAT\nN\nI\n";
  const ProgramRun r = run("meridax", answers);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<Triple> lonLatH;
  for (const GridPoint& p : grid) lonLatH.push_back({p.lonDegrees(), p.latDegrees(), p.h});

  struct Link {
    const char* file;
    std::string from, to;
    double falseEasting;
    double tolerance;  // metres: the link's own, plus the half millimetre of the file
  };
  const Link links[] = {
      {"XYZ.DAT", testing::kLatLonWgs84, testing::kGeocentricWgs84, 0.0, 0.001 + 0.0005},
      {"EOV.DAT", testing::kLatLonGrs67, testing::kEovGrs67, 0.0, 0.002 + 0.0005},
      {"GAK.DAT", testing::kLatLonKrasovsky, testing::transverseMercator(21), 4500000.0, 0.0001 + 0.0005},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.file);
    const std::vector<Triple> truth = testing::cs2cs(link.from, link.to, lonLatH);
    ASSERT_EQ(truth.size(), grid.size());
    const std::vector<Triple> ours = outputValues(readBytes(dir_ / link.file));
    ASSERT_EQ(ours.size(), grid.size());
    for (std::size_t k = 0; k < grid.size(); ++k) {
      if (std::string(link.file) == "XYZ.DAT") {
        // X, Y, Z in that order on both sides
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(ours[k][c], truth[k][c], link.tolerance) << "point " << k + 1;
      } else {
        // plane records hold Y (easting) then X (northing)
        EXPECT_NEAR(ours[k][0], truth[k][0] + link.falseEasting, link.tolerance) << "point " << k + 1;
        EXPECT_NEAR(ours[k][1], truth[k][1], link.tolerance) << "point " << k + 1;
        EXPECT_NEAR(ours[k][2], grid[k].h, 0.0005) << "the height is carried through";
      }
    }
  }
}

}  // namespace
}  // namespace mx
