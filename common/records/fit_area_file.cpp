/*
 * Writes the hull file kept beside a coefficient file, and reads it back only when it still
 * belongs to that file. Reading runs from the path through the whole-file read into parseFitArea,
 * which judges the text alone; readFitArea then compares the stored name, and after it the size
 * and CRC-32 taken afresh from disk. The writer and the parser share the keywords and the order of
 * items, so they have to change together. Refusals travel as values: an empty area with its
 * reason.
 */
#include "fit_area_file.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <type_traits>
#include <cerrno>

#include "disk_file.hpp"

namespace mx::inline records {

namespace {

constexpr int kDecimals = 3;  // millimetres
constexpr std::string_view kPairWord = "pair";
constexpr std::string_view kDegreeWord = "degree";
constexpr std::string_view kPointsWord = "points";
constexpr std::string_view kHullWord = "hull";
constexpr std::string_view kCoefficientsWord = "coefficients";
constexpr std::string_view kCrc32Word = "crc32";
constexpr int kCrc32Digits = 8;
constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320u;  // reflected 04C11DB7

// The CRC-32 of every byte value, for eight bits at a time.
constexpr std::array<std::uint32_t, 256> kCrc32Table = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    // Eight steps shift one byte out, applying the polynomial whenever a 1 leaves. For n = 128
    // seven plain shifts give 1, and the eighth makes the entry EDB88320.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? kCrc32Polynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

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
    // Without an LF, substr above took the whole rest, so this is the last line. A text that ends
    // in LF gets no extra empty line after it.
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

// The whole word must be the number: for "12x" from_chars stops at x, got.ptr is not end, and the
// word is refused. Overflow is refused through got.ec. The base applies to integers only, and
// floating point also accepts "inf" and "nan", which parseFitArea has to catch.
template <typename T>
bool number(std::string_view word, T& value, int base = 10) {
  const char* end = word.data() + word.size();
  std::from_chars_result got{};
  if constexpr (std::is_floating_point_v<T>) got = std::from_chars(word.data(), end, value);
  else got = std::from_chars(word.data(), end, value, base);
  return got.ec == std::errc() && got.ptr == end;
}

std::string hex8(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*x", kCrc32Digits, static_cast<unsigned>(value));
  return buffer;
}

FitAreaParse refused(FitAreaRead read) { return {std::nullopt, read}; }

std::string plainNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The first match wins. The pointer goes into hulls, so it lasts only while the area lives and
// hulls is not changed.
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
  text += std::string(kCoefficientsWord) + " " + std::to_string(area.binding.bytes) + " " + std::string(kCrc32Word) +
          " " + hex8(area.binding.crc32) + "\n";
  for (const FitAreaHull& hull : area.hulls) {
    text += std::string(kHullWord) + " " + hull.system + " " + std::to_string(hull.vertices.size()) + "\n";
    for (const PlanePoint& v : hull.vertices) text += fixed(v.y) + " " + fixed(v.x) + "\n";
  }
  return text;
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  // The low byte of c, mixed with the next byte, picks the table entry that replaces eight
  // single-bit steps. Empty input leaves c untouched, so the result is 0.
  for (const char byte : bytes) c = kCrc32Table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<CoefficientBinding> coefficientBinding(const std::string& path) {
  const WholeFile whole = readWholeFile(path, kMaxBoundCoefficientBytes);
  if (whole.read != WholeRead::ok) return std::nullopt;
  return CoefficientBinding{whole.bytes.size(), crc32(whole.bytes)};
}

FitAreaParse parseFitArea(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  // Tested before the line count, so that even a version 1 file of one line is reported as
  // unbound.
  if (!lines.empty() && lines[0] == kFitAreaMagicUnbound) return refused(FitAreaRead::unbound);
  if (lines.size() < 3 || lines[0] != kFitAreaMagic) return refused(FitAreaRead::notAnAreaFile);
  FitArea area;
  const std::vector<std::string_view> head = wordsOf(lines[1]);
  // The size test comes first and keeps the indexes after it in range. Word 2, the file name, is
  // only stored here; readFitArea compares it.
  if (head.size() != 7 || head[0] != kPairWord || !number(head[1], area.pair) || head[3] != kDegreeWord ||
      !number(head[4], area.degree) || head[5] != kPointsWord || !number(head[6], area.points)) {
    return refused(FitAreaRead::notAnAreaFile);
  }
  area.coefficientFile = std::string(head[2]);
  const std::vector<std::string_view> bound = wordsOf(lines[2]);
  // from_chars would accept fewer hexadecimal digits, so the length is tested separately.
  if (bound.size() != 4 || bound[0] != kCoefficientsWord || !number(bound[1], area.binding.bytes) ||
      bound[2] != kCrc32Word || bound[3].size() != kCrc32Digits || !number(bound[3], area.binding.crc32, 16)) {
    return refused(FitAreaRead::notAnAreaFile);
  }
  bool finite = true;
  std::size_t at = 3;
  while (at < lines.size()) {
    const std::vector<std::string_view> words = wordsOf(lines[at++]);
    // Blank lines are skipped between hulls only; among the vertices of a hull a blank line lacks
    // its two words and the text is refused.
    if (words.empty()) continue;
    std::size_t count = 0;
    if (words.size() != 3 || words[0] != kHullWord || !number(words[2], count)) {
      return refused(FitAreaRead::notAnAreaFile);
    }
    FitAreaHull hull{std::string(words[1]), {}};
    // The count is the file's own claim, so the vertices grow with the lines actually found: a
    // count of 47 with 46 lines left ends in notAnAreaFile.
    for (std::size_t k = 0; k < count; ++k) {
      if (at >= lines.size()) return refused(FitAreaRead::notAnAreaFile);
      const std::vector<std::string_view> yx = wordsOf(lines[at++]);
      PlanePoint p{};
      if (yx.size() != 2 || !number(yx[0], p.y) || !number(yx[1], p.x)) return refused(FitAreaRead::notAnAreaFile);
      finite = finite && std::isfinite(p.y) && std::isfinite(p.x);
      hull.vertices.push_back(p);
    }
    area.hulls.push_back(std::move(hull));
  }
  // Judged after the last line, so malformed text anywhere takes precedence over a non-finite
  // vertex.
  if (!finite) return refused(FitAreaRead::nonFiniteVertex);
  return {std::move(area), FitAreaRead::ok};
}

std::string fitAreaPath(std::string_view coefficientFile) {
  return std::string(coefficientFile) + std::string(kFitAreaSuffix);
}

FitAreaParse readFitArea(const std::string& coefficientFile) {
  const WholeFile whole = readWholeFile(fitAreaPath(coefficientFile), kMaxFitAreaFileBytes);
  switch (whole.read) {
    case WholeRead::ok: break;
    case WholeRead::missing:
      // Only ENOENT means that there is no area file; any other error under missing counts as a
      // read error.
      return refused(whole.error == ENOENT ? FitAreaRead::absent : FitAreaRead::readError);
    case WholeRead::notAPlainFile: return refused(FitAreaRead::notAPlainFile);
    case WholeRead::tooLarge: return refused(FitAreaRead::tooLarge);
    case WholeRead::readError: return refused(FitAreaRead::readError);
  }
  FitAreaParse parsed = parseFitArea(whole.bytes);
  if (!parsed.area) return parsed;
  if (parsed.area->coefficientFile != plainNameOf(coefficientFile)) return refused(FitAreaRead::otherCoefficientFile);
  // A coefficient file that is unreadable or too large gives nullopt, which never equals a
  // binding, and so also ends as coefficientFileChanged.
  if (coefficientBinding(coefficientFile) != parsed.area->binding) {
    return refused(FitAreaRead::coefficientFileChanged);
  }
  return parsed;
}

}  // namespace mx::records
