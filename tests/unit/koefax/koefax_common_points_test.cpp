// Reading the common points of koefax, their echo into the documentation,
// and the preparation of the second system, which must hand the fit the
// very values that meridax's steps feed the polynomials.
#include "common_points.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "crlf_lines.hpp"
#include "gauss_kruger_zones.hpp"
#include "geodetic_constants.hpp"
#include "memory_channel.hpp"
#include "shortest_decimal.hpp"
#include "test_points.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::crlfLines;
using testing::MemoryStream;
using testing::pointsOf;

// A point line in the file's columns: column 1 skipped, the name in 2-11,
// Y1 and X1 in 12-25 and 26-39, the rest from column 40 on.
std::string pointLine(const std::string& name, const std::string& y1, const std::string& x1, const std::string& rest) {
  auto right = [](const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; };
  return " " + name + std::string(10 - name.size(), ' ') + right(y1, 14) + right(x1, 14) + rest;
}

struct Reading {
  FileReadResult result;
  std::vector<CommonPoint> points;
  std::string echo;
};

Reading readPoints(FitPair pair, int count, std::deque<std::string> lines) {
  MemoryStream input(StreamKind::disk, std::move(lines));
  MemoryStream documentation(StreamKind::disk);
  AdjustmentReport report(*documentation.stream, pair);
  Reading reading;
  reading.result = readCommonPoints(*input.stream, pair, count, report, reading.points);
  reading.echo = documentation.channel->out;
  return reading;
}

TEST(CommonPointHeader, DegreeAndCountFromTheirColumns) {
  MemoryStream input(StreamKind::disk, {" 3", " 125"});
  CommonPointHeader header;
  EXPECT_TRUE(readHeader(*input.stream, header).status.read());
  EXPECT_EQ(header.degree, 3);
  EXPECT_EQ(header.count, 125);
}

TEST(CommonPointHeader, AFaultNamesItsLine) {
  MemoryStream bad(StreamKind::disk, {" 3", " 1x"});
  CommonPointHeader header;
  const FileReadResult got = readHeader(*bad.stream, header);
  EXPECT_TRUE(got.status.bad());
  EXPECT_EQ(got.line, 2);
  MemoryStream shortFile(StreamKind::disk, {" 3"});
  EXPECT_TRUE(readHeader(*shortFile.stream, header).status.atEnd());
}

// Pairs 1 and 2: name and four coordinates; implied millimetres without a
// point; the line echoed as read, a blank name included.
TEST(ReadCommonPoints, PlaneLinesAreReadAndEchoed) {
  const Reading r = readPoints(FitPair::eovSzt, 2,
                               {pointLine("A-1", "650000.000", "200000.000", "     -1234.567       20000.5"),
                                pointLine("", "651000000", "200000000", "      10000000      20000000")});
  ASSERT_TRUE(r.result.status.read());
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(std::string(r.points[0].name.data(), 10), "A-1       ");
  EXPECT_EQ(r.points[0].y2, -1234.567);
  EXPECT_EQ(r.points[0].x2, 20000.5);
  EXPECT_EQ(std::string(r.points[1].name.data(), 10), "          ");
  EXPECT_EQ(r.points[1].y1, 651000.0);
  EXPECT_EQ(r.echo, crlfLines({" A-1           650000.000    200000.000     -1234.567     20000.500",
                          "               651000.000    200000.000     10000.000     20000.000"}));
}

// Pair 3: the separator columns may hold anything and are echoed as
// blanks; a line ending after the longitude minutes has 0 seconds.
TEST(ReadCommonPoints, AnglesAreReadWhateverTheSeparatorsAndEchoedWithBlanks) {
  const Reading r = readPoints(FitPair::eovWgs, 2,
                               {pointLine("P1", "650000.000", "200000.000", "  47-30-23.7654xx19:03:00.5"),
                                pointLine("P2", "650000.000", "200000.000", "  47 30 00.0000  19-03")});
  ASSERT_TRUE(r.result.status.read());
  EXPECT_EQ(r.points[0].y2, 47 + (30 / 60.0 + 23.7654 / 3600.0));
  EXPECT_EQ(r.points[0].x2, 19 + (3 / 60.0 + 0.5 / 3600.0));
  EXPECT_EQ(r.points[1].x2, 19 + (3 / 60.0 + 0.0 / 3600.0));
  EXPECT_EQ(r.echo, crlfLines({" P1            650000.000    200000.000  47 30 23.7654  19  3   .5000",
                          " P2            650000.000    200000.000  47 30   .0000  19  3   .0000"}));
}

// The failing record's file line is the point number plus the two header
// lines; the points before it are echoed already.
TEST(ReadCommonPoints, AFaultStopsAtItsFileLine) {
  const Reading bad = readPoints(FitPair::eovWgs, 3,
                                 {pointLine("P1", "650000.000", "200000.000", "  47 30 00.0000  19 03 00.0000"),
                                  pointLine("P2", "650000.000", "200000.000", "  47 30 00.0000  19 03 00.0000"),
                                  pointLine("P3", "650000.000", "200000.000", "  47 30 00.0000  19 03 0a.0000")});
  EXPECT_TRUE(bad.result.status.bad());
  EXPECT_EQ(bad.result.line, 5);
  EXPECT_EQ(bad.points.size(), 2u);
  EXPECT_EQ(bad.echo.size(), 2 * (69u + 2u));
  const Reading ended = readPoints(FitPair::eovSzt, 3, {" P1  1 2 3 4"});
  EXPECT_TRUE(ended.result.status.atEnd());
  EXPECT_EQ(ended.result.line, 4);
}

// --- preparation ---------------------------------------------------------------

struct ZoneCase {
  double y;
  int zone;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << "Y " << testing::plainDecimal(c.y); }

class GaussKrugerZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(GaussKrugerZone, FromTheMillionsOfTheEasting) { EXPECT_EQ(gaussKrugerZones::zoneOfEasting(GetParam().y), GetParam().zone); }

INSTANTIATE_TEST_SUITE_P(Cases, GaussKrugerZone,
                         ::testing::Values(ZoneCase{999999.999, 0}, ZoneCase{1000000.0, 0}, ZoneCase{1000000.001, 1},
                                           ZoneCase{3000000.0, 0}, ZoneCase{3499999.0, 3}, ZoneCase{4700000.0, 4},
                                           ZoneCase{5999999.999, 5}, ZoneCase{6000000.0, 0},
                                           ZoneCase{-3500000.0, 0}));

// Points of zones 1, 2, 3 and 5 go through latitude and longitude exactly
// as meridax's steps 41 (at the zone's meridian) and 46 carry them.
TEST(PrepareGaussKruger, OtherZonesAgreeBitForBitWithSteps41And46) {
  struct Read {
    double y;
    double x;
    int meridian;
  };
  const Read points[] = {{3712345.678, 5262000.125, 15}, {3499999.5, 5100000.0, 15}, {2289000.25, 5300000.0, 9},
                         {1850000.0, 5250000.5, 3},      {5230000.0, 5150000.0, 27}};
  for (const Read& p : points) {
    const double reduced = p.y - gaussKrugerZones::falseEasting(gaussKrugerZones::zoneOfEasting(p.y));
    auto viaSteps = pointsOf({{reduced, p.x}});
    StepJob job;
    job.centralMeridian = p.meridian;
    testing::runStep(steps::gaussKrugerToKrasovsky, *viaSteps, job);
    testing::runStep(steps::krasovskyToZone21, *viaSteps, job);
    const PlanePoint prepared = gaussKrugerZones::toZone21(p.y, p.x);
    EXPECT_EQ(prepared.y, viaSteps->workY[0]) << p.y;
    EXPECT_EQ(prepared.x, viaSteps->workX[0]) << p.y;
  }
  // West of 21° the easting comes out negative.
  EXPECT_LT(gaussKrugerZones::toZone21(3712345.678, 5262000.125).y, 0.0);
}

TEST(PrepareGaussKruger, Zone4OnlyLosesItsFalseEastingAndNoZoneStaysAsRead) {
  EXPECT_EQ(gaussKrugerZones::toZone21(4612345.678, 5262000.125).y, 4612345.678 - 4500000.0);
  EXPECT_EQ(gaussKrugerZones::toZone21(4612345.678, 5262000.125).x, 5262000.125);
  EXPECT_EQ(gaussKrugerZones::toZone21(3000000.0, 5262000.125).y, 3000000.0);
  EXPECT_EQ(gaussKrugerZones::toZone21(812345.5, 5262000.125).y, 812345.5);
}

// The WGS-84 side goes through steps 32 and 34 with the IUGG-67 constants.
TEST(PrepareWgs, AgreesBitForBitWithSteps32And34) {
  const GeographicPoint points[] = {{47.5, 19.05}, {46.1234567, 16.2}, {48.5, 22.8765}, {47.0, 19.0}};
  for (const GeographicPoint& g : points) {
    auto viaSteps = pointsOf({{g.lat, g.lon}});
    const StepJob job;
    testing::runStep(steps::iuggToSphere, *viaSteps, job);
    testing::runStep(steps::iuggSphereToEov, *viaSteps, job);
    const PlanePoint prepared = wgsPlaneValues(g);
    EXPECT_EQ(prepared.y, viaSteps->workY[0]) << g.lat;
    EXPECT_EQ(prepared.x, viaSteps->workX[0]) << g.lat;
  }
  // 47°30', 19°03' lands a little north-east of the EOV false origin.
  const PlanePoint p = wgsPlaneValues({47.5, 19.05});
  EXPECT_GT(p.y, 650000.0);
  EXPECT_GT(p.x, 200000.0);
  EXPECT_LT(p.y, 651000.0);
}

TEST(PrepareCommonPoints, EachPairPreparesOnlyItsSecondSystem) {
  CommonPoint p;
  p.y1 = 650000.0;
  p.x1 = 200000.0;
  p.y2 = 4612345.678;
  p.x2 = 5262000.125;
  std::vector<CommonPoint> szt = {p};
  prepareCommonPoints(FitPair::eovSzt, szt);
  EXPECT_EQ(szt[0].y2, 4612345.678);
  std::vector<CommonPoint> gak = {p};
  prepareCommonPoints(FitPair::eovGaussKruger, gak);
  EXPECT_EQ(gak[0].y2, 4612345.678 - 4500000.0);
  EXPECT_EQ(gak[0].y1, 650000.0);
  std::vector<CommonPoint> wgs = {p};
  wgs[0].y2 = 47.5;
  wgs[0].x2 = 19.05;
  prepareCommonPoints(FitPair::eovWgs, wgs);
  EXPECT_EQ(wgs[0].y2, wgsPlaneValues({47.5, 19.05}).y);
  EXPECT_EQ(wgs[0].x1, 200000.0);
}

}  // namespace
}  // namespace mx
