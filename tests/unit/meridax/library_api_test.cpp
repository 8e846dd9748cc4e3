// The library API in-process: a converter that cannot be made comes back
// as a fault value naming the file and the places searched, never printed;
// and the numbers of a conversion are those of the dialogue's own core
// (the route table and the steps on a point set), bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "meridax/meridax.hpp"
#include "point_set.hpp"
#include "route_tree.hpp"
#include "scratch_directory.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using meridax::Converter;
using meridax::ConversionOptions;
using meridax::FaultKind;
using meridax::Point;
using meridax::PointFault;
using meridax::System;

namespace fs = std::filesystem;

struct FaultCase {
  const char* what;
  System from, to;
  std::int32_t meridian;
  const char* fileContent;  // EOV_SZT.POL in the directory searched; null: no file
  FaultKind kind;
  const char* file;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class ConverterFault : public testing::ScratchTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ConverterFault, ComesBackAsAValue) {
  const FaultCase& c = GetParam();
  if (c.fileContent) std::ofstream(dir_ / "EOV_SZT.POL", std::ios::binary) << c.fileContent;
  ConversionOptions options;
  options.centralMeridian = c.meridian;
  options.coefficientDirectory = dir_.string();
  const meridax::ConverterOrFault made = Converter::create(c.from, c.to, options);
  ASSERT_FALSE(made.converter);
  ASSERT_TRUE(made.fault);
  EXPECT_EQ(made.fault->kind, c.kind);
  // A file that was found is named with the place it was found in.
  EXPECT_EQ(fs::path(made.fault->file).filename().string(), c.file);
  EXPECT_FALSE(made.fault->message.empty());
  if (c.kind == FaultKind::missingCoefficientFile) {
    EXPECT_EQ(made.fault->searched, std::vector<std::string>{dir_.string()});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterFault,
    ::testing::Values(
        FaultCase{"sameSystem", System::EOV, System::EOV, 0, nullptr, FaultKind::sameSystem, ""},
        FaultCase{"meridianOfNoZone", System::GAK, System::KRA, 16, nullptr, FaultKind::badMeridian, ""},
        FaultCase{"missingCoefficientFile", System::EOV, System::SZT, 0, nullptr, FaultKind::missingCoefficientFile,
                  "EOV_SZT.POL"},
        FaultCase{"damagedCoefficientFile", System::SZT, System::EOV, 0, "not a coefficient file",
                  FaultKind::damagedCoefficientFile, "EOV_SZT.POL"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// Routes without a polynomial step or a Gauss-Krüger zone: the dialogue's
// core takes the points as entered into its working copies and runs the
// route over them.
struct RouteCase {
  SystemCode from, to;
  Point point;  // in the order of the point files: y, x, h
};

TEST(LibraryApi, NumbersAreTheDialoguesCoreBitForBit) {
  const RouteCase cases[] = {
      {8, 5, {47.4977, 19.0402, 152.3}},             // IUG -> EOV
      {5, 8, {650000.0, 240000.0, 150.0}},           // EOV -> IUG
      {11, 12, {46.2530, 20.1414, 84.0}},            // WGS -> XYZ
      {12, 11, {1447030.529, 4066720.589, 4680174.722}},  // XYZ -> WGS: geocentric Y, X, Z
      {1, 2, {12000.5, -3500.25, 100.0}},            // SZT -> HER
      {7, 1, {47.51, 19.06, 0.0}},                   // BES -> SZT
  };
  for (const RouteCase& c : cases) {
    PointSet points;
    points.count = 1;
    points.srcY[0] = points.workY[0] = c.point.y;
    points.srcX[0] = points.workX[0] = c.point.x;
    points.srcH[0] = points.workH[0] = c.point.h;
    const StepJob job{0};
    runRoute(buildRoute(c.from, c.to), points, job);

    const meridax::ConverterOrFault made = Converter::create(static_cast<System>(c.from), static_cast<System>(c.to));
    ASSERT_TRUE(made.converter) << c.from << " -> " << c.to;
    std::vector<Point> converted{c.point};
    std::vector<PointFault> faults(1, PointFault::none);
    made.converter->convert(converted, faults);
    EXPECT_EQ(faults[0], PointFault::none);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(converted[0].y), std::bit_cast<std::uint64_t>(points.workY[0]))
        << c.from << " -> " << c.to;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(converted[0].x), std::bit_cast<std::uint64_t>(points.workX[0]))
        << c.from << " -> " << c.to;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(converted[0].h), std::bit_cast<std::uint64_t>(points.workH[0]))
        << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace mx
