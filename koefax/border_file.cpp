/*
 * Reads a border as one longitude and latitude pair a line and turns each corner into EOV by way
 * of the Gauss sphere, stopping at the first line that does not fit.
 */
#include "border_file.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "eov_projection.hpp"
#include "gauss_sphere.hpp"

namespace mx::inline koefax {

namespace {

// The file is opened in binary, so the CR of a CR LF line end stays in the line and has to count
// as blank.
constexpr std::string_view kBlanks = " \t\r";
constexpr char kComment = '#';

// The next number of `line` from `at`; false when there is none.
bool nextNumber(const std::string& line, std::size_t& at, double& value) {
  const char* start = line.c_str() + at;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(start, &end);
  // Refuses text without a number, values out of range (errno), and the "inf" and "nan" that
  // strtod accepts. In "19.05,47.5" the first call stops at the comma and the second fails there.
  if (end == start || errno != 0 || !std::isfinite(value)) return false;
  at += static_cast<std::size_t>(end - start);
  return true;
}

}  // namespace

BorderRead readBorder(const std::string& name) {
  BorderRead out;
  std::ifstream in(name, std::ios::binary);
  if (!in) return out;
  std::string line;
  // The count advances on skipped lines too, so badLine is the number an editor shows.
  for (long number = 1; std::getline(in, line); ++number) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string::npos || line[first] == kComment) continue;
    std::size_t at = first;
    double longitude = 0.0;
    double latitude = 0.0;
    if (!nextNumber(line, at, longitude) || !nextNumber(line, at, latitude) ||
        line.find_first_not_of(kBlanks, at) != std::string::npos) {
      out.badLine = number;
      return out;
    }
    // The file gives longitude first, the conversion takes latitude first.
    out.corners.push_back(sphereToEov(ellipsoidToSphere(iuggGaussSphere, {latitude, longitude})));
  }
  out.read = true;
  return out;
}

}  // namespace mx::koefax
