// csv: name, the coordinates, the height and the rest with a header row
// that names each column unambiguously for GIS programs
// (name,eov_easting,eov_northing,eoma_height,rest; lat,lon,h_ellipsoidal;
// X,Y,Z; h_unchanged where the route passes the heights on), decimal
// points, a field with a comma, a quote or a line end in quotes.  The height column holds
// the line's height or the converted one, and is empty for a line without
// a height and for a point the geoid gives none.
#include <cmath>

#include "coordinate_text.hpp"
#include "csv_columns.hpp"
#include "output_format.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;
using meridax::System;

constexpr char kSeparator = ',';

// The coordinate columns named for GIS programs, which take their axes
// from the names: easting and northing as such, the old plane systems'
// axis senses (Y west, X south) in their names, lat before lon.
struct CsvColumns {
  System system;
  std::string_view names;
};
constexpr CsvColumns kCoordinateColumns[]{
    {System::SZT, "szt_y_west,szt_x_south"}, {System::HER, "her_y_west,her_x_south"},
    {System::HKR, "hkr_y_west,hkr_x_south"}, {System::HDR, "hdr_y_west,hdr_x_south"},
    {System::EOV, "eov_easting,eov_northing"}, {System::KST, "kst_easting,kst_northing"},
    {System::GAK, "gk_easting,gk_northing"},   {System::BES, "lat,lon"},
    {System::IUG, "lat,lon"},                  {System::KRA, "lat,lon"},
    {System::WGS, "lat,lon"},                  {System::XYZ, "X,Y,Z"},
    {System::ETRS89, "lat,lon"},
};

// The height column by the kind of height written: a route without a
// height model passes the source's on unchanged.
struct HeightColumn {
  meridax::HeightKind kind;
  std::string_view name;
};
constexpr HeightColumn kHeightColumns[]{
    {meridax::HeightKind::normal, "eoma_height"},
    {meridax::HeightKind::ellipsoidal, "h_ellipsoidal"},
};
constexpr std::string_view kUnchangedHeight = "h_unchanged";

}  // namespace

std::string coordinateHeader(System target, bool heightsConverted) {
  std::string header;
  for (const CsvColumns& c : kCoordinateColumns) {
    if (c.system == target) header += c.names;
  }
  if (meridax::describe(target).kind != Kind::geocentric) {
    header += ',';
    std::string_view height = kUnchangedHeight;
    for (const HeightColumn& h : kHeightColumns) {
      if (heightsConverted && h.kind == meridax::heightKind(target)) height = h.name;
    }
    header += height;
  }
  return header;
}

std::string csvTableHeader(System target, bool heightsConverted) {
  return "name," + coordinateHeader(target, heightsConverted) + ",rest";
}

namespace {

// The height column holds a number.
constexpr bool heightWritten(LineHeight h) { return h == LineHeight::passedThrough || h == LineHeight::converted; }

class CsvFormat final : public LineByLineFormat<CsvFormat> {
 public:
  explicit CsvFormat(const FormatSetting& setting)
      : LineByLineFormat(FormatLimits{}, setting.out),
        target_(setting.target),
        header_(csvTableHeader(setting.options.to, setting.heightsConverted).append("\n")),
        numbers_(setting.options) {}

  // One table: with the first input's columns read by its header, that
  // header renamed heads it, where it stands.
  void header(const ColumnLayout& first) override {
    if (!first.active) out_.append(header_);
  }

  // A header row read gives way to the table's, which names the columns of
  // the target; a later input's, the same, is not written again.
  void headerRow(std::string_view text) {
    if (layout_->active && layout_->opensTable) writeColumnsHeader(out_, text, *layout_);
  }

  void point(const LineOut& l) {
    const InputLine& line = *l.line;
    const meridax::Point& p = *l.point;
    if (line.columns) {
      writeColumns(out_, l.text, line, p, l.height, target_, numbers_);
      return;
    }
    // A comma-separated line's name and the columns after its height are
    // CSV fields already: written back byte for byte.
    const bool csvLine = line.separator == kSeparator;
    if (csvLine) {
      out_.append(line.name);
    } else {
      field(line.name);
    }
    out_.push_back(kSeparator);
    numbers_.point(out_, target_, p, kSeparator, false, false);
    if (target_ != Kind::geocentric) {
      out_.push_back(kSeparator);
      if (heightWritten(l.height) && !std::isnan(p.h)) numbers_.metres(out_, p.h, false);
    }
    if (csvLine && line.heightColumn) {
      out_.append(l.text.substr(line.heightEnd));
    } else if (csvLine) {
      out_.append(l.text.substr(line.valuesEnd));
      if (line.rest.empty()) out_.push_back(kSeparator);
    } else {
      out_.push_back(kSeparator);
      field(line.rest);
    }
    out_.push_back('\n');
  }

 private:
  void field(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) {
      out_.append(text);
      return;
    }
    out_.push_back('"');
    for (const char c : text) {
      if (c == '"') out_.push_back('"');
      out_.push_back(c);
    }
    out_.push_back('"');
  }

  Kind target_;
  std::string header_;
  CoordinateText numbers_;
};

}  // namespace

std::unique_ptr<OutputFormat> makeCsvFormat(const FormatSetting& setting) {
  return std::make_unique<CsvFormat>(setting);
}

}  // namespace mx::filter
