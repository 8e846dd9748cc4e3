// The library held to what a caller may get wrong or share: fault values
// for spans of different lengths and for System numbers that are no
// system's (no write past an end, no read out of a table); a NaN height on
// the grid route refused like on every other route; and one converter
// shared by eight threads giving each the numbers of one thread, bit for
// bit.  The CI runs these under AddressSanitizer and ThreadSanitizer too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "meridax/fit_area.hpp"
#include "meridax/meridax.hpp"
#include "splitmix_sequence.hpp"

namespace mx {
namespace {

using meridax::Converter;
using meridax::ConversionOptions;
using meridax::FaultKind;
using meridax::Point;
using meridax::PointFault;
using meridax::System;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<Converter> make(System from, System to, std::int32_t meridian = 0) {
  ConversionOptions options;
  options.centralMeridian = meridian;
  meridax::ConverterOrFault made = Converter::create(from, to, options);
  EXPECT_TRUE(made.converter) << (made.fault ? made.fault->message : "");
  return std::move(made.converter);
}

TEST(LibrarySafety, SpansOfDifferentLengthsAreAFaultAndNothingIsWritten) {
  const auto converter = make(System::WGS, System::EOV);
  ASSERT_TRUE(converter);
  const struct {
    std::size_t points, faults;
  } cases[] = {{5000, 10}, {10, 5000}, {1, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.faults) + " faults");
    std::vector<Point> points(c.points, Point::geographic(47.5, 19.0, 100.0));
    std::vector<PointFault> faults(c.faults, PointFault::noZone);
    const std::optional<meridax::Fault> fault = converter->convert(points, faults);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, FaultKind::mismatchedLengths);
    for (const Point& p : points) EXPECT_EQ(p.latitude(), 47.5);
    for (const PointFault f : faults) EXPECT_EQ(f, PointFault::noZone);
  }
  std::vector<Point> none;
  std::vector<PointFault> noFaults;
  EXPECT_FALSE(converter->convert(none, noFaults)) << "no points is no fault";
}

// A Gauss-Krüger target of a given meridian: a point whose easting leaves
// 0 … 999 999 m of the zone would carry the zone number of another zone.
TEST(LibrarySafety, AGaussKrugerEastingOutsideItsZoneIsAFaultValue) {
  const struct {
    std::int32_t meridian;
    double longitude;
    PointFault fault;
  } cases[] = {
      {15, 22.68, PointFault::outsideZone}, {15, 16.5, PointFault::none},   {21, 22.68, PointFault::none},
      {27, 19.0, PointFault::outsideZone},  {9, 19.0, PointFault::outsideZone}, {3, 16.5, PointFault::outsideZone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.meridian) + " " + std::to_string(c.longitude));
    const auto converter = make(System::WGS, System::GAK, c.meridian);
    ASSERT_TRUE(converter);
    std::vector<Point> points{Point::geographic(47.835, c.longitude, 100.0)};
    std::vector<PointFault> faults(1);
    ASSERT_FALSE(converter->convert(points, faults));
    EXPECT_EQ(faults[0], c.fault);
    const double zone = std::trunc(points[0].planeY() / 1e6);
    EXPECT_EQ(zone == (c.meridian + 3) / 6, c.fault == PointFault::none) << points[0].planeY();
  }
}

TEST(LibrarySafety, SystemNumbersThatAreNoSystemsAreRefused) {
  const System bad[] = {System{0}, System{14}, System{99}, System{-1}};
  for (const System s : bad) {
    SCOPED_TRACE(static_cast<int>(s));
    const meridax::ConverterOrFault from = Converter::create(s, System::EOV);
    ASSERT_FALSE(from.converter);
    EXPECT_EQ(from.fault->kind, FaultKind::unknownSystem);
    const meridax::ConverterOrFault to = Converter::create(System::EOV, s);
    ASSERT_FALSE(to.converter);
    EXPECT_EQ(to.fault->kind, FaultKind::unknownSystem);
    EXPECT_FALSE(Converter::create(s, s).converter);
    EXPECT_EQ(meridax::describe(s).shortName, "");
    EXPECT_EQ(meridax::describe(s).name, "unknown");
    EXPECT_FALSE(meridax::insideHungary(s, Point::plane(650000.0, 240000.0)));
    EXPECT_EQ(meridax::checkPlausibility(s, Point::plane(650000.0, 240000.0)), meridax::Plausibility::outside);
    EXPECT_FALSE(meridax::FitAreaCheck::load(s, System::EOV));
  }
  EXPECT_EQ(Converter::create(System::SZT, System{0}).fault->kind, FaultKind::unknownSystem)
      << "0 and 99 together, as a caller might pass them";
  EXPECT_EQ(Converter::create(System{0}, System{99}).fault->kind, FaultKind::unknownSystem);
}

// EOV <-> ETRS89 goes through the grid and geoid alone; a height that is
// no number comes out as a point refused for it, as on the routes without
// the grid, not as a converted point with a NaN height.
TEST(LibrarySafety, NotFiniteHeightOnTheGridRouteIsRefusedAsNotFinite) {
  const struct {
    System from, to;
    Point point;
  } cases[] = {
      {System::EOV, System::ETRS89, Point::plane(650000.0, 240000.0, kNaN)},
      {System::ETRS89, System::EOV, Point::geographic(47.5, 19.0, kNaN)},
      {System::EOV, System::ETRS89, Point::plane(650000.0, 240000.0, std::numeric_limits<double>::infinity())},
      {System::EOV, System::SZT, Point::plane(650000.0, 240000.0, kNaN)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(meridax::describe(c.from).shortName) + " -> " +
                 std::string(meridax::describe(c.to).shortName));
    const auto converter = make(c.from, c.to);
    ASSERT_TRUE(converter);
    std::vector<Point> points{c.point, c.point};
    points[1].h = 150.0;
    std::vector<PointFault> faults(points.size());
    ASSERT_FALSE(converter->convert(points, faults));
    EXPECT_EQ(faults[0], PointFault::notFinite);
    EXPECT_EQ(faults[1], PointFault::none) << "the same point with its height converts";
  }
}

// Points spread over the country and beyond it, in the source system's
// own terms, so that every branch of a route is met: refused grid cells,
// other zones, points in no zone.
std::vector<Point> spreadPoints(System from, std::size_t count) {
  testing::Sequence draw(20270101 + static_cast<std::uint64_t>(from));
  std::vector<Point> points(count);
  for (Point& p : points) {
    const double u = static_cast<double>(draw.below(1000000)) / 1e6;
    const double v = static_cast<double>(draw.below(1000000)) / 1e6;
    const double h = static_cast<double>(draw.below(50000)) / 100.0;
    switch (from) {
      case System::EOV: p = Point::plane(380000.0 + u * 620000.0, 20000.0 + v * 380000.0, h); break;
      case System::ETRS89: p = Point::geographic(45.5 + v * 3.5, 15.5 + u * 8.0, h + 40.0); break;
      case System::GAK: p = Point::plane((u < 0.5 ? 3.0e6 : 4.0e6) + 300000.0 + u * 300000.0, 5.0e6 + v * 5.0e5, h);
        break;
      default: p = Point::geographic(45.7 + v * 3.0, 16.0 + u * 7.0, h); break;
    }
  }
  return points;
}

struct Converted {
  std::vector<Point> points;
  std::vector<PointFault> faults;
};

bool sameBits(const Converted& a, const Converted& b) {
  return a.points.size() == b.points.size() &&
         std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(Point)) == 0 &&
         a.faults == b.faults;
}

TEST(SharedConverter, EightThreadsGiveTheNumbersOfOneBitForBit) {
  const struct {
    System from, to;
  } routes[] = {
      {System::WGS, System::EOV},      // polynomial
      {System::ETRS89, System::GAK},   // grid, then zones chosen from the points
      {System::GAK, System::ETRS89},   // zones from the Y prefix, then the grid
      {System::EOV, System::XYZ},
  };
  constexpr std::size_t kPoints = 6000;
  constexpr int kThreads = 8;
  for (const auto& r : routes) {
    SCOPED_TRACE(std::string(meridax::describe(r.from).shortName) + " -> " +
                 std::string(meridax::describe(r.to).shortName));
    const auto converter = make(r.from, r.to);
    ASSERT_TRUE(converter);
    const std::vector<Point> input = spreadPoints(r.from, kPoints);
    Converted alone{input, std::vector<PointFault>(kPoints)};
    ASSERT_FALSE(converter->convert(alone.points, alone.faults));

    std::vector<Converted> each(kThreads, Converted{input, std::vector<PointFault>(kPoints)});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Uneven slices, so that the threads' blocks do not line up.
        Converted& mine = each[static_cast<std::size_t>(t)];
        std::span<Point> points(mine.points);
        std::span<PointFault> faults(mine.faults);
        const std::size_t step = 97 + 31 * static_cast<std::size_t>(t);
        for (std::size_t start = 0; start < kPoints; start += step) {
          const std::size_t n = std::min(step, kPoints - start);
          (void)converter->convert(points.subspan(start, n), faults.subspan(start, n));
        }
      });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(sameBits(each[static_cast<std::size_t>(t)], alone)) << "thread " << t;
  }
}

}  // namespace
}  // namespace mx
