// csv: name,Y,X,height,rest with a header row (latitude,longitude for
// ellipsoidal targets, X,Y,Z for geocentric ones), decimal points, a field
// with a comma, a quote or a line end in quotes.  The height column holds
// the line's height or the converted one, and is empty for a line without
// a height and for a point the geoid gives none.
#include <cmath>

#include "coordinate_text.hpp"
#include "output_format.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;

constexpr char kSeparator = ',';

std::string_view headerOf(Kind kind) {
  switch (kind) {
    case Kind::plane: return "name,Y,X,height,rest\n";
    case Kind::ellipsoidal: return "name,latitude,longitude,height,rest\n";
    case Kind::geocentric: return "name,X,Y,Z,rest\n";
  }
  return {};
}

// The height column holds a number.
constexpr bool heightWritten(LineHeight h) { return h == LineHeight::passedThrough || h == LineHeight::converted; }

class CsvFormat final : public LineByLineFormat<CsvFormat> {
 public:
  explicit CsvFormat(const FormatSetting& setting)
      : LineByLineFormat(FormatLimits{}, setting.out), target_(setting.target), numbers_(setting.options) {}

  void header() override { out_.append(headerOf(target_)); }

  void passThrough(std::string_view text) {
    out_.append(text);
    out_.push_back('\n');
  }

  void point(const LineOut& l) {
    const meridax::Point& p = *l.point;
    field(l.line->name);
    out_.push_back(kSeparator);
    numbers_.point(out_, target_, p, kSeparator, false, false);
    if (target_ != Kind::geocentric) {
      out_.push_back(kSeparator);
      if (heightWritten(l.height) && !std::isnan(p.h)) numbers_.metres(out_, p.h, false);
    }
    out_.push_back(kSeparator);
    field(l.line->rest);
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
  CoordinateText numbers_;
};

}  // namespace

std::unique_ptr<OutputFormat> makeCsvFormat(const FormatSetting& setting) {
  return std::make_unique<CsvFormat>(setting);
}

}  // namespace mx::filter
