// Heights that keep their kind: ETRS89 -> XYZ through the filter is the
// geocentric form of the ETRS89 position on GRS80, as PROJ's geocentric
// conversion (`cart`) gives it, within a millimetre; back again gives the
// ellipsoidal height within a millimetre; ETRS89 -> WGS and back carry the
// ellipsoidal height as it was, never the EOMA height of the EOV between.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "filter_run.hpp"
#include "program_run.hpp"
#include "proj_oracle.hpp"

namespace mx {
namespace {

using namespace testing;

constexpr double kMillimetre = 0.001;

// Points of the country with heights from below sea level to a mountain top.
const std::vector<Triple> kEtrsPoints{
    {47.5, 19.0, 150.0},          {47.503933139, 19.047447408, 193.688921426},
    {46.25, 20.15, -20.5},        {48.1, 20.5, 1014.0},
    {46.800410653, 16.112329975, 140.0},  // outside the geoid: no EOMA height there at all
};

std::string linesOf(const std::vector<Triple>& points) {
  std::ostringstream text;
  text.precision(12);
  for (const Triple& p : points) text << "P " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
  return text.str();
}

std::vector<Triple> triplesOf(const std::string& out) {
  std::vector<Triple> got;
  std::istringstream lines(out);
  std::string name;
  Triple t{};
  while (lines >> name >> t[0] >> t[1] >> t[2]) got.push_back(t);
  return got;
}

class FilterHeightsOracle : public ProgramTest {};

TEST_F(FilterHeightsOracle, Etrs89ToXyzIsPROJsGeocentricFormOnGrs80) {
  if (!haveCs2cs()) GTEST_SKIP() << "cs2cs (Debian package proj-bin) is not installed";
  std::vector<Triple> lonLat;
  for (const Triple& p : kEtrsPoints) lonLat.push_back({p[1], p[0], p[2]});
  const std::vector<Triple> proj = cs2cs("+proj=longlat +ellps=GRS80", "+proj=geocent +ellps=GRS80", lonLat);
  ASSERT_EQ(proj.size(), kEtrsPoints.size()) << "cs2cs failed";
  const RunEnd there = runFilter(dir_, {"--from", "ETRS89", "--to", "XYZ", "-d", "4"}, linesOf(kEtrsPoints));
  ASSERT_EQ(there.status, 0) << there.err;
  const std::vector<Triple> xyz = triplesOf(there.out);
  ASSERT_EQ(xyz.size(), proj.size()) << there.out;
  for (std::size_t i = 0; i < xyz.size(); ++i) {
    const double d = std::hypot(xyz[i][0] - proj[i][0], xyz[i][1] - proj[i][1], xyz[i][2] - proj[i][2]);
    EXPECT_LT(d, kMillimetre) << i << ": " << there.out;
  }
}

TEST_F(FilterHeightsOracle, EllipsoidalHeightsComeBackFromXyzAndWgs) {
  for (const char* other : {"XYZ", "WGS"}) {
    SCOPED_TRACE(other);
    const RunEnd there = runFilter(dir_, {"--from", "ETRS89", "--to", other, "-d", "6"}, linesOf(kEtrsPoints));
    ASSERT_EQ(there.status, 0) << there.err;
    const RunEnd back = runFilter(dir_, {"--from", other, "--to", "ETRS89", "-d", "6"}, there.out);
    ASSERT_EQ(back.status, 0) << back.err;
    const std::vector<Triple> got = triplesOf(back.out);
    ASSERT_EQ(got.size(), kEtrsPoints.size()) << back.out;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i][2], kEtrsPoints[i][2], kMillimetre) << i;
    if (std::string(other) == "WGS") {
      const std::vector<Triple> wgs = triplesOf(there.out);
      // The ETRS89 height itself, to the 6 decimals written.
      for (std::size_t i = 0; i < wgs.size(); ++i) EXPECT_NEAR(wgs[i][2], kEtrsPoints[i][2], 0.6e-6) << i;
    }
  }
}

}  // namespace
}  // namespace mx
