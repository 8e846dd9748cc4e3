// One output format of the filter: its header, the lines that pass
// through, the converted points, and the points it cannot hold.  The
// formats are named in format_table.hpp.
//
// The lines of a batch go to a format in runs, one call for each run, so
// that the filter pays for the choice of the format once per run of lines
// and not for every line.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "filter_options.hpp"
#include "height_rule.hpp"
#include "input_line.hpp"
#include "name_text.hpp"

namespace mx::filter {

// A line ready for the output.
struct LineOut {
  std::string_view text;                  // the input line, without its line end
  const InputLine* line = nullptr;        // the point's line; none for a line that passes through
  const meridax::Point* point = nullptr;  // the converted point
  LineHeight height = LineHeight::none;   // what becomes of the line's height
  bool header = false;                    // a CSV header row read (no point)
};

// What a format cannot hold; the same for every line of a run.
struct FormatLimits {
  std::size_t nameColumns = std::numeric_limits<std::size_t>::max();  // a longer name is refused
  bool heightNeeded = false;  // every record has a height: a point without one is refused
  // The height has no place of its own: left out, the fields after it
  // would move into its place and be read back as the height.
  bool restTakesHeightPlace = false;
  // Names are written in name columns, in the code page of the dialogue's
  // files: each name's value is tested against them.
  bool codePageNames = false;
};

enum class FormatRefusal {
  none,
  nameTooLong,  // longer than the name columns
  tooWide,      // a number wider than its field: written, it would be asterisks
  nameCharacter,  // a letter of the name that the code page lacks (Ő, Ű)
  nameControl,    // a line end or another control byte in the name
};

// What a format is made for: the target system, the numbers' settings, and
// the text that takes its bytes.
struct FormatSetting {
  meridax::Kind target;
  const FilterOptions& options;
  std::string& out;
  bool heightsConverted = true;  // the route gives heights of the target's kind
};

class OutputFormat {
 public:
  explicit OutputFormat(FormatLimits limits) : limits_(limits) {}
  OutputFormat(const OutputFormat&) = delete;
  OutputFormat& operator=(const OutputFormat&) = delete;
  virtual ~OutputFormat() = default;

  // The header row, if the format has one; `first`: the first input's columns.
  virtual void header(const ColumnLayout& first) = 0;
  // The lines from the first on, until the output holds `full` bytes or
  // more after a line; the number of lines written.
  virtual std::size_t write(std::span<const LineOut> lines, std::size_t full) = 0;

  const FormatLimits& limits() const { return limits_; }
  // Whether every number of the point fits its field; a format of fields
  // of any width holds every number.
  virtual bool fitsFields(const LineOut&) const { return true; }
  // Why the converted point of a line cannot be written in this format.
  // A format of name columns holds the name's value, a CSV field's
  // without its quotes.
  FormatRefusal refusal(const LineOut& out) const {
    const InputLine& line = *out.line;
    if (limits_.codePageNames) {
      const std::string name = fieldValue(line.name);
      if (nameColumns(name, line.encoding) > limits_.nameColumns) return FormatRefusal::nameTooLong;
      if (controlByte(name)) return FormatRefusal::nameControl;
      if (codePageName(name, line.encoding).lacking) return FormatRefusal::nameCharacter;
    }
    return fitsFields(out) ? FormatRefusal::none : FormatRefusal::tooWide;
  }

  // The columns of the input whose lines come next.
  void columns(const ColumnLayout& layout) { layout_ = &layout; }

 protected:
  const ColumnLayout* layout_ = &kPlainLines;

 private:
  FormatLimits limits_;
};

// A format written a line at a time: F has headerRow(text) and
// point(const LineOut&), and passThrough(text) where a line passed through
// is not written as it came; called here without a virtual call per line.
template <class F>
class LineByLineFormat : public OutputFormat {
 public:
  LineByLineFormat(FormatLimits limits, std::string& out) : OutputFormat(limits), out_(out) {}

  std::size_t write(std::span<const LineOut> lines, std::size_t full) final {
    F& format = static_cast<F&>(*this);
    std::size_t n = 0;
    while (n < lines.size()) {
      const LineOut& l = lines[n++];
      if (l.line != nullptr) {
        format.point(l);
      } else if (l.header) {
        format.headerRow(l.text);
      } else {
        format.passThrough(l.text);
      }
      if (out_.size() >= full) break;
    }
    return n;
  }

 protected:
  // A comment or an empty line, as it came.
  void passThrough(std::string_view text) {
    out_.append(text);
    out_.push_back('\n');
  }

  std::string& out_;
};

}  // namespace mx::filter
