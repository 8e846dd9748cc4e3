// The converted lines of the filter in the three output formats:
//
//   text   the input line with its coordinates replaced, the name, the
//          separators and the rest of the line as they were
//   csv    name,Y,X,height,rest with a header row (latitude,longitude for
//          ellipsoidal targets, X,Y,Z for geocentric ones)
//   fixed  the output-file layout of the meridax dialogue (point_file.hpp),
//          CR LF line ends, so that its files and these interchange
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "filter_options.hpp"
#include "input_line.hpp"
#include "text_stream.hpp"

namespace mx::filter {

class OutputWriter {
 public:
  OutputWriter(const FilterOptions& options, std::string& out);
  ~OutputWriter();

  // The header row of the format, if it has one.
  void header();
  // A line that passes through: empty or a comment.
  void passThrough(std::string_view text);
  // The converted point of `line` (read from `text`), `converted` the
  // target system's point.  A height of NaN (no geoid height there) is
  // left out: the text and csv lines carry the position alone.
  void point(std::string_view text, const InputLine& line, const meridax::Point& converted);

  // The name is longer than the layout's name columns.
  bool nameFits(std::string_view name) const;

 private:
  void metres(double v, bool decimalComma);
  void angle(double degrees, bool decimalComma);
  void csvText(std::string_view text);

  const FilterOptions& options_;
  meridax::Kind fromKind_;
  meridax::Kind toKind_;
  bool etrs89_;  // heights converted through the geoid
  std::string& out_;
  std::unique_ptr<TextStream> fixed_;
  int angleDecimals_;
};

}  // namespace mx::filter
