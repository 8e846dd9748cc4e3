// ETRS89 through the library API: the thirteenth system in the table of
// systems, and its conversions, which are the route of the other system to
// EOV followed by EOV -> ETRS89 through the national grid and geoid (and
// back: ETRS89 -> EOV, then EOV's route onward), bit for bit; the points
// the grids refuse, and the grid files that are missing or damaged, as
// values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "etrs89.hpp"
#include "meridax/meridax.hpp"
#include "national_grids.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

using meridax::Converter;
using meridax::ConversionOptions;
using meridax::FaultKind;
using meridax::Point;
using meridax::PointFault;
using meridax::System;
using testing::kGridDir;
using testing::nationalGrids;

namespace fs = std::filesystem;

// The example towns in EOV (towns_in_every_system.txt), with their heights,
// and a few points between them.
const std::vector<Point> kEovTowns{
    {649511.8617, 239304.1328, 152.3}, {844214.5673, 246258.9566, 166.8}, {734859.9036, 101570.4973, 123.4},
    {586990.8072, 81153.1744, 196.2},  {543968.5914, 261354.3273, 161.9}, {779855.0481, 308131.9035, 164.5},
    {466338.4468, 212464.4165, 256.4}, {650000.0, 240000.0, 150.0},       {700123.456, 150987.654, 95.25},
};

// Names the grid directory outright, so these conversions do not depend on the library's own
// search order, which the last test of the file checks separately.
ConversionOptions shippedGrids() {
  ConversionOptions options;
  options.gridDirectory = kGridDir;
  return options;
}

// Takes the points by value and converts that copy in place, so the caller's list stays usable as
// the input of a second route. When no converter can be made, the failure is recorded with the
// fault's message and an empty list comes back.
std::vector<Point> converted(System from, System to, std::vector<Point> points) {
  auto made = Converter::create(from, to, shippedGrids());
  EXPECT_TRUE(made.converter) << (made.fault ? made.fault->message : "");
  if (!made.converter) return {};
  // One fault per point, matched by index: convert reports a refused point here and not by failing
  // the whole call.
  std::vector<PointFault> faults(points.size());
  made.converter->convert(points, faults);
  for (std::size_t i = 0; i < faults.size(); ++i) {
    EXPECT_EQ(faults[i], PointFault::none) << i << ": " << meridax::describe(faults[i]);
  }
  return points;
}

// Compares the bit patterns, not the values: 0.0 and -0.0 count as different, and a NaN equals a
// NaN of the same bits. The ASSERT on the sizes leaves only this helper, not the calling test, and
// keeps the loop from reading past the shorter list.
void expectSameBits(const std::vector<Point>& a, const std::vector<Point>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].y), std::bit_cast<std::uint64_t>(b[i].y)) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].x), std::bit_cast<std::uint64_t>(b[i].x)) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].h), std::bit_cast<std::uint64_t>(b[i].h)) << i;
  }
}

// The expected values, made by calling the grid conversion point by point without a Converter. The
// helper shares its name with the library function, so the mx:: in front of the call is what
// reaches the library's.
std::vector<Point> eovToEtrs89(const std::vector<Point>& eov) {
  std::vector<Point> out;
  for (const Point& p : eov) {
    const GridConverted<GeographicPoint> e = mx::eovToEtrs89(nationalGrids().grids(), {p.y, p.x}, p.h);
    EXPECT_EQ(e.horizontal, GridRefusal::none);
    EXPECT_EQ(e.vertical, GridRefusal::none);
    // An ellipsoidal Point carries the latitude in y and the longitude in x, in the axis order the
    // table of systems gives for ETRS89.
    out.push_back({e.position.lat, e.position.lon, e.height});
  }
  return out;
}

// The way back: y and x are read as latitude and longitude, and the result is an EOV plane point
// with its height.
std::vector<Point> etrs89ToEov(const std::vector<Point>& etrs) {
  std::vector<Point> out;
  for (const Point& p : etrs) {
    const GridConverted<PlanePoint> e = mx::etrs89ToEov(nationalGrids().grids(), {p.y, p.x}, p.h);
    EXPECT_EQ(e.horizontal, GridRefusal::none);
    EXPECT_EQ(e.vertical, GridRefusal::none);
    out.push_back({e.position.y, e.position.x, e.height});
  }
  return out;
}

// The enumerators count from 1 and the table from 0, so ETRS89 is number 13 at index 12. The menu
// count stays at 12, one less than the table.
TEST(Etrs89System, IsTheThirteenthOfTheTableAndNotOfTheMenu) {
  ASSERT_EQ(meridax::systems().size(), 13u);
  EXPECT_EQ(meridax::systemCount, 13);
  EXPECT_EQ(meridax::menuSystemCount, 12);
  const meridax::SystemDescription& d = meridax::describe(System::ETRS89);
  EXPECT_EQ(static_cast<int>(System::ETRS89), 13);
  EXPECT_EQ(d.system, System::ETRS89);
  EXPECT_EQ(d.shortName, "ETRS89");
  EXPECT_EQ(d.kind, meridax::Kind::ellipsoidal);
  EXPECT_EQ(d.axes, "latitude longitude");
  EXPECT_EQ(d.units, "degrees");
  // Compares addresses: describe must hand out the table's own entry, not a copy of it.
  EXPECT_EQ(&meridax::systems()[12], &d);
  for (const char* name : {"ETRS89", "etrs89", "Etrs89", "13"}) {
    EXPECT_EQ(meridax::findSystem(name), System::ETRS89) << name;
  }
  // A name has to match whole, apart from letter case: a prefix, a trailing space and numbers
  // outside the table are all refused.
  for (const char* name : {"14", "0", "ETRS", "ETRS89 ", "ETRF2000"}) {
    EXPECT_FALSE(meridax::findSystem(name)) << name;
  }
  // Its area is WGS-84's: Budapest inside, the axes swapped told.
  EXPECT_EQ(meridax::checkPlausibility(System::ETRS89, {47.5, 19.05, 0.0}), meridax::Plausibility::plausible);
  EXPECT_EQ(meridax::checkPlausibility(System::ETRS89, {19.05, 47.5, 0.0}), meridax::Plausibility::swappedAxes);
  // A point outside the area is told apart from one whose axes are merely swapped.
  EXPECT_EQ(meridax::checkPlausibility(System::ETRS89, {52.5, 13.4, 0.0}), meridax::Plausibility::outside);
}

// The way back starts from the computed ETRS89 points and is compared with the grid's own inverse
// of them, not with the towns, since a round trip need not return the same bits.
TEST(Etrs89Converter, EovBothWaysIsTheGridConversionItself) {
  auto made = Converter::create(System::EOV, System::ETRS89, shippedGrids());
  ASSERT_TRUE(made.converter);
  EXPECT_TRUE(made.converter->gridUsed());
  EXPECT_FALSE(made.converter->polynomialUsed());
  const std::vector<Point> etrs = eovToEtrs89(kEovTowns);
  expectSameBits(converted(System::EOV, System::ETRS89, kEovTowns), etrs);
  expectSameBits(converted(System::ETRS89, System::EOV, etrs), etrs89ToEov(etrs));
}

// The parameter is the system at the other end of the route, so each test below runs once for
// every system in the list.
class Etrs89Through : public ::testing::TestWithParam<System> {};

// The towns in the other system, by the library's route from EOV.
std::vector<Point> townsIn(System system) { return converted(System::EOV, system, kEovTowns); }

// An ellipsoidal system's height and ETRS89's are both ellipsoidal: the
// position goes through EOV and the grid, the height is carried as it was
// (it never becomes an EOMA height on the way).  A plane system's EOMA
// height goes through the geoid.
void expectThroughEov(System other, const std::vector<Point>& direct, const std::vector<Point>& composed,
                      const std::vector<Point>& source) {
  if (meridax::describe(other).kind != meridax::Kind::ellipsoidal) {
    expectSameBits(direct, composed);
    return;
  }
  ASSERT_EQ(direct.size(), composed.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(direct[i].y), std::bit_cast<std::uint64_t>(composed[i].y)) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(direct[i].x), std::bit_cast<std::uint64_t>(composed[i].x)) << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(direct[i].h), std::bit_cast<std::uint64_t>(source[i].h)) << i;
  }
}

TEST_P(Etrs89Through, ToEtrs89IsTheRouteToEovThenTheGrid) {
  const std::vector<Point> source = townsIn(GetParam());
  const std::vector<Point> direct = converted(GetParam(), System::ETRS89, source);
  const std::vector<Point> composed = eovToEtrs89(converted(GetParam(), System::EOV, source));
  expectThroughEov(GetParam(), direct, composed, source);
}

TEST_P(Etrs89Through, FromEtrs89IsTheGridThenTheRouteFromEov) {
  const std::vector<Point> etrs = eovToEtrs89(kEovTowns);
  const std::vector<Point> direct = converted(System::ETRS89, GetParam(), etrs);
  const std::vector<Point> composed = converted(System::EOV, GetParam(), etrs89ToEov(etrs));
  expectThroughEov(GetParam(), direct, composed, etrs);
}

// The route to EOV is created without any options, as it needs no grid. Whether a polynomial is
// used depends on the system, so the two converters are compared with each other instead of with a
// fixed answer.
TEST_P(Etrs89Through, UsesTheGridAndThePolynomialOfTheRouteToEov) {
  auto to = Converter::create(GetParam(), System::ETRS89, shippedGrids());
  auto route = Converter::create(GetParam(), System::EOV);
  ASSERT_TRUE(to.converter && route.converter);
  EXPECT_TRUE(to.converter->gridUsed());
  EXPECT_FALSE(route.converter->gridUsed());
  EXPECT_EQ(to.converter->polynomialUsed(), route.converter->polynomialUsed());
  EXPECT_EQ(to.converter->from(), GetParam());
  EXPECT_EQ(to.converter->to(), System::ETRS89);
}

INSTANTIATE_TEST_SUITE_P(EveryOtherSystem, Etrs89Through,
                         ::testing::Values(System::SZT, System::HER, System::HKR, System::HDR, System::KST,
                                           System::BES, System::IUG, System::GAK, System::KRA, System::WGS),
                         [](const ::testing::TestParamInfo<System>& info) {
                           return std::string(meridax::describe(info.param).shortName);
                         });

// Points the grids refuse, among points they convert, in one call.
struct RefusalCase {
  const char* what;
  System from;
  System to;
  Point point;
  PointFault fault;
  // Geocentric coordinates all depend on the height, so a point without a geoid height loses its
  // position too when the target is XYZ, but keeps it when the target is ETRS89 or SZT.
  bool positionKept;  // only the height is missing
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class Etrs89Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The refused point stands between two good ones. For noDataCell the faults must read none,
// noGridData, none, so a refusal neither stops the call nor spills over to a neighbour.
TEST_P(Etrs89Refusal, IsToldForThePointAndItsNeighboursConverted) {
  const RefusalCase& c = GetParam();
  // The good point has to be in the units of the source system: degrees for ETRS89, metres for
  // EOV.
  const Point good = c.from == System::ETRS89 ? Point{47.5, 19.05, 190.0} : Point{650000.0, 240000.0, 150.0};
  auto made = Converter::create(c.from, c.to, shippedGrids());
  ASSERT_TRUE(made.converter);
  std::vector<Point> points{good, c.point, good};
  std::vector<PointFault> faults(points.size());
  made.converter->convert(points, faults);
  EXPECT_EQ(faults[0], PointFault::none);
  EXPECT_EQ(faults[2], PointFault::none);
  EXPECT_EQ(faults[1], c.fault) << meridax::describe(faults[1]);
  // The height is NaN after every kind of refusal, even when the position survives.
  EXPECT_TRUE(std::isnan(points[1].h));
  EXPECT_EQ(std::isfinite(points[1].y) && std::isfinite(points[1].x), c.positionKept);
}

// EOV 924090.4, 268577.2 lies in a cell of the NTv2 file with a node of
// zero shifts; EOV 400000, 0 south-west of the grid's bounds; EOV 426000,
// 156000 in a whole cell of the horizontal grid but outside the geoid's.
INSTANTIATE_TEST_SUITE_P(
    Cases, Etrs89Refusal,
    ::testing::Values(
        RefusalCase{"noDataCell", System::EOV, System::ETRS89, {924090.4, 268577.2, 100.0}, PointFault::noGridData,
                    false},
        RefusalCase{"outsideTheGrid", System::EOV, System::ETRS89, {400000.0, 0.0, 100.0}, PointFault::outsideGrid,
                    false},
        RefusalCase{"outsideTheGridFromWgs", System::ETRS89, System::WGS, {44.5, 15.6, 100.0},
                    PointFault::outsideGrid, false},
        RefusalCase{"outsideTheGeoid", System::EOV, System::ETRS89, {426000.0, 156000.0, 100.0},
                    PointFault::noGeoidHeight, true},
        RefusalCase{"outsideTheGeoidToSzt", System::ETRS89, System::SZT, {46.710513781, 16.117240235, 140.0},
                    PointFault::noGeoidHeight, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

// XYZ is the geocentric form of the ETRS89 position, without the grid:
// there and back gives the point again, also outside the geoid, and the
// height never turns into an EOMA height.
TEST(Etrs89Geocentric, XyzIsTheGeocentricFormOfTheEtrs89Point) {
  const std::vector<Point> etrs{{47.5, 19.0, 150.0}, {46.710513781, 16.117240235, 140.0}};
  auto there = Converter::create(System::ETRS89, System::XYZ);
  ASSERT_TRUE(there.converter);
  EXPECT_FALSE(there.converter->gridUsed());
  const std::vector<Point> xyz = converted(System::ETRS89, System::XYZ, etrs);
  const std::vector<Point> back = converted(System::XYZ, System::ETRS89, xyz);
  for (std::size_t i = 0; i < etrs.size(); ++i) {
    EXPECT_NEAR(back[i].y, etrs[i].y, 1e-10) << i;
    EXPECT_NEAR(back[i].x, etrs[i].x, 1e-10) << i;
    EXPECT_NEAR(back[i].h, etrs[i].h, 1e-4) << i;
  }
}

// The grid files as the converter meets them in a directory of its own.
class Etrs89GridFiles : public ::testing::Test {
 protected:
  // Declared before dir_, which is initialised from it; members are initialised in the order of
  // their declaration.
  testing::ScratchDirectory scratch_{"etrs89_grid_files"};
  fs::path dir_ = scratch_.path();

  // Copies the first keep bytes of a shipped grid; the default npos takes the whole file, as
  // substr stops at the end. The temporary stream closes at the end of its statement, so the file
  // is complete before a converter opens it. A second copy under the same name replaces the first.
  void copyGrid(std::string_view name, std::size_t keep = std::string::npos) {
    std::ifstream in(kGridDir + "/" + std::string(name), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir_ / std::string(name), std::ios::binary) << bytes.substr(0, keep);
  }
  meridax::ConverterOrFault make(System from, System to) {
    ConversionOptions options;
    options.gridDirectory = dir_.string();
    return Converter::create(from, to, options);
  }
};

// The steps build on one directory and must keep their order: empty, then the horizontal grid
// alone, then a geoid cut to 1000 bytes, then the whole geoid in its place.
TEST_F(Etrs89GridFiles, MissingOrDamagedFilesAreFaultsNamingTheFile) {
  auto missing = make(System::EOV, System::ETRS89);
  ASSERT_FALSE(missing.converter);
  EXPECT_EQ(missing.fault->kind, FaultKind::missingGridFile);
  EXPECT_EQ(missing.fault->file, "etrs2eov_notowgs.gsb");
  // With a directory given, it is the only place searched; there is no falling back to the default
  // order.
  EXPECT_EQ(missing.fault->searched, std::vector<std::string>{dir_.string()});
  EXPECT_EQ(missing.fault->message, "grid file etrs2eov_notowgs.gsb not found; looked in: " + dir_.string());

  copyGrid(grid_files::horizontal);
  auto noGeoid = make(System::ETRS89, System::WGS);
  ASSERT_FALSE(noGeoid.converter);
  EXPECT_EQ(noGeoid.fault->kind, FaultKind::missingGridFile);
  EXPECT_EQ(noGeoid.fault->file, "geoid_eht2014.gtx");

  copyGrid(grid_files::geoid, 1000);
  auto cut = make(System::SZT, System::ETRS89);
  ASSERT_FALSE(cut.converter);
  EXPECT_EQ(cut.fault->kind, FaultKind::damagedGridFile);
  const std::string geoidPath = (dir_ / "geoid_eht2014.gtx").string();
  // A damaged file is named by its full path, whereas a missing one has only its bare name.
  EXPECT_EQ(cut.fault->file, geoidPath);
  EXPECT_EQ(cut.fault->message, "grid file " + geoidPath + ": cut short");

  copyGrid(grid_files::geoid);
  EXPECT_TRUE(make(System::EOV, System::ETRS89).converter);
  // Routes without ETRS89 read no grid.
  ConversionOptions nowhere;
  // This directory is never created, so the converter could not be made if the route looked for a
  // grid.
  nowhere.gridDirectory = (dir_ / "none").string();
  EXPECT_TRUE(Converter::create(System::EOV, System::WGS, nowhere).converter);
}

TEST(Etrs89GridSearch, LooksWhereTheCoefficientFilesAreLookedForWithTheGridsOfTheSourceTree) {
  const std::vector<std::string> grids = meridax::gridSearchOrder();
  const std::vector<std::string> coefficients = meridax::coefficientSearchOrder();
  ASSERT_EQ(grids.size(), coefficients.size());
  // The last entries are left out, since there the two orders differ. Writing i + 1 < size avoids
  // the wrap-around that size - 1 would give for an empty list.
  for (std::size_t i = 0; i + 1 < grids.size(); ++i) EXPECT_EQ(grids[i], coefficients[i]);
  // Canonical paths are compared because the same folder may be spelled differently; canonical
  // throws if either folder does not exist.
  EXPECT_EQ(fs::canonical(grids.back()), fs::canonical(kGridDir)) << "the build tree's data folder of grids";
  // No options are passed, so the grids have to be found through the default search order.
  EXPECT_TRUE(Converter::create(System::ETRS89, System::EOV).converter);
}

}  // namespace
}  // namespace mx
