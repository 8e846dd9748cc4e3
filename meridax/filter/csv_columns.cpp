/*
 * Finds which fields of a CSV input hold the coordinates, the height and the name, and writes
 * converted lines in which just the coordinate and height fields change. ColumnSettling::settle
 * takes the first block of an input and fills a ColumnLayout, from --columns if given and
 * otherwise from the header's names. The slots of that layout then steer the renamed header.
 * byOption fills one slot per token without counting them, so the option must have passed
 * columnsOptionFault first. Where the format has one table for the inputs together, `table_` keeps
 * its header from one input to the next.
 */
#include "csv_columns.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "coordinate_text.hpp"
#include "format_table.hpp"
#include "line_ends.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;
using meridax::Point;

// What a header's column holds.  A bare X and Y are easting and northing
// to a GIS program, northing and easting to a surveyor.
enum class Role { planeY, planeX, latitude, longitude, bareX, bareY, bareZ, height, name, count };

struct ColumnName {
  std::string_view name;
  Role role;
};
// Several names share a role, and byHeader counts columns by role. A header with both "easting"
// and "eov_y" therefore has two planeY columns and is refused as naming one twice.
constexpr ColumnName kColumnNames[]{
    {"easting", Role::planeY},        {"e", Role::planeY},          {"eov_y", Role::planeY},
    {"eov_easting", Role::planeY},    {"kst_easting", Role::planeY}, {"gk_easting", Role::planeY},
    {"szt_y_west", Role::planeY},     {"her_y_west", Role::planeY},  {"hkr_y_west", Role::planeY},
    {"hdr_y_west", Role::planeY},     {"northing", Role::planeX},    {"n", Role::planeX},
    {"eov_x", Role::planeX},          {"eov_northing", Role::planeX}, {"kst_northing", Role::planeX},
    {"gk_northing", Role::planeX},    {"szt_x_south", Role::planeX}, {"her_x_south", Role::planeX},
    {"hkr_x_south", Role::planeX},    {"hdr_x_south", Role::planeX}, {"lat", Role::latitude},
    {"latitude", Role::latitude},     {"lon", Role::longitude},      {"longitude", Role::longitude},
    {"x", Role::bareX},               {"y", Role::bareY},            {"z", Role::bareZ},
    {"h", Role::height},              {"height", Role::height},      {"magassag", Role::height},
    {"magasság", Role::height},       {"eoma_height", Role::height}, {"h_ellipsoidal", Role::height},
    {"h_unchanged", Role::height},    {"elevation", Role::height},   {"name", Role::name},
    {"nev", Role::name},              {"név", Role::name},
};

// The roles that name a system's coordinates, in the order of its input
// lines; and, for the plane and ellipsoidal systems, the bare X and Y that
// the first data line tells apart.
struct KindColumns {
  Kind kind;
  std::vector<Role> named;
  std::string_view what;
};
// The order in `named` is the order of the slots: byHeader puts the column of named[k] into
// slots[k]. `what` is the end of its error messages.
const KindColumns kKindColumns[]{
    {Kind::plane, {Role::planeY, Role::planeX}, "easting and northing (E, N, eov_y, eov_x, y, x)"},
    {Kind::ellipsoidal, {Role::latitude, Role::longitude}, "lat and lon (latitude, longitude, y, x)"},
    {Kind::geocentric, {Role::bareX, Role::bareY, Role::bareZ}, "X, Y and Z"},
};
constexpr std::array<Role, 2> kBare{Role::bareX, Role::bareY};
// Slot 2 has two meanings: Z for a geocentric source, and the optional height for the other kinds.
constexpr std::size_t kHeightSlot = 2;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnds = "\r\n";

// Bit 0x20 folds ASCII capitals, and it also folds the second UTF-8 byte of the accented letters
// in the table: É ends in 0x89 and é in 0xA9, so "NÉV" matches "név".
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

std::optional<Role> roleOf(std::string_view field) {
  for (const ColumnName& c : kColumnNames) {
    if (sameName(field, c.name)) return c.role;
  }
  return std::nullopt;
}

const KindColumns& columnsOf(Kind kind) {
  for (const KindColumns& c : kKindColumns) {
    if (c.kind == kind) return c;
  }
  return kKindColumns[0];
}

// With the mark left on, the first column's name would match nothing. The result is a copy, so
// views cut from it do not point into the block.
std::string withoutMark(std::string_view text) {
  return std::string(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
}

// Where `field` (a view into `text`) begins in it.
std::size_t offsetIn(std::string_view text, std::string_view field) {
  // Subtracting the pointers is valid just for a view into the very string passed as `text`, not
  // into an equal copy.
  return static_cast<std::size_t>(field.data() - text.data());
}

// Gives one item more than there are separators: "a,,b" gives three, the middle one empty, and an
// empty list gives one empty item. Quotes have no meaning here. The items are views, so the text
// behind `list` must outlive them.
std::vector<std::string_view> splitAt(std::string_view list, char separator) {
  std::vector<std::string_view> names;
  std::size_t p = 0;
  for (;;) {
    const std::size_t at = list.find(separator, p);
    names.push_back(list.substr(p, at == std::string_view::npos ? std::string_view::npos : at - p));
    if (at == std::string_view::npos) return names;
    p = at + 1;
  }
}

std::vector<std::string_view> splitNames(std::string_view list) { return splitAt(list, ','); }

// Numbers count from 1 for the user and from 0 in the slots: "3" gives 2. The limit is tested
// before the multiplication, so n stays at or below 1000009 and cannot overflow. "0" gives
// nullopt, and byOption then looks it up as a name.
std::optional<int> columnNumber(std::string_view token) {
  int n = 0;
  if (token.empty()) return std::nullopt;
  for (const char c : token) {
    if (c < '0' || c > '9' || n > 100000) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n - 1;
}

// What the settling steps share, by reference: it must not outlive the block, the options or the
// layout. The steps write to the layout even through a const Settling, since constness does not
// reach through a reference member.
struct Settling {
  const LineBlock& block;
  const FilterOptions& options;
  ColumnLayout& layout;
  // Where the comma separates fields it cannot also be the decimal sign. The separator must
  // therefore be set in the layout before a coordinate is read.
  bool decimalComma() const { return layout.separator != ','; }
  std::string_view lineText(std::size_t i) const {
    const BlockLine& l = block.lines[i];
    return block.text().substr(l.begin, l.size);
  }
  std::optional<ColumnsFault> at(long line, std::string reason) const {
    return ColumnsFault{line, std::move(reason)};
  }
  std::optional<ColumnsFault> atHeader(std::string reason) const { return at(block.firstLine, std::move(reason)); }
};

// The first line after the header that holds a point.
std::optional<std::size_t> firstDataLine(const Settling& s) {
  for (std::size_t i = 1; i < s.block.lines.size(); ++i) {
    if (s.block.lines[i].unread != Unread::no) continue;
    const std::string_view t = s.lineText(i);
    const std::size_t first = t.find_first_not_of(" \t");
    if (first != std::string_view::npos && t[first] != '#') return i;
  }
  return std::nullopt;
}

// The bare X and Y of the header: the first data line's point lies in the
// country only one way round.
std::optional<ColumnsFault> tellBareAxes(const Settling& s, Kind kind, int xColumn, int yColumn) {
  ColumnLayout& layout = s.layout;
  const std::optional<std::size_t> data = firstDataLine(s);
  const std::string undecided = "the header's X and Y may be easting and northing or northing and easting";
  if (!data) return s.atHeader(undecided + ", and no data line follows to tell them apart");
  const long number = s.block.lines[*data].number;
  const std::string dataLine = withoutMark(s.lineText(*data));
  // The fields are views into `dataLine`, which is kept as a named copy for that reason.
  const std::vector<std::string_view> fields = csvFields(dataLine, layout.separator);
  double x = 0.0, y = 0.0;
  // A line with too few fields gives an empty field here instead of an access past the end of the
  // vector.
  const auto at = [&](int c) { return static_cast<std::size_t>(c) < fields.size() ? fields[c] : std::string_view{}; };
  if (!readCoordinate(at(xColumn), kind, s.decimalComma(), x) || !readCoordinate(at(yColumn), kind, s.decimalComma(), y)) {
    return s.at(number, undecided + ", and the first data line holds no point to tell them apart");
  }
  const bool xFirst = meridax::checkAgainstBorder(s.options.from, Point{x, y, 0.0}) == meridax::Plausibility::plausible;
  const bool yFirst = meridax::checkAgainstBorder(s.options.from, Point{y, x, 0.0}) == meridax::Plausibility::plausible;
  // Equal results settle nothing: either both orders are plausible or neither is. The fault then
  // points to --columns, and no order is guessed.
  if (xFirst == yFirst) {
    return s.at(number, undecided + ": the first data line's point lies in the country " +
                            (xFirst ? "either way" : "neither way") + " (--columns settles it)");
  }
  layout.slots[0] = xFirst ? xColumn : yColumn;
  layout.slots[1] = xFirst ? yColumn : xColumn;
  return std::nullopt;
}

// The header's names choose the columns.  Today's reading (the
// coordinates right after a name, or first) stays when they stand there
// in a comma-separated file; a semicolon-separated one is read by its
// columns, whose quoted fields may hold a semicolon.
std::optional<ColumnsFault> byHeader(const Settling& s, Kind kind, const std::vector<std::string_view>& header) {
  ColumnLayout& layout = s.layout;
  // One list of field numbers per role, so that a missing column (empty list) and a repeated one
  // (two or more entries) can both be told.
  std::array<std::vector<int>, static_cast<std::size_t>(Role::count)> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (const auto role = roleOf(header[i])) found[static_cast<std::size_t>(*role)].push_back(static_cast<int>(i));
  }
  const auto of = [&](Role r) -> const std::vector<int>& { return found[static_cast<std::size_t>(r)]; };
  const KindColumns& wanted = columnsOf(kind);
  // Reads the second entry of the role's list, so it may be called only after the size was found
  // to be above 1.
  const auto twice = [&](Role r) {
    return s.atHeader("the header names the column '" + std::string(header[of(r)[1]]) + "' twice");
  };
  bool anyNamed = false;
  for (const Role r : wanted.named) anyNamed = anyNamed || !of(r).empty();
  bool bare = false;
  // One named coordinate is enough to choose this branch. Bare X and Y beside easting and northing
  // are then ignored, and a header with easting but no northing is a fault, even if it also has X
  // and Y.
  if (anyNamed) {
    for (std::size_t k = 0; k < wanted.named.size(); ++k) {
      const std::vector<int>& columns = of(wanted.named[k]);
      if (columns.size() > 1) return twice(wanted.named[k]);
      if (columns.empty()) return s.atHeader("the header names only some of the coordinates: " + std::string(wanted.what));
      layout.slots[k] = columns[0];
    }
  } else {
    // For a geocentric source, X, Y and Z are the named roles themselves. A header that gets here
    // has none of them, so the first pass returns the fault and `bare` stays false.
    for (const Role r : kBare) {
      if (of(r).size() > 1) return twice(r);
      if (of(r).empty()) {
        return s.atHeader("the header names no coordinates of " +
                          std::string(meridax::describe(s.options.from).shortName) + ": " + std::string(wanted.what));
      }
    }
    bare = true;
  }
  if (kind != Kind::geocentric) {
    if (of(Role::height).size() > 1) return twice(Role::height);
    if (!of(Role::height).empty()) layout.slots[kHeightSlot] = of(Role::height)[0];
  }
  if (!of(Role::name).empty()) layout.name = of(Role::name)[0];
  // tellBareAxes fills slots 0 and 1 alone, so the height and the name must be set before it.
  // Returning here also skips the test below, and the layout stays active.
  if (bare) return tellBareAxes(s, kind, of(Role::bareX)[0], of(Role::bareY)[0]);
  // Where today's reading finds the same columns, it reads them.
  const auto need = static_cast<int>(wanted.named.size());
  // "name,easting,northing,height" has the name in 0, start 1 and slots 1, 2, 3, so it is in line.
  // With "id" in place of "name" the start is still 1 but no name column is 0, and the layout
  // stays active. So it does for "easting,northing,code,height", whose height is in 3 and not in 0
  // + 2.
  const int start = layout.slots[0];
  bool inLine = start == 0 || (start == 1 && layout.name == 0);
  for (int k = 0; k < need; ++k) inLine = inLine && layout.slots[static_cast<std::size_t>(k)] == start + k;
  if (kind != Kind::geocentric) {
    const int h = layout.slots[kHeightSlot];
    inLine = inLine && (h == kNoColumn || h == start + need);
  }
  if (inLine && layout.separator == ',') layout.active = false;
  return std::nullopt;
}

// --columns: names of the header or numbers from 1.
std::optional<ColumnsFault> byOption(const Settling& s, Kind kind, std::string_view firstLine) {
  ColumnLayout& layout = s.layout;
  const std::vector<std::string_view> tokens = splitNames(*s.options.columns);
  const std::vector<std::string_view> header = csvFields(firstLine, layout.separator);
  bool byName = false;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    // Digits are tried as a number first, so a column whose header is itself a number such as "3"
    // is chosen by its position and not by that name.
    if (const auto n = columnNumber(tokens[k])) {
      layout.slots[k] = *n;
      continue;
    }
    byName = true;
    const auto named = std::find_if(header.begin(), header.end(), [&](std::string_view f) { return sameName(f, tokens[k]); });
    if (named == header.end()) return s.atHeader("the header has no column '" + std::string(tokens[k]) + "'");
    if (std::find_if(named + 1, header.end(), [&](std::string_view f) { return sameName(f, tokens[k]); }) != header.end()) {
      return s.atHeader("the header names the column '" + std::string(tokens[k]) + "' twice");
    }
    layout.slots[k] = static_cast<int>(named - header.begin());
  }
  // A first line with no number in the chosen columns is the header.
  bool numbers = false;
  // For "--columns 2,3" a first line "id,E,N" has no number in fields 1 and 2 and is the header,
  // while "P1,650000,240000" is data and leaves layout.header empty. A number may point beyond the
  // first line's fields, hence the test of `c`.
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    double v = 0.0;
    const auto c = static_cast<std::size_t>(layout.slots[k]);
    numbers = numbers || (c < header.size() && readCoordinate(header[c], kind, s.decimalComma(), v));
  }
  if (byName || !numbers) {
    layout.header = std::string(firstLine);
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (roleOf(header[i]) == Role::name) {
        layout.name = static_cast<int>(i);
        break;
      }
    }
  }
  return std::nullopt;
}

// The header with the coordinate columns named for the target.  `zAdded`:
// the lines gain a Z after their coordinates (an XYZ target from lines
// without a height column), so the header gains its name there.
std::string renamedHeader(const ColumnLayout& layout, meridax::System target, bool heightsConverted, bool zAdded) {
  const std::vector<std::string_view> header = csvFields(layout.header, layout.separator);
  const std::string names = coordinateHeader(target, heightsConverted);
  const std::vector<std::string_view> targetNames = splitNames(names);
  std::vector<std::pair<std::size_t, std::size_t>> cells;  // (field, target name)
  for (std::size_t k = 0; k < layout.slots.size() && k < targetNames.size(); ++k) {
    const int c = layout.slots[k];
    if (c != kNoColumn && static_cast<std::size_t>(c) < header.size()) cells.emplace_back(c, k);
  }
  // The header is copied from left to right with `pos` moving forward, so the cells must be in
  // field order and not in slot order. With target names E and N, "id,lat,lon,note" becomes
  // "id,E,N,note": each name replaces its field, and the text between is kept. An added Z follows
  // the last replaced field, before ",note".
  std::sort(cells.begin(), cells.end());
  std::string out;
  std::size_t pos = 0;
  for (const auto& [field, k] : cells) {
    const std::size_t begin = offsetIn(layout.header, header[field]);
    out.append(layout.header, pos, begin - pos);
    out.append(targetNames[k]);
    pos = begin + header[field].size();
  }
  if (zAdded && targetNames.size() > kHeightSlot) {
    out.push_back(layout.separator);
    out.append(targetNames[kHeightSlot]);
  }
  out.append(layout.header, pos);
  return out;
}

}  // namespace

std::optional<std::string> columnsOptionFault(const FilterOptions& options) {
  if (!options.columns) return std::nullopt;
  const Kind kind = meridax::describe(options.from).kind;
  const std::size_t tokens = splitNames(*options.columns).size();
  const std::size_t need = columnsOf(kind).named.size();
  // A geocentric source takes exactly three columns, since its third is Z. The others take two, or
  // three with a height. Empty items count as well.
  const std::size_t most = kind == Kind::geocentric ? need : need + 1;
  if (tokens >= need && tokens <= most) return std::nullopt;
  return "--columns names " + std::to_string(tokens) + (tokens == 1 ? " column where " : " columns where ") +
         std::string(meridax::describe(options.from).shortName) + " has " + std::to_string(need) + " coordinates" +
         (most > need ? " and a height" : "");
}

ColumnSettling::ColumnSettling(const FilterOptions& options, bool heightsConverted)
    : options_(options), heightsConverted_(heightsConverted) {}

// The columns of one input; none for plain lines.
std::shared_ptr<ColumnLayout> ColumnSettling::settleInput(const LineBlock& first,
                                                         std::optional<ColumnsFault>& fault) const {
  const Kind kind = meridax::describe(options_.from).kind;
  const Kind target = meridax::describe(options_.to).kind;
  const std::string_view text = first.text();
  const bool hasFirstLine = first.firstLine == 1 && first.passedFirst == Unread::no && !text.empty();
  const std::string firstLine = hasFirstLine ? withoutMark(text.substr(0, text.find_first_of(kLineEnds))) : std::string();
  // With --columns given a layout is made in either case, even for a first line that looks like
  // data. Otherwise a null layout without a fault means plain lines.
  if (!options_.columns) {
    if (!hasFirstLine) return nullptr;
    switch (firstLineKind(firstLine, kind)) {
      case FirstLine::data: return nullptr;
      case FirstLine::unnamedHeader:
        fault = ColumnsFault{first.firstLine, "the header '" + firstLine +
                                                  "' names no coordinate column: --columns chooses them, by name or "
                                                  "number from 1"};
        return nullptr;
      case FirstLine::header: break;
    }
  }
  // A CSV input: its first lines cut apart for the first data line.
  LineBlock lines;
  // A copy, because `first` is const and splitLines fills in the list of lines. It lives until
  // this function returns, as does `s`, which refers to it; the layout outlives both and holds its
  // header as a string of its own.
  lines.input = first.input;
  lines.firstLine = first.firstLine;
  lines.passedFirst = first.passedFirst;
  lines.passedLines = first.passedLines;
  lines.buffer.assign(text.begin(), text.end());
  lines.textSize = text.size();
  splitLines(lines);
  auto layout = std::make_shared<ColumnLayout>();
  const Settling s{lines, options_, *layout};
  // Must come before byOption and byHeader, which read it for cutting fields and for the decimal
  // comma.
  layout->separator = csvSeparatorOf(firstLine);
  layout->records = true;
  layout->active = true;
  if (options_.columns) {
    fault = byOption(s, kind, firstLine);
  } else {
    layout->header = firstLine;
    fault = byHeader(s, kind, csvFields(firstLine, layout->separator));
  }
  if (fault) return layout;
  if (layout->active && target == Kind::geocentric && kind != Kind::geocentric &&
      layout->slots[kHeightSlot] == kNoColumn) {
    fault = s.atHeader("XYZ needs the height: name its column (h, height, magassag) or give it in --columns");
    return layout;
  }
  // An active layout without a height was refused just above, so a Z is added only where byHeader
  // has switched the layout off.
  const bool zAdded = target == Kind::geocentric && kind != Kind::geocentric && layout->slots[kHeightSlot] == kNoColumn;
  if (!layout->header.empty()) layout->headerOut = renamedHeader(*layout, options_.to, heightsConverted_, zAdded);
  return layout;
}

std::string ColumnSettling::tableOf(const ColumnLayout& layout) const {
  return layout.active ? layout.headerOut : csvTableHeader(options_.to, heightsConverted_);
}

InputColumns ColumnSettling::settle(const LineBlock& first) {
  InputColumns columns;
  std::shared_ptr<ColumnLayout> layout = settleInput(first, columns.fault);
  if (columns.fault) return columns;
  // The inputs share one table under one header. The first to get here sets `table_`, and its
  // layout, if it has one, opens the table. A later input must come to exactly the same header
  // text, names of unconverted columns included, or it is refused without a layout.
  if (options_.format->oneTable) {
    const std::string table = tableOf(layout ? *layout : kPlainLines);
    if (!table_) {
      table_ = table;
      if (layout) layout->opensTable = true;
    } else if (table != *table_) {
      columns.fault = ColumnsFault{first.firstLine, "its columns (" + table + ") are not those of the CSV table the first input began (" +
                                                        *table_ + "): convert it on its own"};
      return columns;
    }
  }
  columns.layout = std::move(layout);
  return columns;
}

void ColumnSettling::beginTable() {
  // Fixes the header of plain lines if no input has set one yet. A header already set stays, so a
  // second call changes nothing.
  if (!table_) table_ = tableOf(kPlainLines);
}

void writeColumns(std::string& out, std::string_view text, const InputLine& line, const Point& p, LineHeight height,
                  Kind target, const CoordinateText& numbers) {
  const bool targetGeocentric = target == Kind::geocentric;
  // A height of NaN counts as unknown: it is not written as a number, and a field due to be
  // replaced is emptied.
  const bool heightKnown = heightFieldReplaced(height) && !std::isnan(p.h);
  std::string values;
  numbers.point(values, target, p, line.separator, line.decimalComma, !targetGeocentric && heightKnown);
  // The split gives one item per number as long as no number contains the separator, so a decimal
  // comma must not meet a comma separator. The items are views into `values`, which must stay
  // unchanged from here on.
  const std::vector<std::string_view> written = splitAt(values, line.separator);
  // The slots in the order of their fields; each with its new text, or
  // none where the field stays.
  std::array<std::size_t, 3> order{0, 1, 2};
  // Sorted by position because the line is copied from left to right; the columns may stand in
  // another order than the slots.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return line.slotBegin[a] < line.slotBegin[b]; });
  const bool sourceZ = line.slotRead[kHeightSlot] && !line.heightColumn;  // XYZ's Z, which becomes the height
  std::size_t pos = 0;
  for (const std::size_t k : order) {
    if (!line.slotRead[k]) continue;
    // No value and an empty value differ: the first leaves the field as it was, the second clears
    // it. A source Z is cleared when the height is unknown, since the old Z would otherwise stand
    // there as a height.
    std::optional<std::string_view> value;
    if (k < kHeightSlot || targetGeocentric) {
      value = k < written.size() ? written[k] : std::string_view{};
    } else if (sourceZ || heightFieldReplaced(height)) {
      value = heightKnown && written.size() > kHeightSlot ? written[kHeightSlot] : std::string_view{};
    }
    if (!value) continue;
    // Copies what lies between the last replaced field and this one, so separators and other
    // fields keep their exact text.
    out.append(text.substr(pos, line.slotBegin[k] - pos));
    out.append(*value);
    pos = line.slotEnd[k];
  }
  out.append(text.substr(pos));
  out.push_back('\n');
}

void writeColumnsHeader(std::string& out, std::string_view text, const ColumnLayout& layout) {
  // The mark was taken off before the header was cut apart, so it is put back here when the
  // input's line had it.
  if (text.starts_with(kByteOrderMark)) out.append(kByteOrderMark);
  out.append(layout.headerOut);
  out.push_back('\n');
}

}  // namespace mx::filter
