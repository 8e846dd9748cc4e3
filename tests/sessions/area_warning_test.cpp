// The area warnings of Gauss-Krüger and geocentric input files: the towns
// of the country, in either Hungarian zone (prefix 3 with central meridian
// 15, prefix 4 with 21) and in geocentric X, Y, Z, the western edge at
// Szentgotthárd included, draw no warning; points clearly outside the
// country (Prague, Kraków, Bucharest, Ljubljana) still do, one each, and
// each waits for its Enter.  Town coordinates: zone 4 and XYZ from
// examples/towns_in_every_system.txt, zone 3 projected from its Krasovsky
// latitudes and longitudes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "example_files.hpp"
#include "gauss_kruger.hpp"
#include "geocentric.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

struct Town {
  std::string name;
  double a, b, c;  // as the row holds them
};

// The rows of one system in the towns file, by town.
std::map<std::string, Town> townsIn(const std::string& system) {
  std::ifstream in(examplesDir() / "towns_in_every_system.txt");
  std::map<std::string, Town> towns;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string code;
    Town t;
    if (row >> code >> t.name >> t.a >> t.b >> t.c && code == system) towns[t.name] = t;
  }
  return towns;
}

// Point-file records: plane (1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3) and
// geocentric (1X, A10, 3(2X, F12.3)), X before Y.
std::string planeRecord(const std::string& name, double y, double x) {
  char line[80];
  std::snprintf(line, sizeof line, " %-10s  %12.3f  %12.3f  %9.3f\r\n", name.c_str(), y, x, 100.0);
  return line;
}
std::string geocentricRecord(const std::string& name, GeocentricPoint p) {
  char line[80];
  std::snprintf(line, sizeof line, " %-10s  %12.3f  %12.3f  %12.3f\r\n", name.c_str(), p.x, p.y, p.z);
  return line;
}

struct Place {
  const char* name;
  double lat, lon;
};
constexpr Place kSzentgotthard{"SZENTGOTTH", 46.9525, 16.2736};
constexpr Place kPrague{"PRAHA", 50.0755, 14.4378};
constexpr Place kKrakow{"KRAKOW", 50.0647, 19.9450};
constexpr Place kBucharest{"BUCURESTI", 44.4268, 26.1025};
constexpr Place kLjubljana{"LJUBLJANA", 46.0569, 14.5058};

// Gauss-Krüger Y with the zone prefix and false easting of `meridian`.
std::string gaussKrugerRecord(const Place& p, int meridian) {
  const PlanePoint g = gaussKrugerForward(p.lat, p.lon, meridian);
  return planeRecord(p.name, g.y + (meridian / 6 + 1) * 1000000.0 + 500000.0, g.x);
}

enum class Source { gaussKruger15, gaussKruger21, geocentric };

struct AreaCase {
  const char* what;
  Source source;
  std::vector<Place> extra;  // after the towns
  int warnings;              // expected, each on its own point
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.what; }

// The towns that are points of the zone (Y below the next zone's
// prefix), then the extra places.
std::string pointFile(const AreaCase& c) {
  std::string file;
  if (c.source == Source::gaussKruger21) {
    for (const auto& [name, t] : townsIn("GAK")) file += planeRecord(name, t.a, t.b);
  } else if (c.source == Source::gaussKruger15) {
    for (const auto& [name, t] : townsIn("KRA")) {
      const PlanePoint g = gaussKrugerForward(t.a, t.b, 15);
      if (g.y + 3500000.0 < 4000000.0) file += planeRecord(name, g.y + 3500000.0, g.x);
    }
  } else {
    int n = 0;
    // Towns and the extra places fill one screen page of eight points.
    for (const auto& [name, t] : townsIn("XYZ")) {
      if (++n + c.extra.size() <= 8) file += geocentricRecord(name, {t.a, t.b, t.c});
    }
  }
  for (const Place& p : c.extra) {
    if (c.source == Source::geocentric) file += geocentricRecord(p.name, geodeticToGeocentric({p.lat, p.lon, 200.0}));
    else file += gaussKrugerRecord(p, c.source == Source::gaussKruger15 ? 15 : 21);
  }
  return file;
}

class AreaWarning : public ProgramTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaWarning, FallsOnPointsOutsideTheCountryAlone) {
  const AreaCase& c = GetParam();
  writeBytes(dir_ / "PONTOK.DAT", pointFile(c));
  const bool geocentric = c.source == Source::geocentric;
  // GAK to KRA and XYZ to WGS need no coefficient file.
  std::string answers = std::string("2026-12-21\nTerulet\nD\nPONTOK.DAT\n") + (geocentric ? "12\n11\n" : "9\n10\n");
  for (int i = 0; i < c.warnings; ++i) answers += "\n";
  if (!geocentric) answers += c.source == Source::gaussKruger15 ? "15\n" : "21\n";
  answers += "N\nN\nI\n";
  const ProgramRun r = run("meridax", answers);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string title = geocentric ? "GEOCENTR. XYZ (GPS) KR. " : "GAUSS-KRUGER VET.RENDSZ ";
  // The record " *** Figyelmeztetés: nem ", "magyarországi", " ", A24, "koordináták a" without its line control.
  const std::string warning = cp("*** Figyelmeztetés: nem magyarországi " + title + "koordináták a");
  std::size_t found = 0;
  for (std::size_t at = r.out.find(warning); at != std::string::npos; at = r.out.find(warning, at + 1)) ++found;
  EXPECT_EQ(found, static_cast<std::size_t>(c.warnings));
  EXPECT_NE(r.out.find(cp("Számítás vége")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AreaWarning,
    ::testing::Values(AreaCase{"townsInZone4", Source::gaussKruger21, {kSzentgotthard}, 0},
                      AreaCase{"townsInZone3", Source::gaussKruger15, {kSzentgotthard}, 0},
                      AreaCase{"townsGeocentric", Source::geocentric, {kSzentgotthard}, 0},
                      AreaCase{"outsideZone4", Source::gaussKruger21, {kKrakow, kBucharest}, 2},
                      AreaCase{"outsideZone3", Source::gaussKruger15, {kPrague}, 1},
                      AreaCase{"outsideGeocentric", Source::geocentric, {kBucharest, kLjubljana}, 2}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
