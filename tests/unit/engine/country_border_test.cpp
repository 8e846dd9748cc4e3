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

}  // namespace
}  // namespace mx
