#include "block_converter.hpp"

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

}  // namespace

BlockConverter::BlockConverter(const FilterOptions& options, const meridax::Converter& converter,
                               std::unique_ptr<meridax::FitAreaCheck> area)
    : options_(options),
      converter_(converter),
      area_(std::move(area)),
      format_(options.format->make(
          FormatSetting{meridax::describe(options.to).kind, options, out_, converter.heightsConverted()})),
      heights_(options.from, options.to, format_->limits().heightNeeded) {}

std::string BlockConverter::header() {
  out_.clear();
  format_->header();
  return std::exchange(out_, {});
}

void BlockConverter::convert(LineBlock& block) {
  block_ = &block;
  splitLines(block);
  out_.clear();
  std::swap(out_, block.output);
  bool going = convertLines(block);
  if (going && block.inputFailed) going = refused(block.failedLine, block.failure);
  block.stopped = !going;
  std::swap(out_, block.output);
  block_ = nullptr;
}

// False when --strict stops at a refused line.
bool BlockConverter::convertLines(LineBlock& block) {
  const std::size_t count = block.lines.size();
  if (lines_.size() < count) lines_.resize(count);
  points_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const BlockLine& l = block.lines[i];
    InputLine& line = lines_[i];
    if (l.tooLong) {
      line = InputLine{};
      line.kind = LineKind::refused;
      line.reason = kTooLong;
      continue;
    }
    readInputLine(block.text().substr(l.begin, l.size), options_, line);
    if (line.kind == LineKind::point) points_.push_back(line.point);
  }
  faults_.assign(points_.size(), meridax::PointFault::none);
  const std::vector<meridax::OutsideFitArea> outside =
      area_ ? area_->outside(points_) : std::vector<meridax::OutsideFitArea>{};
  std::size_t nextOutside = 0;
  converter_.convert(points_, faults_);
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
          pending_.push_back(out);
          writePending();
          for (; nextOutside < outside.size() && outside[nextOutside].index == k; ++nextOutside) {
            note(outsideFitAreaNote(block.input + ":" + std::to_string(at.number), line.name, outside[nextOutside]));
          }
        } else {
          pending_.push_back(out);
        }
        while (nextOutside < outside.size() && outside[nextOutside].index <= k) ++nextOutside;
        break;
      }
    }
  }
  writePending();
  return going;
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
      pending_.push_back(out);
      writePending();
      return refused(number, std::string(meridax::describe(fault)) + "; written without its height");
    case MissingHeight::refused:
      writePending();
      return refused(number, std::string(meridax::describe(fault)));
  }
  return true;
}

// Why the format cannot hold the point of `line`.
std::string BlockConverter::refusalText(const InputLine& line, FormatRefusal refusal) const {
  switch (refusal) {
    case FormatRefusal::nameTooLong:
      return "the name '" + std::string(line.name) + "' is longer than the " +
             std::to_string(format_->limits().nameColumns) + " columns of the " + std::string(options_.format->name) +
             " layout";
    case FormatRefusal::nameCharacter:
      return "the name '" + std::string(line.name) + "' holds '" +
             utf8Character(codePageName(line.name).lacking.value_or(U'?')) + "', which the code page of the " +
             std::string(options_.format->name) + " layout cannot hold";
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
