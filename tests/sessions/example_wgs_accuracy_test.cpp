// How closely the example EOV_WGS.POL follows the national correction
// grid, the route to ETRS89 for the best result: a 5 km grid of EOV points
// over the country, apart from the 14.3 km grid of the fit's common points,
// inside the border the common points were chosen in and where the
// correction grid holds data, each converted by the filter both ways.
//
//   EOV -> WGS-84:  the polynomial's latitude and longitude, taken back to
//                   EOV through the correction grid, against the point;
//   WGS-84 -> EOV:  the point's ETRS89 position from the correction grid,
//                   taken to EOV by the polynomial, against the point.
//
// Both errors are horizontal distances in EOV metres (the grid's own round
// trip is below 0.1 mm).  The test prints their RMS, 95th percentile and
// worst case, the figures the README gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "example_files.hpp"
#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr int kSpacing = 5000;  // metres, EOV
// Off the common points' grid (their Y and X are 7150 + k * 14300).
constexpr int kFirstY = 422500, kFirstX = 41700;

// What the example polynomial may leave against the grid, metres.
constexpr double kRmsBound = 0.060;
constexpr double kWorstBound = 0.220;

struct Corner {
  double lon, lat;
};

std::vector<Corner> border() {
  std::ifstream in(examplesDir() / "border_of_hungary.txt");
  std::vector<Corner> corners;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Corner c{};
    fields >> c.lon >> c.lat;
    corners.push_back(c);
  }
  return corners;
}

// Even-odd rule, as the example script chooses its common points.
bool inside(const std::vector<Corner>& polygon, double lon, double lat) {
  bool hit = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    if ((a.lat > lat) != (b.lat > lat) && lon < a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat)) hit = !hit;
  }
  return hit;
}

using Places = std::map<std::string, std::pair<double, double>>;

// The filter's "NAME A B" lines; refused lines are missing from the map.
Places readLines(const std::string& text) {
  Places places;
  std::istringstream lines(text);
  std::string name;
  double a = 0.0, b = 0.0;
  while (lines >> name >> a >> b) places[name] = {a, b};
  return places;
}

std::string writeLines(const Places& places, int decimals) {
  std::string text;
  char line[96];
  for (const auto& [name, p] : places) {
    std::snprintf(line, sizeof line, "%s %.*f %.*f\n", name.c_str(), decimals, p.first, decimals, p.second);
    text += line;
  }
  return text;
}

struct Spread {
  double rms, p95, worst;
};

Spread spreadOf(std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  double sum = 0.0;
  for (double e : errors) sum += e * e;
  return {std::sqrt(sum / static_cast<double>(errors.size())), errors[errors.size() * 95 / 100], errors.back()};
}

class ExampleWgsAccuracy : public ProgramTest {
 protected:
  Places convert(const char* from, const char* to, const Places& points, int decimals) {
    const RunEnd end = runFilter(dir_,
                                 {"--from", from, "--to", to, "--coefficients", examplesDir().string(), "-d", "4",
                                  "--angle-decimals", "11"},
                                 writeLines(points, decimals));
    return readLines(end.out);
  }

  std::vector<double> distances(const Places& got, const Places& want) {
    std::vector<double> d;
    for (const auto& [name, p] : want) {
      const auto it = got.find(name);
      EXPECT_NE(it, got.end()) << name;
      if (it != got.end()) d.push_back(std::hypot(it->second.first - p.first, it->second.second - p.second));
    }
    return d;
  }
};

TEST_F(ExampleWgsAccuracy, PolynomialFollowsTheCorrectionGridOverTheCountry) {
  Places grid;
  char name[32];
  for (int y = kFirstY; y <= 950000; y += kSpacing) {
    for (int x = kFirstX; x <= 370000; x += kSpacing) {
      std::snprintf(name, sizeof name, "P%d_%d", y / 100, x / 100);
      grid[name] = {y, x};
    }
  }
  // Inside the border (on HD72, EOV's own ellipsoid) and where the
  // correction grid holds data: the lines it refuses drop out.
  const std::vector<Corner> polygon = border();
  ASSERT_EQ(polygon.size(), 44u);
  const Places hd72 = convert("EOV", "IUG", grid, 4);
  Places eov;
  for (const auto& [n, p] : hd72) {
    if (inside(polygon, p.second, p.first)) eov[n] = grid[n];
  }
  const Places etrs89 = convert("EOV", "ETRS89", eov, 4);
  for (auto it = eov.begin(); it != eov.end();) it = etrs89.count(it->first) ? std::next(it) : eov.erase(it);
  ASSERT_GT(eov.size(), 3000u);

  const Places byPolynomial = convert("EOV", "WGS", eov, 4);
  const Spread onto = spreadOf(distances(convert("ETRS89", "EOV", byPolynomial, 11), eov));
  const Spread back = spreadOf(distances(convert("WGS", "EOV", etrs89, 11), eov));

  std::printf("example EOV_WGS.POL against the correction grid, %zu points:\n", eov.size());
  std::printf("  EOV -> WGS-84  RMS %.3f m, 95%% %.3f m, worst %.3f m\n", onto.rms, onto.p95, onto.worst);
  std::printf("  WGS-84 -> EOV  RMS %.3f m, 95%% %.3f m, worst %.3f m\n", back.rms, back.p95, back.worst);
  for (const Spread& s : {onto, back}) {
    EXPECT_LE(s.rms, kRmsBound);
    EXPECT_LE(s.worst, kWorstBound);
    // Not the grid itself: a polynomial of degree 10 cannot bend with it.
    EXPECT_GT(s.rms, 0.01);
  }
}

}  // namespace
}  // namespace mx
