// The border the filter tests its points against is the one the examples
// ship, corner for corner; and points of every system fall inside or
// outside it as their place on the map says.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "border_cells.hpp"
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

// The grid of cells answers for the points of most cells at once; every
// point must get the answer of the point-by-point test.  Points over the
// whole box and beyond it, about the border's line, about the margin's
// line 5 km out (where the cells leave the test to the point), and on the
// edges between cells, where a point may be counted into a neighbour.
TEST(CountryBorder, CellsAnswerAsThePointByPointTest) {
  constexpr SystemCode kWgs = 11;
  constexpr double kCellDeg = 0.01;
  std::mt19937_64 random(20270102);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const std::size_t sides = std::size(borderCorners);
  // A point `km` from a random place of a random side, in a random direction.
  const auto nearSide = [&](double lowKm, double highKm) {
    const std::size_t i = static_cast<std::size_t>(uniform(0.0, static_cast<double>(sides))) % sides;
    const BorderCorner& a = borderCorners[i];
    const BorderCorner& b = borderCorners[(i + 1) % sides];
    const double t = uniform(0.0, 1.0);
    const double lat = a.lat + t * (b.lat - a.lat);
    const double lon = a.lon + t * (b.lon - a.lon);
    const double km = uniform(lowKm, highKm);
    const double direction = uniform(0.0, 2 * std::numbers::pi);
    return std::pair{lat + km * std::sin(direction) / kmPerDegreeLat,
                     lon + km * std::cos(direction) / kmPerDegreeLonAt(lat)};
  };
  const auto onCellEdge = [&](double degrees) {
    return std::round(degrees / kCellDeg) * kCellDeg + uniform(-1e-12, 1e-12);
  };
  struct Counts {
    int passed = 0;
    int refused = 0;
  } counts;
  const auto check = [&](double lat, double lon) {
    const bool expected = withinBorderMargin(lat, lon);
    ASSERT_EQ(insideBorder(kWgs, lat, lon, 0.0), expected) << std::hexfloat << lat << " " << lon;
    ++(expected ? counts.passed : counts.refused);
  };
  for (int k = 0; k < 100000; ++k) check(uniform(45.0, 49.4), uniform(15.4, 23.6));
  for (int k = 0; k < 50000; ++k) {
    const auto [lat, lon] = nearSide(0.0, 2.0);
    check(lat, lon);
  }
  for (int k = 0; k < 150000; ++k) {
    const auto [lat, lon] = nearSide(4.0, 6.0);
    check(lat, lon);
    check(onCellEdge(lat), lon);
    check(lat, onCellEdge(lon));
  }
  EXPECT_GT(counts.passed, 50000);
  EXPECT_GT(counts.refused, 50000);
}

// The plane systems' own cells (a kilometre of their coordinates) spare
// most points the projection's formulas; every point must still get the
// answer of the test point by point, whatever its height.  Points of each
// system over the box, about the border's line and about the margin's.
TEST(CountryBorder, PlaneCellsAnswerAsThePointByPointTest) {
  std::mt19937_64 random(20270103);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const std::size_t sides = std::size(borderCorners);
  const auto nearSide = [&](double lowKm, double highKm) {
    const std::size_t i = static_cast<std::size_t>(uniform(0.0, static_cast<double>(sides))) % sides;
    const BorderCorner& a = borderCorners[i];
    const BorderCorner& b = borderCorners[(i + 1) % sides];
    const double t = uniform(0.0, 1.0);
    const double lat = a.lat + t * (b.lat - a.lat);
    const double km = uniform(lowKm, highKm);
    const double direction = uniform(0.0, 2 * std::numbers::pi);
    return std::pair{lat + km * std::sin(direction) / kmPerDegreeLat,
                     a.lon + t * (b.lon - a.lon) + km * std::cos(direction) / kmPerDegreeLonAt(lat)};
  };
  int planeSystems = 0;
  for (SystemCode system = 1; system <= systemCount; ++system) {
    if (!hasPlaneCells(system)) continue;
    ++planeSystems;
    int passed = 0;
    int refused = 0;
    const auto check = [&](double lat, double lon) {
      const PlanePoint p = planePointOf(system, lat, lon);
      const double h = uniform(-100.0, 3000.0);
      const bool expected = insideBorderPointByPoint(system, p.y, p.x, h);
      ASSERT_EQ(insideBorder(system, p.y, p.x, h), expected)
          << "system " << system << " " << std::hexfloat << p.y << " " << p.x;
      ++(expected ? passed : refused);
    };
    for (int k = 0; k < 4000; ++k) check(uniform(45.3, 49.1), uniform(15.6, 23.4));
    for (int k = 0; k < 3000; ++k) {
      const auto [lat, lon] = nearSide(0.0, 2.0);
      check(lat, lon);
    }
    for (int k = 0; k < 8000; ++k) {
      const auto [lat, lon] = nearSide(3.0, 7.0);
      check(lat, lon);
    }
    EXPECT_GT(passed, 3000) << system;
    EXPECT_GT(refused, 3000) << system;
  }
  EXPECT_EQ(planeSystems, 6);
}

}  // namespace
}  // namespace mx
