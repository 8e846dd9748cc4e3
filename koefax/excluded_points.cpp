/*
 * Splits a comma-separated list into names and uses them to divide a vector of points into those
 * kept and those taken out. Blanks and tabs are trimmed from both sides of a comparison, so the
 * list and the file may pad a name differently.
 */
#include "excluded_points.hpp"

#include <algorithm>

namespace mx::inline koefax {

namespace {

constexpr char kListSeparator = ',';
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For " P1 " the first non-blank is at 1 and the last at 2, giving a length of 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string trimmedName(const CommonPoint& point) {
  const std::string_view field(point.name.data(), point.name.size());
  // A NUL ends the name early; without one, find gives npos and substr takes the whole fixed-width
  // field.
  const std::string_view name = trimmed(field.substr(0, field.find('\0')));
  return std::string(name);
}

ExcludedPoints::ExcludedPoints(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(kListSeparator);
    const std::string_view name = trimmed(list.substr(0, comma));
    if (!name.empty()) names_.emplace_back(name);
    // After the last comma-free piece the list becomes empty, which ends the loop.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
}

bool ExcludedPoints::names(const CommonPoint& point) const {
  return std::find(names_.begin(), names_.end(), trimmedName(point)) != names_.end();
}

std::vector<CommonPoint> ExcludedPoints::leaveOut(std::vector<CommonPoint>& points) const {
  std::vector<CommonPoint> left;
  std::vector<CommonPoint> kept;
  for (const CommonPoint& p : points) (names(p) ? left : kept).push_back(p);
  points = std::move(kept);
  return left;
}

std::vector<std::string> ExcludedPoints::unmatched(const std::vector<CommonPoint>& points) const {
  std::vector<std::string> out;
  for (const std::string& name : names_) {
    const bool found =
        std::any_of(points.begin(), points.end(), [&](const CommonPoint& p) { return trimmedName(p) == name; });
    if (!found) out.push_back(name);
  }
  return out;
}

}  // namespace mx::koefax
