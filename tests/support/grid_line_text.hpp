// Lines of the filter's text form for the tests of ETRS89: numbers written
// as the filter writes them (the shortest-free fixed notation of
// std::to_chars), lines split into their fields, and the conversion of EOV
// and ETRS89 lines by the geodesy library's grid functions, so that the
// filter's ETRS89 lines are checked against numbers it did not print.
#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "etrs89.hpp"
#include "national_grids.hpp"

namespace mx::testing {

inline std::string fixedText(double v, int decimals) {
  std::array<char, 400> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
  return std::string(buf.data(), r.ptr);
}

// The nearest double of a decimal text, as the filter reads it.
inline double numberOf(const std::string& text) {
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

inline std::vector<std::string> fieldsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t b = 0, e; (e = text.find('\n', b)) != std::string::npos; b = e + 1) lines.push_back(text.substr(b, e - b));
  return lines;
}

// "NAME Y X H" in EOV to "NAME latitude longitude height" in ETRS89 by the
// library, or nothing where the grids refuse the point.
inline std::optional<std::string> eovLineToEtrs89(const std::string& line, int angleDecimals, int metreDecimals) {
  const std::vector<std::string> f = fieldsOf(line);
  const GridConverted<GeographicPoint> e =
      eovToEtrs89(nationalGrids().grids(), {numberOf(f[1]), numberOf(f[2])}, numberOf(f[3]));
  if (e.horizontal != GridRefusal::none || e.vertical != GridRefusal::none) return std::nullopt;
  return f[0] + " " + fixedText(e.position.lat, angleDecimals) + " " + fixedText(e.position.lon, angleDecimals) + " " +
         fixedText(e.height, metreDecimals);
}

// "NAME latitude longitude height" in ETRS89 to "NAME Y X H" in EOV.
inline std::optional<std::string> etrs89LineToEov(const std::string& line, int metreDecimals) {
  const std::vector<std::string> f = fieldsOf(line);
  const GridConverted<PlanePoint> e =
      etrs89ToEov(nationalGrids().grids(), {numberOf(f[1]), numberOf(f[2])}, numberOf(f[3]));
  if (e.horizontal != GridRefusal::none || e.vertical != GridRefusal::none) return std::nullopt;
  return f[0] + " " + fixedText(e.position.y, metreDecimals) + " " + fixedText(e.position.x, metreDecimals) + " " +
         fixedText(e.height, metreDecimals);
}

// The position alone, for a point the geoid does not cover: "NAME latitude
// longitude" from EOV, "NAME Y X" from ETRS89 (`toEov`).
inline std::optional<std::string> positionLine(const std::string& line, bool toEov, int decimals) {
  const std::vector<std::string> f = fieldsOf(line);
  const GeographicPoint at{numberOf(f[1]), numberOf(f[2])};
  if (toEov) {
    const GridConverted<PlanePoint> e = etrs89ToEov(nationalGrids().grids(), at, 0.0);
    if (e.horizontal != GridRefusal::none) return std::nullopt;
    return f[0] + " " + fixedText(e.position.y, decimals) + " " + fixedText(e.position.x, decimals);
  }
  const GridConverted<GeographicPoint> e = eovToEtrs89(nationalGrids().grids(), {at.lat, at.lon}, 0.0);
  if (e.horizontal != GridRefusal::none) return std::nullopt;
  return f[0] + " " + fixedText(e.position.lat, decimals) + " " + fixedText(e.position.lon, decimals);
}

}  // namespace mx::testing
