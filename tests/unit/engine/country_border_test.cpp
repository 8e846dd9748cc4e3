// The border the filter tests its points against is the one the examples
// ship, corner for corner; and points of every system fall inside or
// outside it as their place on the map says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "country_border.hpp"
#include "example_files.hpp"

namespace mx {
namespace {

TEST(CountryBorder, IsTheCornersOfTheExamplesBorderFile) {
  std::ifstream in(testing::examplesDir() / "border_of_hungary.txt");
  ASSERT_TRUE(in) << "examples/border_of_hungary.txt";
  std::vector<BorderCorner> file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    BorderCorner c{};
    ASSERT_TRUE(fields >> c.lon >> c.lat) << line;
    file.push_back(c);
  }
  ASSERT_EQ(file.size(), std::size(borderCorners));
  for (std::size_t i = 0; i < file.size(); ++i) {
    EXPECT_EQ(file[i].lon, borderCorners[i].lon) << i;
    EXPECT_EQ(file[i].lat, borderCorners[i].lat) << i;
  }
}

// Places by their coordinates in several systems: inside, within the
// margin, and beyond it.
TEST(CountryBorder, TellsPlacesInEverySystem) {
  struct Case {
    const char* what;
    SystemCode system;
    double y, x, h;
    bool inside;
  };
  const Case cases[] = {
      {"Budapest EOV", 5, 650000.0, 240000.0, 0.0, true},
      {"EOV X of 240 m, 45 km south of the border", 5, 650000.0, 240.0, 0.0, false},
      {"Romania in EOV", 5, 1000000.0, 200000.0, 0.0, false},
      {"the westernmost corner, 2 km out", 5, 426000.0, 173700.0, 0.0, true},
      {"Budapest WGS", 11, 47.4977, 19.0402, 0.0, true},
      {"Vienna WGS", 11, 48.2082, 16.3738, 0.0, false},
      {"Kosice ETRS89", 13, 48.7164, 21.2611, 0.0, false},
      {"Budapest HKR", 3, 1.731, -39657.606, 0.0, true},
      {"Budapest XYZ", 12, 1408448.86, 4080950.81, 4679435.30, true},
      {"Budapest GAK zone 4", 9, 4352459.6, 5264570.6, 0.0, true},
      {"no zone GAK", 9, 9352459.6, 5264570.6, 0.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(insideBorder(c.system, c.y, c.x, c.h), c.inside) << c.what;
  }
}

// A plane system's points are answered a square of its plane at a time:
// every point must get the answer of its own test, over each system's
// whole area, and densely where the margin's outer line crosses the
// squares west of the westernmost corner, with heights of all kinds.
TEST(CountryBorder, SquaresOfAPlaneAnswerAsEveryPointAlone) {
  struct Lattice {
    const char* what;
    SystemCode system;
    double yFrom, yTo, xFrom, xTo, stepMetres;
  };
  constexpr SystemCode kPlaneSystems[] = {1, 2, 3, 4, 5, 6};  // SZT HER HKR HDR EOV KST
  std::vector<Lattice> lattices;
  for (const SystemCode system : kPlaneSystems) {
    const AreaBounds& area = systemInfo(system).area.front();
    lattices.push_back({"the whole area", system, area.yMin * 1e3, area.yMax * 1e3, area.xMin * 1e3, area.xMax * 1e3,
                        3731.0});
  }
  lattices.push_back({"EOV west of the westernmost corner", 5, 400000.0, 440000.0, 150000.0, 190000.0, 251.0});
  for (const Lattice& l : lattices) {
    long inside = 0;
    long points = 0;
    for (double y = l.yFrom + 17.0; y < l.yTo; y += l.stepMetres) {
      for (double x = l.xFrom + 29.0; x < l.xTo; x += l.stepMetres) {
        const double h = static_cast<double>(points % 1300) - 200.0;
        const bool alone = insideBorderPointByPoint(l.system, y, x, h);
        ASSERT_EQ(insideBorder(l.system, y, x, h), alone)
            << l.what << ", system " << l.system << ": Y " << y << " X " << x << " h " << h;
        inside += alone ? 1 : 0;
        ++points;
      }
    }
    // Both answers occur in every lattice.
    EXPECT_GT(inside, 0) << l.what << ", system " << l.system;
    EXPECT_LT(inside, points) << l.what << ", system " << l.system;
  }
}

}  // namespace
}  // namespace mx
