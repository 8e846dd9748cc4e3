// The settings of one filter run, as the command line gives them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "column_layout.hpp"
#include "meridax/meridax.hpp"
#include "name_text.hpp"

namespace mx::filter {

struct FormatRow;  // format_table.hpp
// The first row of the format table.
const FormatRow& defaultFormat();

inline constexpr int defaultMetreDecimals = 3;
inline constexpr int defaultDegreeDecimals = 9;   // about 0.1 mm
inline constexpr int defaultSecondDecimals = 4;   // as the point files
inline constexpr int maxDecimals = 12;
inline constexpr int maxThreads = 256;

// How a line's first field is read when it is a number: by counting the
// numbers (a name when there are more than the coordinates and height),
// always as the name, or never.
enum class NameReading { counted, firstField, none };

// What becomes of the heights where the route holds no height model (the
// polynomial links): passed on as they came, or the points taken through
// ETRS89, where the geoid turns one kind of height into the other.
enum class HeightRoute { keep, geoid };

struct FilterOptions {
  meridax::System from = meridax::System::EOV;
  meridax::System to = meridax::System::WGS;
  const FormatRow* format = &defaultFormat();
  int metreDecimals = defaultMetreDecimals;
  std::optional<int> angleDecimals;  // degrees, or seconds with dms
  bool dms = false;                  // angles written as d-m-s
  std::int32_t centralMeridian = 0;  // 0: the zone of each point
  std::optional<std::string> coefficientDirectory;
  bool strict = false;
  NameReading names = NameReading::counted;
  TextEncoding encoding = TextEncoding::bytesTell;
  HeightRoute heights = HeightRoute::keep;
  int threads = 0;                   // 0: the cores the program may use
  std::optional<std::string> columns;  // --columns: names or numbers from 1
  std::vector<std::string> files;  // none, or "-": standard input
};

}  // namespace mx::filter
