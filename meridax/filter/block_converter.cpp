/*
 * Turns one block of input lines into output text plus notes. Each line is parsed first and its
 * point gathered, then the points go through the route together, and a second pass over the lines
 * queues what can be written and reports what cannot. The format appends to one string that is
 * swapped with the block's output for the length of the call. Queued lines are flushed before a
 * note is added, because a note is placed by the output's length at that moment.
 */
#include "block_converter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "fit_area_notice.hpp"
#include "format_table.hpp"
#include "block_reader.hpp"
#include "line_ends.hpp"

namespace mx::filter {

namespace {

// The digits of a line number at most.
constexpr std::size_t kLongestLineNumber = 20;

// The format writes every line it is given.
constexpr std::size_t kWholeRun = std::numeric_limits<std::size_t>::max();

const std::string kTooLong = "line longer than " + std::to_string(BlockReader::longestLine) + " bytes";
// A CSV record whose quote is not closed runs to the end of the input.
const std::string kUnclosedQuote = "a quoted field is not closed";

// Unread::no would also get the quote's text, so the caller tests for it first.
const std::string& unreadReason(Unread unread) { return unread == Unread::tooLong ? kTooLong : kUnclosedQuote; }

}  // namespace

// The order of the members matters: format_ is made with out_ and heights_ asks format_ for its
// limits, so out_, format_ and heights_ must stay declared in that order. `areas` needs an entry
// for each leg, null where there is nothing to test, since convertPoints() indexes it by leg.
BlockConverter::BlockConverter(const FilterOptions& options, const PointRoute& route,
                               std::vector<std::unique_ptr<meridax::FitAreaCheck>> areas)
    : options_(options),
      route_(route),
      areas_(std::move(areas)),
      format_(options.format->make(
          FormatSetting{meridax::describe(options.to).kind, options, out_, route.heightsConverted()})),
      heights_(route, format_->limits().heightNeeded) {}

std::string BlockConverter::header(const ColumnLayout& first) {
  out_.clear();
  format_->header(first);
  // Leaves out_ empty, so the header is handed over once and does not run into a block's output.
  return std::exchange(out_, {});
}

void BlockConverter::convert(LineBlock& block) {
  block_ = &block;
  layout_ = block.layout ? block.layout.get() : &kPlainLines;
  format_->columns(*layout_);
  splitLines(block);
  out_.clear();
  // The format keeps writing to out_, so the strings trade contents instead of the format changing
  // its target; the second swap hands the filled text back to the block.
  std::swap(out_, block.output);
  bool going = convertLines(block);
  // A failed input is told after the lines read before the failure, and not at all when a refused
  // line has already stopped the block.
  if (going && block.inputFailed) going = refused(block.failedLine, block.failure);
  block.stopped = !going;
  std::swap(out_, block.output);
  block_ = nullptr;
  // The block, which holds its input's columns, goes back to the reader.
  layout_ = &kPlainLines;
  format_->columns(kPlainLines);
}

// False when --strict stops at a refused line.
bool BlockConverter::convertLines(LineBlock& block) {
  const std::size_t count = block.lines.size();
  // Grows only, so entries past `count` may be left from an earlier block; both loops stop at
  // `count`.
  if (lines_.size() < count) lines_.resize(count);
  points_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const BlockLine& l = block.lines[i];
    InputLine& line = lines_[i];
    if (l.unread != Unread::no) {
      line = InputLine{};
      line.kind = LineKind::refused;
      line.reason = unreadReason(l.unread);
      continue;
    }
    readInputLine(block.text().substr(l.begin, l.size), options_, line, *layout_);
    if (line.kind == LineKind::point) points_.push_back(line.point);
  }
  const std::vector<meridax::OutsideFitArea> outside = convertPoints();
  // Walks `outside` in step with the points, which works because it is ordered by index. With
  // indexes 2, 2, 5, point 2 gets two notes; were point 2 refused, the loop after the branches
  // would still skip both, so that 5 is met in its turn.
  std::size_t nextOutside = 0;
  std::size_t p = 0;
  bool going = true;
  for (std::size_t i = 0; i < count && going; ++i) {
    const InputLine& line = lines_[i];
    const BlockLine& at = block.lines[i];
    const std::string_view text = block.text().substr(at.begin, at.size);
    switch (line.kind) {
      case LineKind::passThrough: pending_.push_back(LineOut{.text = text}); break;
      case LineKind::header: pending_.push_back(LineOut{.text = text, .header = true}); break;
      case LineKind::endMark: break;
      case LineKind::refused:
        writePending();
        going = refused(at.number, line.reason);
        break;
      case LineKind::point: {
        // Counted for a refused point too, or every later line would take the wrong point and
        // fault.
        const std::size_t k = p++;
        const LineOut out{text, &line, &points_[k], heights_.of(line.hasHeight)};
        const meridax::PointFault fault = faults_[k];
        const FormatRefusal refusal = format_->refusal(out);
        if (fault == meridax::PointFault::noGeoidHeight) {
          going = withoutGeoidHeight(out, at.number);
        } else if (fault != meridax::PointFault::none) {
          writePending();
          going = refused(at.number, std::string(meridax::describe(fault)));
        } else if (refusal != FormatRefusal::none) {
          writePending();
          going = refused(at.number, refusalText(line, refusal));
        } else if (nextOutside < outside.size() && outside[nextOutside].index == k) {
          // Unlike a refused point, this one is written, and its notes follow it.
          pending_.push_back(out);
          writePending();
          for (; nextOutside < outside.size() && outside[nextOutside].index == k; ++nextOutside) {
            note(outsideFitAreaNote(block.input + ":" + std::to_string(at.number), fieldValue(line.name),
                                    outside[nextOutside]));
          }
        } else {
          pending_.push_back(out);
        }
        while (nextOutside < outside.size() && outside[nextOutside].index <= k) ++nextOutside;
        break;
      }
    }
  }
  // Also needed after a stop: the lines queued so far still belong in the output.
  writePending();
  return going;
}

// The block's points through each leg of the route, each leg's fit areas
// tested on the points it takes; the points outside a fit area, in the
// order of the points, each coefficient file once for a point.
std::vector<meridax::OutsideFitArea> BlockConverter::convertPoints() {
  faults_.assign(points_.size(), meridax::PointFault::none);
  std::vector<meridax::OutsideFitArea> outside;
  for (std::size_t leg = 0; leg < route_.legCount(); ++leg) {
    // Tested before the leg is converted, because convertLeg() changes points_ in place and the
    // areas apply to the coordinates the leg takes.
    if (areas_[leg]) {
      for (meridax::OutsideFitArea& o : areas_[leg]->outside(points_)) outside.push_back(std::move(o));
    }
    route_.convertLeg(leg, points_, faults_);
  }
  if (route_.legCount() == 1) return outside;
  const auto byPoint = [](const meridax::OutsideFitArea& a, const meridax::OutsideFitArea& b) {
    return a.index < b.index;
  };
  // The legs' findings stand one after the other: points 3, 7 from one leg and 3, 5 from the next
  // become 3, 3, 5, 7. A stable sort keeps the legs' order within a point.
  std::stable_sort(outside.begin(), outside.end(), byPoint);
  std::vector<meridax::OutsideFitArea> once;
  std::size_t pointBegin = 0;  // in `once`: the first of the current point
  for (meridax::OutsideFitArea& o : outside) {
    if (once.empty() || once.back().index != o.index) pointBegin = once.size();
    // Searches only the current point's entries, so a file told for point 3 by two legs is kept
    // once, yet is told again for point 5.
    const auto told = std::find_if(once.begin() + static_cast<std::ptrdiff_t>(pointBegin), once.end(),
                                   [&](const meridax::OutsideFitArea& t) { return t.coefficientFile == o.coefficientFile; });
    if (told == once.end()) once.push_back(std::move(o));
  }
  return once;
}

// A point the geoid gives no height; false when --strict stops at it.
bool BlockConverter::withoutGeoidHeight(const LineOut& out, long number) {
  const meridax::PointFault fault = meridax::PointFault::noGeoidHeight;
  switch (heights_.withoutGeoidHeight(out.line->hasHeight)) {
    case MissingHeight::unneeded: pending_.push_back(out); return true;
    case MissingHeight::writtenWithoutIt:
      if (format_->limits().restTakesHeightPlace && !out.line->rest.empty()) {
        writePending();
        return refused(number, std::string(meridax::describe(fault)) +
                                   "; not written, since the fields after the height would take its place");
      }
      // The line goes out before its note, but it still counts as refused and stops a strict run.
      pending_.push_back(out);
      writePending();
      return refused(number, std::string(meridax::describe(fault)) + "; written without its height");
    case MissingHeight::refused:
      writePending();
      return refused(number, std::string(meridax::describe(fault)));
  }
  return true;
}

// Why the format cannot hold the point of `line`; the name told by its value.
std::string BlockConverter::refusalText(const InputLine& line, FormatRefusal refusal) const {
  const std::string name = fieldValue(line.name);
  const std::string layout = std::string(options_.format->name) + " layout";
  switch (refusal) {
    case FormatRefusal::nameTooLong:
      return "the name '" + name + "' is longer than the " + std::to_string(format_->limits().nameColumns) +
             " columns of the " + layout;
    case FormatRefusal::nameCharacter:
      return "the name '" + name + "' holds '" + utf8Character(codePageName(name, line.encoding).lacking.value_or(U'?')) +
             "', which the code page of the " + layout + " cannot hold";
    case FormatRefusal::nameControl: {
      const char c = controlByte(name).value_or('\n');
      return "the name '" + name + "' holds " + (c == '\n' || c == '\r' ? "a line end" : "a control character") +
             ", which the " + layout + " cannot hold";
    }
    case FormatRefusal::tooWide:
      return "a number of the point does not fit its field of the " + std::string(options_.format->name) + " layout";
    case FormatRefusal::none: break;
  }
  return {};
}

void BlockConverter::writePending() {
  if (pending_.empty()) return;
  format_->write(pending_, kWholeRun);
  pending_.clear();
}

void BlockConverter::note(std::string_view text) {
  const std::size_t begin = block_->noteText.size();
  block_->noteText.append(text);
  // Holds an offset and a length, not a view, since noteText may move as it grows. The refused
  // count is left alone.
  block_->notes.push_back(BlockNote{out_.size(), begin, text.size()});
}

// A refused line, or input when `number` is 0; false when --strict stops.
bool BlockConverter::refused(long number, const std::string& reason) {
  ++block_->refused;
  // Written straight into the block's notes: no string of its own a line.
  std::string& text = block_->noteText;
  const std::size_t begin = text.size();
  text.append(block_->input);
  if (number > 0) {
    std::array<char, kLongestLineNumber> digits;  // written before it is read
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    text.push_back(':');
    text.append(digits.data(), end);
  }
  text.append(": ");
  text.append(reason);
  block_->notes.push_back(BlockNote{out_.size(), begin, text.size() - begin});
  return !options_.strict;
}

}  // namespace mx::filter
