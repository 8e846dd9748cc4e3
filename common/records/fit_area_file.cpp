#include "fit_area_file.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace mx::inline records {

namespace {

constexpr int kDecimals = 3;  // millimetres
constexpr std::string_view kPairWord = "pair";
constexpr std::string_view kDegreeWord = "degree";
constexpr std::string_view kPointsWord = "points";
constexpr std::string_view kHullWord = "hull";

std::string fixed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", kDecimals, value);
  return buffer;
}

// The text split into lines, a CR before the LF dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
bool number(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end;
}

}  // namespace

const FitAreaHull* FitArea::eovHull() const {
  for (const FitAreaHull& hull : hulls) {
    if (hull.system == kFitAreaEov) return &hull;
  }
  return nullptr;
}

std::string fitAreaText(const FitArea& area) {
  std::string text(kFitAreaMagic);
  text += "\n";
  text += std::string(kPairWord) + " " + std::to_string(area.pair) + " " + area.coefficientFile + " " +
          std::string(kDegreeWord) + " " + std::to_string(area.degree) + " " + std::string(kPointsWord) + " " +
          std::to_string(area.points) + "\n";
  for (const FitAreaHull& hull : area.hulls) {
    text += std::string(kHullWord) + " " + hull.system + " " + std::to_string(hull.vertices.size()) + "\n";
    for (const PlanePoint& v : hull.vertices) text += fixed(v.y) + " " + fixed(v.x) + "\n";
  }
  return text;
}

std::optional<FitArea> parseFitArea(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  if (lines.size() < 2 || lines[0] != kFitAreaMagic) return std::nullopt;
  FitArea area;
  const std::vector<std::string_view> head = wordsOf(lines[1]);
  if (head.size() != 7 || head[0] != kPairWord || !number(head[1], area.pair) || head[3] != kDegreeWord ||
      !number(head[4], area.degree) || head[5] != kPointsWord || !number(head[6], area.points)) {
    return std::nullopt;
  }
  area.coefficientFile = std::string(head[2]);
  std::size_t at = 2;
  while (at < lines.size()) {
    const std::vector<std::string_view> words = wordsOf(lines[at++]);
    if (words.empty()) continue;
    std::size_t count = 0;
    if (words.size() != 3 || words[0] != kHullWord || !number(words[2], count)) return std::nullopt;
    FitAreaHull hull{std::string(words[1]), {}};
    for (std::size_t k = 0; k < count; ++k) {
      if (at >= lines.size()) return std::nullopt;
      const std::vector<std::string_view> yx = wordsOf(lines[at++]);
      PlanePoint p{};
      if (yx.size() != 2 || !number(yx[0], p.y) || !number(yx[1], p.x)) return std::nullopt;
      hull.vertices.push_back(p);
    }
    area.hulls.push_back(std::move(hull));
  }
  return area;
}

std::string fitAreaPath(std::string_view coefficientFile) {
  return std::string(coefficientFile) + std::string(kFitAreaSuffix);
}

std::optional<FitArea> readFitArea(const std::string& coefficientFile, bool* present) {
  std::ifstream in(fitAreaPath(coefficientFile), std::ios::binary);
  *present = static_cast<bool>(in);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseFitArea(text);
}

}  // namespace mx::records
