// What becomes of a line's height, for each way the filter treats it and
// each format that writes it:
//   passed through  EOV to WGS: text keeps the height as it was written,
//                   csv writes its value with the metre decimals
//   none            a line without a height: text writes none, csv leaves
//                   the height column empty
//   converted       from XYZ, and ETRS89 through the geoid: the height of
//                   the converted point, in place of the line's
//   into Z          an XYZ target: the line's height (0 without one) goes
//                   into the point, and X Y Z take the fields of the
//                   coordinates and the height
// The expected lines are the layouts with the numbers of the library's own
// conversion of the point, written with fixed decimals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "filter_run.hpp"
#include "grid_line_text.hpp"
#include "meridax/meridax.hpp"

namespace mx {
namespace {

using namespace testing;

struct HeightCase {
  const char* what;
  std::string from;
  std::string to;
  std::string format;
  std::string input;                // one line
  std::vector<double> coordinates;  // the line's point as the layout of `from` has it
  // The output line: {y9} {x3} {h3} stand for the converted point's y, x
  // or h with 9 or 3 decimals, {h3,} with a decimal comma.
  std::string out;
  // Told once after the lines: the route passes the heights on as another
  // kind than the target's.
  std::string told = {};
};

const std::string kEovToWgs = heightsPassedOn("EOV", "WGS", "EOMA normal heights", "ellipsoidal heights");
const std::string kEovToXyz = heightsPassedOn("EOV", "XYZ", "EOMA normal heights", "ellipsoidal heights");
const std::string kXyzToEov = heightsPassedOn("XYZ", "EOV", "ellipsoidal heights", "EOMA normal heights");

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.what; }

meridax::System systemNamed(const std::string& name) { return *meridax::findSystem(name); }

// The point in the order of meridax::Point from the fields as written:
// geocentric X Y Z go to x, y and h.
meridax::Point pointOf(meridax::System system, const std::vector<double>& v) {
  if (meridax::describe(system).kind == meridax::Kind::geocentric) return {v[1], v[0], v[2]};
  return {v[0], v[1], v.size() > 2 ? v[2] : 0.0};
}

meridax::Point converted(const HeightCase& c) {
  meridax::ConversionOptions options;
  options.coefficientDirectory = examplesDir().string();
  options.gridDirectory = MX_GRID_DATA_DIR;
  meridax::ConverterOrFault made = meridax::Converter::create(systemNamed(c.from), systemNamed(c.to), options);
  EXPECT_TRUE(made.converter) << made.fault->message;
  std::vector<meridax::Point> points{pointOf(systemNamed(c.from), c.coordinates)};
  std::vector<meridax::PointFault> faults(1, meridax::PointFault::none);
  if (made.converter) made.converter->convert(points, faults);
  EXPECT_EQ(faults[0], meridax::PointFault::none);
  return points[0];
}

std::string filledIn(const std::string& layout, const meridax::Point& p) {
  std::string out;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] != '{') {
      out.push_back(layout[i]);
      continue;
    }
    const std::size_t end = layout.find('}', i);
    const std::string key = layout.substr(i + 1, end - i - 1);
    const double v = key[0] == 'y' ? p.y : key[0] == 'x' ? p.x : p.h;
    std::string number = fixedText(v, key[1] - '0');
    if (key.back() == ',') number[number.find('.')] = ',';
    out += number;
    i = end;
  }
  return out;
}

class FilterHeights : public ProgramTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(FilterHeights, AreWrittenPassedThroughOrReplacedAsTheRunDecides) {
  const HeightCase& c = GetParam();
  const RunEnd end = runFilter(dir_, {"--from", c.from, "--to", c.to, "--format", c.format}, c.input + "\n");
  EXPECT_EQ(end.err, c.told);
  EXPECT_EQ(end.status, 0) << describeEnd(end);
  EXPECT_EQ(end.out, filledIn(c.out, converted(c)) + "\n");
}

// The header rows: EOV from ETRS89 with converted EOMA heights, and from
// XYZ or to WGS with heights the route passes on unchanged.
const std::string kCsvPlane = "name,eov_easting,eov_northing,eoma_height,rest\n";
const std::string kCsvPlaneUnchanged = "name,eov_easting,eov_northing,h_unchanged,rest\n";
const std::string kCsvAngles = "name,lat,lon,h_unchanged,rest\n";
const std::string kCsvXyz = "name,X,Y,Z,rest\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterHeights,
    ::testing::Values(
        HeightCase{"passedThroughTextAsWritten", "EOV", "WGS", "text", "P 650000 240000 152.3 rest",
                   {650000, 240000, 152.3}, "P {y9} {x9} 152.3 rest", kEovToWgs},
        HeightCase{"passedThroughCsvWithTheMetreDecimals", "EOV", "WGS", "csv", "P 650000 240000 152.3 rest",
                   {650000, 240000, 152.3}, kCsvAngles + "P,{y9},{x9},152.300,rest", kEovToWgs},
        HeightCase{"noneText", "EOV", "WGS", "text", "P 650000 240000 rest", {650000, 240000}, "P {y9} {x9} rest"},
        HeightCase{"noneCsvEmptyColumn", "EOV", "WGS", "csv", "P 650000 240000 rest", {650000, 240000},
                   kCsvAngles + "P,{y9},{x9},,rest"},
        HeightCase{"noneFromEtrs89Csv", "ETRS89", "EOV", "csv", "P 47.5 19.05", {47.5, 19.05},
                   kCsvPlane + "P,{y3},{x3},,"},
        HeightCase{"convertedThroughTheGeoidText", "EOV", "ETRS89", "text", "P 650000 240000 152.3 rest",
                   {650000, 240000, 152.3}, "P {y9} {x9} {h3} rest"},
        HeightCase{"convertedFromXyzText", "XYZ", "WGS", "text",
                   "BUDAPEST 4080950.8119 1408448.8600 4679435.2955 town hall",
                   {4080950.8119, 1408448.8600, 4679435.2955}, "BUDAPEST {y9} {x9} {h3} town hall"},
        HeightCase{"convertedFromXyzCsv", "XYZ", "EOV", "csv", "BUDAPEST 4080950.8119 1408448.8600 4679435.2955",
                   {4080950.8119, 1408448.8600, 4679435.2955}, kCsvPlaneUnchanged + "BUDAPEST,{y3},{x3},{h3},", kXyzToEov},
        HeightCase{"intoZText", "EOV", "XYZ", "text", "P 650000 240000 152.3 rest", {650000, 240000, 152.3},
                   "P {x3} {y3} {h3} rest", kEovToXyz},
        HeightCase{"intoZWithADecimalComma", "EOV", "XYZ", "text", "P;650000,5;240000,25;152,3;rest",
                   {650000.5, 240000.25, 152.3}, "P;{x3,};{y3,};{h3,};rest", kEovToXyz},
        HeightCase{"intoZWithoutAHeight", "EOV", "XYZ", "text", "P 650000 240000 rest", {650000, 240000},
                   "P {x3} {y3} {h3} rest", kEovToXyz},
        HeightCase{"intoZCsv", "EOV", "XYZ", "csv", "P 650000 240000 152.3 rest", {650000, 240000, 152.3},
                   kCsvXyz + "P,{x3},{y3},{h3},rest", kEovToXyz},
        HeightCase{"intoZFromEtrs89", "ETRS89", "XYZ", "text", "P 47.5 19.05 190.0 rest", {47.5, 19.05, 190.0},
                   "P {x3} {y3} {h3} rest"}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
