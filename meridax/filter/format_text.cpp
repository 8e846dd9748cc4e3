// text: the input line with its coordinates replaced; the name, the
// separators, the decimal mark and the rest of the line as they were.  A
// height the conversion leaves alone stays as it was written; a converted
// one (ETRS89, from XYZ) is written in its place, or left out when the
// geoid gives none (a line with more fields after its height is then
// refused: they would take the height's place); into XYZ the height's
// field is taken by X Y Z.
#include <cmath>

#include "coordinate_text.hpp"
#include "csv_columns.hpp"
#include "output_format.hpp"

namespace mx::filter {

namespace {

class TextFormat final : public LineByLineFormat<TextFormat> {
 public:
  explicit TextFormat(const FormatSetting& setting)
      : LineByLineFormat(FormatLimits{.restTakesHeightPlace = true}, setting.out),
        target_(setting.target),
        numbers_(setting.options) {}

  void header(const ColumnLayout&) override {}

  // A header row read stays where it was, its coordinate columns named
  // for the target (also where the lines keep the plain reading).
  void headerRow(std::string_view text) {
    if (!layout_->headerOut.empty()) {
      writeColumnsHeader(out_, text, *layout_);
    } else {
      passThrough(text);
    }
  }

  void point(const LineOut& l) {
    const InputLine& line = *l.line;
    const meridax::Point& p = *l.point;
    if (line.columns) {
      writeColumns(out_, l.text, line, p, l.height, target_, numbers_);
      return;
    }
    const std::size_t end = heightFieldReplaced(l.height) ? line.heightEnd : line.valuesEnd;
    const bool withHeight = l.height == LineHeight::converted && !std::isnan(p.h);
    out_.append(l.text.substr(0, line.valuesBegin));
    numbers_.point(out_, target_, p, line.separator, line.decimalComma, withHeight);
    out_.append(l.text.substr(end));
    out_.push_back('\n');
  }

 private:
  meridax::Kind target_;
  CoordinateText numbers_;
};

}  // namespace

std::unique_ptr<OutputFormat> makeTextFormat(const FormatSetting& setting) {
  return std::make_unique<TextFormat>(setting);
}

}  // namespace mx::filter
