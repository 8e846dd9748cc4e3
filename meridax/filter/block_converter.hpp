// The conversion of one block of lines: the lines cut apart and each taken
// apart, the points of the block through the converter at once, the lines
// written in the output format into the block's output and every refusal
// and note held with the block in line order.  One block converter to a thread; the
// route of the run may be shared by all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "filter_options.hpp"
#include "height_rule.hpp"
#include "input_line.hpp"
#include "line_block.hpp"
#include "meridax/fit_area.hpp"
#include "meridax/meridax.hpp"
#include "output_format.hpp"
#include "point_route.hpp"

namespace mx::filter {

class BlockConverter {
 public:
  // `areas`: for each leg of the route, the fit areas of its coefficient
  // files, or none.
  BlockConverter(const FilterOptions& options, const PointRoute& route,
                 std::vector<std::unique_ptr<meridax::FitAreaCheck>> areas);
  BlockConverter(const BlockConverter&) = delete;
  BlockConverter& operator=(const BlockConverter&) = delete;

  // The format's header row, if it has one; `first`: the first input's columns.
  std::string header(const ColumnLayout& first);

  // Converts the block; with --strict it stops at the first refusal.
  void convert(LineBlock& block);

  // A converted line of the blocks so far had a height.
  bool heightsMet() const { return heights_.met(); }

 private:
  bool convertLines(LineBlock& block);
  std::vector<meridax::OutsideFitArea> convertPoints();
  bool withoutGeoidHeight(const LineOut& out, long number);
  std::string refusalText(const InputLine& line, FormatRefusal refusal) const;
  void writePending();
  void note(std::string_view text);
  bool refused(long number, const std::string& reason);

  const FilterOptions& options_;
  const PointRoute& route_;
  std::vector<std::unique_ptr<meridax::FitAreaCheck>> areas_;
  std::string out_;
  std::unique_ptr<OutputFormat> format_;
  HeightRule heights_;
  LineBlock* block_ = nullptr;
  const ColumnLayout* layout_ = &kPlainLines;  // the block's input's columns
  std::vector<LineOut> pending_;  // lines for the format, in order, not yet written
  std::vector<InputLine> lines_;
  std::vector<meridax::Point> points_;
  std::vector<meridax::PointFault> faults_;
};

}  // namespace mx::filter
