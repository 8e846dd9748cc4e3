#include "input_line.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "dms_angle.hpp"
#include "field_input.hpp"
#include "name_text.hpp"
#include "number_reading.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;
using meridax::Point;
using meridax::System;

// Name, three coordinates and a height at most are read; the rest stays text.
constexpr std::size_t kFieldsRead = 6;
constexpr int kMinutesPerDegree = 60;
constexpr double kSecondsPerMinute = 60.0;

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr char kQuote = '"';
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class Split { semicolon, blanks, comma };

// The first blank or tab at or after `from`, or the text's end; eight
// bytes a step as one 64-bit word, where a byte that equals the blank or
// the tab is found as a zero byte of the word exclusive-ored with it (the
// lowest byte so flagged is always a true one).
std::size_t blankFrom(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const auto zeroBytes = [](std::uint64_t x) { return (x - kEveryByte) & ~x & kHighBits; };
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + kWord <= text.size(); i += kWord) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, kWord);
      const std::uint64_t found = zeroBytes(word ^ (' ' * kEveryByte)) | zeroBytes(word ^ ('\t' * kEveryByte));
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (i < text.size() && !isBlank(text[i])) ++i;
  return i;
}

// Left unset where a line's array of fields holds more than it has.
struct Field {
  std::size_t begin;
  std::size_t end;
};

class Fields {
 public:
  // `csv`: the separator of a CSV line's fields, ',' or ';'.
  Fields(std::string_view text, Split split, char csv = ',') : text_(text), split_(split), csv_(csv) {}

  // The first fields of the line, up to kFieldsRead.
  std::size_t take(std::array<Field, kFieldsRead>& fields) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (n < fields.size()) {
      const auto f = next(pos);
      if (!f) break;
      fields[n++] = *f;
    }
    return n;
  }

  // Where the rest after `end` begins: past the separator that follows.
  std::size_t restAfter(std::size_t end) const {
    if (split_ == Split::comma) return end < text_.size() ? end + 1 : end;
    std::size_t p = end;
    while (p < text_.size() && isBlank(text_[p])) ++p;
    if (split_ != Split::blanks && p < text_.size() && text_[p] == separator()) ++p;
    while (p < text_.size() && isBlank(text_[p])) ++p;
    return p;
  }

  std::optional<Field> next(std::size_t& pos) const {
    if (split_ == Split::comma) return nextCsv(pos);
    return nextSeparated(pos);
  }

  char separator() const {
    switch (split_) {
      case Split::semicolon: return ';';
      case Split::comma: return ',';
      case Split::blanks: break;
    }
    return ' ';
  }

 private:
  bool separates(char c) const {
    switch (split_) {
      case Split::semicolon: return c == ';';
      case Split::comma: return c == ',';
      case Split::blanks: return isBlank(c);
    }
    return false;
  }

  // A field of a CSV line, as RFC 4180 has them: empty ones count, and a
  // quoted one holds separators, doubled quotes and line ends.
  std::optional<Field> nextCsv(std::size_t& pos) const {
    if (pos > text_.size()) return std::nullopt;
    Field f{pos, pos};
    if (pos < text_.size() && text_[pos] == kQuote) {
      std::size_t p = pos + 1;
      while (p < text_.size()) {
        if (text_[p] == kQuote && p + 1 < text_.size() && text_[p + 1] == kQuote) {
          p += 2;
        } else if (text_[p] == kQuote) {
          ++p;
          break;
        } else {
          ++p;
        }
      }
      f.end = p;
    }
    while (f.end < text_.size() && text_[f.end] != csv_) ++f.end;
    pos = f.end + 1;
    while (f.begin < f.end && isBlank(text_[f.begin])) ++f.begin;
    while (f.end > f.begin && isBlank(text_[f.end - 1])) --f.end;
    return f;
  }

  std::optional<Field> nextSeparated(std::size_t& pos) const {
    for (;;) {
      while (pos < text_.size() && (isBlank(text_[pos]) || separates(text_[pos]))) ++pos;
      if (pos >= text_.size()) return std::nullopt;
      Field f{pos, pos};
      if (split_ == Split::blanks) {
        f.end = blankFrom(text_, pos);
      } else {
        while (f.end < text_.size() && !separates(text_[f.end])) ++f.end;
      }
      pos = f.end;
      if (split_ == Split::blanks) {
        // An angle of the point files' columns: "19- 2-27.4821".
        while (f.end - f.begin > 1 && text_[f.end - 1] == '-' && pos < text_.size()) {
          while (pos < text_.size() && isBlank(text_[pos])) ++pos;
          while (pos < text_.size() && !isBlank(text_[pos])) ++pos;
          f.end = pos;
        }
      }
      while (f.end > f.begin && isBlank(text_[f.end - 1])) --f.end;
      if (f.end > f.begin) return f;
    }
  }

  std::string_view text_;
  Split split_;
  char csv_;
};

// Which of the separators a line holds, from one pass over it.
struct LineMarks {
  bool semicolon = false;
  bool comma = false;
  bool blank = false;
  bool tab = false;  // among the blanks
};

// Without a branch a character, which the compiler makes vector code.
LineMarks marksOf(std::string_view text, std::size_t from) {
  unsigned char semicolon = 0;
  unsigned char comma = 0;
  unsigned char space = 0;
  unsigned char tab = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    semicolon |= static_cast<unsigned char>(c == ';');
    comma |= static_cast<unsigned char>(c == ',');
    space |= static_cast<unsigned char>(c == ' ');
    tab |= static_cast<unsigned char>(c == '\t');
  }
  return {semicolon != 0, comma != 0, (space | tab) != 0, tab != 0};
}

// `from`: the first character that is no blank.  A line of fields
// separated by commas as a CSV file has them: one with a quoted field, or
// with as many commas as fields between its blanks; otherwise a comma
// between blank-separated fields is a decimal comma.
Split splitOf(std::string_view text, std::size_t from, const LineMarks& marks) {
  constexpr auto npos = std::string_view::npos;
  if (marks.semicolon) return Split::semicolon;
  // Without a comma the fields are the blank-separated ones, or the line is one field.
  if (!marks.comma) return marks.blank ? Split::blanks : Split::comma;
  std::size_t commas = 0;
  std::size_t blankFields = 0;
  bool quoted = false;
  bool inField = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kQuote) quoted = !quoted;
    if (!quoted && c == ',') ++commas;
    const bool blank = !quoted && isBlank(c);
    if (!blank && !inField) ++blankFields;
    inField = !blank;
  }
  if (commas > 0 && (text.find(kQuote, from) != npos || commas >= blankFields)) return Split::comma;
  return marks.blank ? Split::blanks : Split::comma;
}

Split splitOf(std::string_view text, std::size_t from) { return splitOf(text, from, marksOf(text, from)); }

// A field read as a coordinate.
struct Coordinate {
  bool ok = false;
  bool dms = false;
  bool comma = false;  // written with a decimal comma
  double value = 0.0;
  std::string_view fault;  // why it is no coordinate
};

// The nearest double or float of a decimal text of digits and a point:
// the value the record layer's fields give for the same digits.
template <class T>
bool nearestValue(const char* text, std::size_t size, T& value) {
  const char* begin = text;
  const char* end = text + size;
  if (begin != end && *begin == '+') ++begin;
  T result{};
  const auto [ptr, ec] = std::from_chars(begin, end, result);
  if (ec != std::errc() || ptr != end || !std::isfinite(result)) return false;
  value = result;
  return true;
}

// The digits, a decimal mark and digits: "12", "12.5", ".5", "12,5".
// The text in `clean` has a point as its mark.
bool decimalText(std::string_view f, bool commaAllowed, std::array<char, kLongestNumber>& clean, std::size_t& size,
                 bool& comma) {
  if (f.size() >= clean.size()) return false;
  size = 0;
  std::size_t i = 0;
  if (f[i] == '+' || f[i] == '-') clean[size++] = f[i++];
  bool mark = false;
  bool digit = false;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (isDigit(c)) {
      digit = true;
      clean[size++] = c;
    } else if ((c == '.' || (c == ',' && commaAllowed)) && !mark) {
      mark = true;
      comma = c == ',';
      clean[size++] = '.';
    } else {
      return false;
    }
  }
  return digit;
}

Coordinate decimalNumber(std::string_view f, bool commaAllowed) {
  Coordinate c;
  c.ok = readDecimal(f, commaAllowed, c.value, c.comma);
  if (!c.ok) c.fault = "is not a number";
  return c;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// 47-30-23.7654: whole degrees and minutes, seconds as the point files
// hold them (single precision), the meridax conversion to degrees.
Coordinate dmsAngle(std::string_view f, bool commaAllowed) {
  Coordinate c;
  c.dms = true;
  const std::size_t first = f.find('-');
  const std::size_t second = first == std::string_view::npos ? first : f.find('-', first + 1);
  if (second == std::string_view::npos) {
    c.fault = "is not a number";
    return c;
  }
  const std::string_view deg = f.substr(0, first);
  std::string_view min = f.substr(first + 1, second - first - 1);
  const std::string_view sec = f.substr(second + 1);
  while (!min.empty() && isBlank(min.front())) min.remove_prefix(1);
  std::string_view secDigits = sec;
  while (!secDigits.empty() && isBlank(secDigits.front())) secDigits.remove_prefix(1);
  std::array<char, kLongestNumber> clean;  // written before it is read
  std::size_t size = 0;
  bool comma = false;
  if (!allDigits(deg) || !allDigits(min) || secDigits.empty() || secDigits[0] == '+' || secDigits[0] == '-' ||
      !decimalText(secDigits, commaAllowed, clean, size, comma)) {
    c.fault = "is no angle of the form 47-30-23.7654";
    return c;
  }
  std::int64_t degrees = 0, minutes = 0;
  float seconds = 0.0f;
  if (!parseInteger(deg, degrees) || !parseInteger(min, minutes) || !nearestValue(clean.data(), size, seconds)) {
    c.fault = "is no angle of the form 47-30-23.7654";
    return c;
  }
  // The seconds below 60 as written; single precision may round them up
  // to 60 (59.9999999), which is the next minute, as the dialogue reads it.
  double writtenSeconds = 0.0;
  if (minutes >= kMinutesPerDegree || !nearestValue(clean.data(), size, writtenSeconds) ||
      !(writtenSeconds < kSecondsPerMinute)) {
    c.fault = "has minutes or seconds of 60 or more";
    return c;
  }
  c.comma = comma;
  c.value = dmsToDegrees(DmsAngle{static_cast<std::int32_t>(degrees), static_cast<std::int32_t>(minutes), seconds});
  c.ok = true;
  return c;
}

bool looksLikeDms(std::string_view f) {
  const std::size_t dash = f.find('-', 1);
  return !f.empty() && isDigit(f[0]) && dash != std::string_view::npos;
}

Coordinate coordinate(std::string_view f, Kind kind, bool commaAllowed) {
  if (f.empty()) {
    Coordinate c;
    c.fault = "is not a number";
    return c;
  }
  // A number first: an angle's dashes make it none.
  const Coordinate number = decimalNumber(f, commaAllowed);
  if (number.ok || !looksLikeDms(f)) return number;
  if (kind == Kind::ellipsoidal) return dmsAngle(f, commaAllowed);
  Coordinate c;
  c.fault = "is an angle where metres are due";
  return c;
}

int coordinatesOf(Kind kind) { return kind == Kind::geocentric ? 3 : 2; }

// The point in the order of Point from the fields as written: plane and
// ellipsoidal Y X (latitude longitude), geocentric X Y Z.
Point pointOf(Kind kind, const std::array<double, 3>& v) {
  if (kind == Kind::geocentric) return Point{v[1], v[0], v[2]};
  return Point{v[0], v[1], 0.0};
}

// The parts of a message, one after the other.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

std::string swappedReason(System system, Kind kind) {
  constexpr std::string_view kOtherWay = " are swapped (the point lies in the country the other way round)";
  const std::string_view name = meridax::describe(system).shortName;
  switch (kind) {
    case Kind::plane: return joined({name, " Y and X", kOtherWay});
    case Kind::ellipsoidal: return joined({name, " latitude and longitude", kOtherWay});
    case Kind::geocentric: return "geocentric X and Y are swapped (the point lies in the country the other way round)";
  }
  return {};
}

// One way of reading the fields: the coordinates from field `start`.
struct Reading {
  bool complete = false;
  int found = 0;  // coordinates read before the first that is none
  std::string_view badField;
  std::string_view fault;
  bool comma = false;
  Point point;
};

// The fields read as coordinates, each once, when a reading first asks.
class ParsedFields {
 public:
  // `count`: the fields taken; those after them are not set, and read empty.
  ParsedFields(std::string_view text, const std::array<Field, kFieldsRead>& fields, std::size_t count, Kind kind,
               bool commaAllowed)
      : text_(text), fields_(fields), count_(count), kind_(kind), commaAllowed_(commaAllowed) {}
  std::string_view text(std::size_t i) const {
    if (i >= count_) return {};
    return text_.substr(fields_[i].begin, fields_[i].end - fields_[i].begin);
  }
  const Coordinate& at(std::size_t i) {
    if (!parsed_[i]) {
      values_[i].value = coordinate(text(i), kind_, commaAllowed_);
      parsed_[i] = true;
    }
    return values_[i].value;
  }

 private:
  std::string_view text_;
  const std::array<Field, kFieldsRead>& fields_;
  std::size_t count_;
  Kind kind_;
  bool commaAllowed_;
  // Room for a coordinate left unset until it is read: six of them made
  // empty for every line would cost about as much as reading one.
  union Room {
    Room() {}
    Coordinate value;
  };
  std::array<Room, kFieldsRead> values_;  // each set when parsed_ says so
  std::array<bool, kFieldsRead> parsed_{};
};

Reading readFrom(ParsedFields& parsed, std::size_t count, std::size_t start, Kind kind) {
  Reading r;
  std::array<double, 3> v{};
  for (int k = 0; k < coordinatesOf(kind); ++k) {
    const std::size_t i = start + static_cast<std::size_t>(k);
    if (i >= count) return r;
    const std::string_view f = parsed.text(i);
    const Coordinate& c = parsed.at(i);
    if (!c.ok) {
      r.badField = f;
      r.fault = c.fault;
      return r;
    }
    v[static_cast<std::size_t>(k)] = c.value;
    r.comma = r.comma || c.comma;
    ++r.found;
  }
  r.complete = true;
  r.point = pointOf(kind, v);
  return r;
}

// Whether a field after the coordinates was meant as a height: it begins
// like a number (1.5e2, 150.0m) or is a word for no number.
bool meantAsNumber(std::string_view f) {
  constexpr std::array<std::string_view, 3> kNoNumbers{"nan", "inf", "infinity"};
  const char c = f.front();
  if (isDigit(c) || ((c == '+' || c == '-' || c == '.') && f.size() > 1)) return true;
  for (const std::string_view word : kNoNumbers) {
    if (f.size() != word.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < f.size(); ++i) same = same && (f[i] | 0x20) == word[i];
    if (same) return true;
  }
  return false;
}

// The right edges of the dialogue's point-file columns (point_file.hpp):
// the name in columns 2..11, then the coordinates and the height.
struct FixedColumns {
  std::size_t nameBegin;
  std::size_t nameEnd;
  std::array<std::size_t, 3> ends;
};
constexpr FixedColumns kPlaneColumns{1, 11, {25, 39, 50}};
constexpr FixedColumns kEllipsoidalColumns{1, 11, {27, 43, 54}};

// Whether the fields stand in the point file's columns, from the name on
// (`named`) or from the first coordinate on.
bool inFixedColumns(std::string_view text, const std::array<Field, kFieldsRead>& fields, std::size_t count, Kind kind,
                    bool named, TextEncoding encoding) {
  const FixedColumns& c = kind == Kind::ellipsoidal ? kEllipsoidalColumns : kPlaneColumns;
  // Columns in characters: a point file saved as UTF-8 holds its letters
  // in more bytes than columns.
  const auto column = [&](std::size_t offset) { return columnAt(text, offset, encoding); };
  std::size_t i = 0;
  if (named) {
    if (column(fields[0].begin) < c.nameBegin || column(fields[0].end) > c.nameEnd) return false;
    i = 1;
  } else if (column(fields[0].begin) < c.nameEnd) {
    return false;
  }
  for (std::size_t k = 0; i < count && k < c.ends.size(); ++i, ++k) {
    if (column(fields[i].end) != c.ends[k]) return false;
  }
  return true;
}

enum class NameField { none, first, undecided };

// A line whose first field is a number: by counting, with more numbers than
// the coordinates and a height the first is the name, with no more than
// the coordinates there is none; one more may be either, and the
// dialogue's point-file columns decide.
NameField nameOfNumbers(std::string_view text, ParsedFields& parsed, std::size_t count,
                        const std::array<Field, kFieldsRead>& fields, Split split, Kind kind, const FilterOptions& options) {
  switch (options.names) {
    case NameReading::none: return NameField::none;
    case NameReading::firstField: return NameField::first;
    case NameReading::counted: break;
  }
  std::size_t numbers = 0;
  while (numbers < count && parsed.at(numbers).ok) ++numbers;
  const auto need = static_cast<std::size_t>(coordinatesOf(kind));
  const std::size_t withHeight = kind == Kind::geocentric ? need : need + 1;
  if (numbers > withHeight) return NameField::first;
  if (numbers < withHeight || withHeight == need) return NameField::none;
  const TextEncoding encoding = options.encoding;
  if (split == Split::blanks && inFixedColumns(text, fields, numbers, kind, true, encoding)) return NameField::first;
  if (split == Split::blanks && inFixedColumns(text, fields, numbers, kind, false, encoding)) return NameField::none;
  return NameField::undecided;
}

std::string undecidedReason(Kind kind) {
  const std::string_view pair = kind == Kind::ellipsoidal ? "LATITUDE LONGITUDE" : "Y X";
  return joined({"the numbers may be NAME ", pair, " or ", pair,
                 " HEIGHT: --name-column reads the first as the name, --no-names as a coordinate"});
}

// The names of coordinate columns a CSV header row holds: the filter's
// own, and those GIS programs and surveyors write.
constexpr std::string_view kCoordinateColumnNames[]{
    "eov_easting", "eov_northing", "szt_y_west", "szt_x_south", "her_y_west", "her_x_south", "hkr_y_west",
    "hkr_x_south", "hdr_y_west", "hdr_x_south", "kst_easting", "kst_northing", "gk_easting", "gk_northing",
    "lat", "lon", "latitude", "longitude", "easting", "northing", "eov_y", "eov_x", "x", "y", "z", "e", "n",
};

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// A CSV header row: no field a number, one of them a coordinate column's name.
bool isHeaderRow(ParsedFields& parsed, std::size_t count) {
  bool named = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (parsed.at(i).ok) return false;
    for (const std::string_view name : kCoordinateColumnNames) named = named || sameWord(parsed.text(i), name);
  }
  return named;
}

constexpr char kDosEndOfFile = '\x1a';

void refuse(InputLine& line, std::string reason) {
  line.kind = LineKind::refused;
  line.reason = std::move(reason);
}

// The reason's parts written into the line's own string, whose storage
// stays from line to line.
void refuse(InputLine& line, std::initializer_list<std::string_view> parts) {
  line.kind = LineKind::refused;
  line.reason.clear();
  for (const std::string_view part : parts) line.reason.append(part);
}

const InputLine kBlankLine{};

// A line as new, the storage of its reason kept: an empty string copied
// into it keeps its room.
void reset(InputLine& line) { line = kBlankLine; }

}  // namespace

namespace {

// The UTF-8 byte-order mark an editor may put before a file's first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void readLineFields(std::string_view text, const FilterOptions& options, InputLine& line);
void readColumns(std::string_view text, const FilterOptions& options, const ColumnLayout& layout, InputLine& line);
void testPlausibility(System from, Kind kind, InputLine& line);

// A line of a run read as UTF-8: refused, naming where, when it is not.
bool utf8Line(std::string_view text, InputLine& line) {
  const std::optional<std::size_t> bad = firstNonUtf8Byte(text);
  if (!bad) return true;
  line = InputLine{};
  refuse(line, joined({"not UTF-8 text from byte ", std::to_string(*bad + 1), " on (--encoding utf-8)"}));
  return false;
}

}  // namespace

void readInputLine(std::string_view text, const FilterOptions& options, InputLine& line, const ColumnLayout& layout) {
  const std::size_t mark = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  if (options.encoding == TextEncoding::utf8 && !utf8Line(text, line)) return;
  if (layout.active) {
    readColumns(text.substr(mark), options, layout, line);
    for (std::size_t k = 0; k < line.slotBegin.size(); ++k) {
      if (!line.slotRead[k]) continue;
      line.slotBegin[k] += mark;
      line.slotEnd[k] += mark;
    }
  } else {
    readLineFields(text.substr(mark), options, line);
    line.valuesBegin += mark;
    line.valuesEnd += mark;
    line.heightEnd += mark;
  }
  line.encoding = options.encoding;
}

namespace {

// Where the line's first non-blank byte stands; kNothingToRead for an
// empty line, a comment or the DOS end mark alone (the end mark told in
// `line`).
constexpr std::size_t kNothingToRead = std::string_view::npos;
std::size_t firstNonBlank(std::string_view text, InputLine& line) {
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  if (first == text.size() || text[first] == '#') return kNothingToRead;
  if (text[first] == kDosEndOfFile && text.find_first_not_of(" \t", first + 1) == std::string_view::npos) {
    line.kind = LineKind::endMark;
    return kNothingToRead;
  }
  return first;
}

void readLineFields(std::string_view text, const FilterOptions& options, InputLine& line) {
  const System from = options.from;
  reset(line);
  const std::size_t first = firstNonBlank(text, line);
  if (first == kNothingToRead) return;

  const Kind kind = meridax::describe(from).kind;
  const LineMarks marks = marksOf(text, first);
  const Split split = splitOf(text, first, marks);
  const bool commaAllowed = split != Split::comma;
  Fields splitter(text, split);
  std::array<Field, kFieldsRead> fields;  // the first `count` taken
  const std::size_t count = splitter.take(fields);
  // A tab among the leading blanks counts as one between the fields.
  const bool tab = marks.tab || text.substr(0, first).find('\t') != std::string_view::npos;
  line.separator = split == Split::blanks && tab ? '\t' : splitter.separator();

  // Without a name, or with the first field as the name.
  ParsedFields parsed(text, fields, count, kind, commaAllowed);
  if (split == Split::comma && isHeaderRow(parsed, count)) {
    line.kind = LineKind::header;
    return;
  }
  const Reading unnamed = readFrom(parsed, count, 0, kind);
  // The reading with the first field as the name, made only once it is chosen.
  Reading named;
  const auto readNamed = [&] {
    if (count > 1) named = readFrom(parsed, count, 1, kind);
    return &named;
  };
  std::size_t start = 0;
  const Reading* chosen = &unnamed;
  if (!parsed.at(0).ok) {
    if (unnamed.found == 0) {
      start = 1;
      chosen = readNamed();
    }
  } else {
    switch (nameOfNumbers(text, parsed, count, fields, split, kind, options)) {
      case NameField::none: break;
      case NameField::first:
        start = 1;
        chosen = readNamed();
        break;
      case NameField::undecided: refuse(line, undecidedReason(kind)); return;
    }
  }
  // A first field that begins like a number but is none was meant as a
  // coordinate, when it is no name of a complete point either.
  if (start == 1 && !named.complete && !unnamed.badField.empty()) {
    const char c = unnamed.badField.front();
    if (isDigit(c) || c == '+' || c == '-' || c == '.') chosen = &unnamed;
  }
  const Reading& r = *chosen;
  const int need = coordinatesOf(kind);
  if (!r.complete) {
    if (!r.badField.empty()) {
      refuse(line, joined({"'", r.badField, "' ", r.fault}));
    } else if (r.found == 0) {
      refuse(line, "no coordinates");
    } else {
      std::string reason =
          joined({"only ", std::to_string(r.found), " of the ", std::to_string(need), " coordinates"});
      if (commaAllowed && text.find(',') != std::string_view::npos) {
        reason += " (a comma is a decimal comma in a line whose fields are separated by blanks, tabs or semicolons)";
      }
      refuse(line, reason);
    }
    return;
  }
  if (start == 1) line.name = text.substr(fields[0].begin, fields[0].end - fields[0].begin);
  line.point = r.point;
  line.decimalComma = r.comma;
  line.valuesBegin = fields[start].begin;
  std::size_t last = start + static_cast<std::size_t>(need) - 1;
  line.valuesEnd = fields[last].end;
  line.heightEnd = line.valuesEnd;

  // The height: a plain number after the coordinates.
  const std::size_t heightField = last + 1;
  if (kind != Kind::geocentric && heightField < count) {
    const Coordinate& h = parsed.at(heightField);
    if (h.ok && !h.dms) {
      line.hasHeight = true;
      line.heightColumn = true;
      line.point.h = h.value;
      last = heightField;
      line.heightEnd = fields[heightField].end;
    } else if (parsed.text(heightField).empty()) {
      // An empty height column of a comma-separated line: no height.
      last = heightField;
      line.heightEnd = fields[heightField].end;
      line.heightColumn = true;
    } else if (meantAsNumber(parsed.text(heightField))) {
      refuse(line, joined({"the height '", parsed.text(heightField), "' is not a number"}));
      return;
    }
  }
  const std::size_t restBegin = splitter.restAfter(fields[last].end);
  line.rest = text.substr(restBegin);
  testPlausibility(from, kind, line);
}

void testPlausibility(System from, Kind kind, InputLine& line) {
  switch (meridax::checkAgainstBorder(from, line.point)) {
    case meridax::Plausibility::plausible: line.kind = LineKind::point; return;
    case meridax::Plausibility::swappedAxes: refuse(line, swappedReason(from, kind)); return;
    case meridax::Plausibility::outside:
      refuse(line, {"the point lies outside Hungary in ", meridax::describe(from).shortName});
      return;
  }
}

}  // namespace

namespace {

// The slots of the layout: the coordinates, then the height (for XYZ its Z).
constexpr std::size_t kHeightSlot = 2;

void readColumns(std::string_view text, const FilterOptions& options, const ColumnLayout& layout, InputLine& line) {
  line = InputLine{};
  line.columns = true;
  line.separator = layout.separator;
  // A semicolon-separated file writes its numbers with a decimal comma.
  const bool commaAllowed = layout.separator != ',';
  if (firstNonBlank(text, line) == kNothingToRead) return;
  if (!layout.header.empty() && text == layout.header) {
    line.kind = LineKind::header;
    return;
  }
  const Kind kind = meridax::describe(options.from).kind;
  const auto need = static_cast<std::size_t>(coordinatesOf(kind));
  const Fields splitter(text, Split::comma, layout.separator);
  std::array<std::optional<Field>, 3> slot;
  std::optional<Field> name;
  std::size_t pos = 0;
  for (int i = 0;; ++i) {
    const std::optional<Field> f = splitter.next(pos);
    if (!f) break;
    for (std::size_t k = 0; k < slot.size(); ++k) {
      if (layout.slots[k] == i) slot[k] = f;
    }
    if (layout.name == i) name = f;
  }
  const auto fieldText = [&](const Field& f) { return text.substr(f.begin, f.end - f.begin); };
  std::array<double, 3> v{};
  for (std::size_t k = 0; k < need; ++k) {
    if (!slot[k]) {
      refuse(line, joined({"only ", std::to_string(k), " of the ", std::to_string(need), " coordinates"}));
      return;
    }
    const Coordinate c = coordinate(fieldText(*slot[k]), kind, commaAllowed);
    if (!c.ok) {
      refuse(line, joined({"'", fieldText(*slot[k]), "' ", c.fault}));
      return;
    }
    v[k] = c.value;
    line.decimalComma = line.decimalComma || c.comma;
  }
  line.point = pointOf(kind, v);
  if (kind != Kind::geocentric && layout.slots[kHeightSlot] != kNoColumn) {
    if (!slot[kHeightSlot]) {
      refuse(line, "no field in the height's column");
      return;
    }
    const std::string_view h = fieldText(*slot[kHeightSlot]);
    line.heightColumn = true;
    if (!h.empty()) {
      const Coordinate c = decimalNumber(h, commaAllowed);
      if (!c.ok) {
        refuse(line, joined({"the height '", h, "' is not a number"}));
        return;
      }
      line.hasHeight = true;
      line.point.h = c.value;
    }
  }
  for (std::size_t k = 0; k < slot.size(); ++k) {
    if (!slot[k]) continue;
    line.slotRead[k] = true;
    line.slotBegin[k] = slot[k]->begin;
    line.slotEnd[k] = slot[k]->end;
  }
  if (name) line.name = fieldText(*name);
  line.valuesBegin = slot[0]->begin;
  line.valuesEnd = slot[need - 1]->end;
  line.heightEnd = line.valuesEnd;
  testPlausibility(options.from, kind, line);
}

}  // namespace

std::vector<std::string_view> csvFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  const Fields splitter(text, Split::comma, separator);
  std::size_t pos = 0;
  while (const std::optional<Field> f = splitter.next(pos)) fields.push_back(text.substr(f->begin, f->end - f->begin));
  return fields;
}

char csvSeparatorOf(std::string_view line) {
  bool quoted = false;
  for (const char c : line) {
    if (c == kQuote) quoted = !quoted;
    if (c == ';' && !quoted) return ';';
  }
  return ',';
}

bool readCoordinate(std::string_view field, Kind kind, bool decimalComma, double& value) {
  const Coordinate c = coordinate(field, kind, decimalComma);
  value = c.value;
  return c.ok;
}

FirstLine firstLineKind(std::string_view text, Kind kind) {
  const std::size_t mark = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  text.remove_prefix(mark);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos || text[first] == '#' || text[first] == kDosEndOfFile) return FirstLine::data;
  const char separator = csvSeparatorOf(text);
  if (separator == ',' && splitOf(text, first) != Split::comma) return FirstLine::data;
  const std::vector<std::string_view> fields = csvFields(text, separator);
  bool named = false;
  for (const std::string_view f : fields) {
    if (coordinate(f, kind, separator != ',').ok) return FirstLine::data;
    for (const std::string_view name : kCoordinateColumnNames) named = named || sameWord(f, name);
  }
  if (named) return FirstLine::header;
  return fields.size() >= 2 ? FirstLine::unnamedHeader : FirstLine::data;
}

}  // namespace mx::filter
