#include "filter_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "filter_help.hpp"
#include "fit_area_notice.hpp"
#include "input_line.hpp"
#include "line_reader.hpp"
#include "format_table.hpp"
#include "height_rule.hpp"
#include "output_format.hpp"
#include "program_place.hpp"
#include "visible_text.hpp"

namespace mx::filter {

namespace {

// Lines taken apart before their points go through the converter at once.
constexpr std::size_t kBatchLines = 4096;
// Room for the text of a batch: a batch is run before a line would not fit,
// so the text never moves and the lines can point into it.
constexpr std::size_t kBatchText = 2 * LineReader::blockSize + kBatchLines * 128;
// Converted text is written out once this much is held.
constexpr std::size_t kOutputFlush = 1 << 20;

constexpr std::string_view kStandardInputName = "(standard input)";

// A message, its echoed bytes shown with their control bytes as stand-ins.
void report(std::string_view text) {
  std::string line = "meridax: ";
  line += visibleText(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

class Filter {
 public:
  Filter(const FilterOptions& options, meridax::Converter& converter, meridax::FitAreaCheck* area)
      : options_(options),
        converter_(converter),
        area_(area),
        format_(options.format->make(FormatSetting{meridax::describe(options.to).kind, options, out_})),
        heights_(options.from, options.to, format_->limits().heightNeeded) {
    text_.reserve(kBatchText);
    lines_.resize(kBatchLines);
    lineNumbers_.resize(kBatchLines);
    lineText_.resize(kBatchLines);
    points_.reserve(kBatchLines);
    faults_.reserve(kBatchLines);
    pending_.reserve(kBatchLines);
    out_.reserve(kOutputFlush + LineReader::blockSize * 2);
    format_->header();
  }

  // False once --strict has stopped the run.
  bool readInput(std::string_view name) {
    const bool standardInput = name == "-";
    file_ = standardInput ? std::string(kStandardInputName) : std::string(name);
    std::FILE* f = standardInput ? stdin : std::fopen(std::string(name).c_str(), "rb");
    if (f == nullptr) {
      refused(0, std::string("cannot open: ") + std::strerror(errno));
      return !options_.strict;
    }
    LineReader reader(f);
    long number = 0;
    bool going = true;
    while (going) {
      std::string_view text;
      const LineStatus status = reader.next(text);
      if (status == LineStatus::end) break;
      if (status == LineStatus::readError) {
        going = runBatch();
        refused(number + 1, std::string("read error: ") + std::strerror(errno));
        going = false;
        break;
      }
      ++number;
      if (status == LineStatus::tooLong) {
        going = runBatch();
        refused(number, "line longer than " + std::to_string(LineReader::blockSize) + " bytes");
        if (options_.strict) going = false;
        continue;
      }
      if (count_ == kBatchLines || text_.size() + text.size() > text_.capacity()) going = runBatch();
      if (!going) break;
      add(number, text);
      if (options_.strict && lines_[count_ - 1].kind == LineKind::refused) going = runBatch();
    }
    if (going) going = runBatch();
    if (!standardInput) std::fclose(f);
    return going && !(stopped_);
  }

  // Writes out what is held; false when standard output failed.
  bool finish() {
    flush();
    if (std::fflush(stdout) != 0 || outputFailed_) {
      report(std::string("standard output: ") + std::strerror(errno));
      return false;
    }
    return true;
  }

  bool anyRefused() const { return refusedLines_ > 0; }

 private:
  void add(long number, std::string_view text) {
    const std::size_t at = text_.size();
    text_.append(text);
    const std::string_view kept(text_.data() + at, text.size());
    InputLine& line = lines_[count_];
    readInputLine(kept, options_.from, line);
    lineNumbers_[count_] = number;
    lineText_[count_] = kept;
    ++count_;
  }

  // Converts the points of the batch and writes its lines in order; false
  // when --strict stops at a refused line.
  bool runBatch() {
    points_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
      if (lines_[i].kind == LineKind::point) points_.push_back(lines_[i].point);
    }
    faults_.assign(points_.size(), meridax::PointFault::none);
    const std::vector<meridax::OutsideFitArea> outside =
        area_ ? area_->outside(points_) : std::vector<meridax::OutsideFitArea>{};
    std::size_t nextOutside = 0;
    converter_.convert(points_, faults_);
    std::size_t p = 0;
    bool going = true;
    for (std::size_t i = 0; i < count_ && going; ++i) {
      const InputLine& line = lines_[i];
      const long number = lineNumbers_[i];
      switch (line.kind) {
        case LineKind::passThrough: pending_.push_back(LineOut{.text = lineText_[i]}); break;
        case LineKind::endMark: break;
        case LineKind::refused:
          writePending();
          refused(number, line.reason);
          going = !options_.strict;
          break;
        case LineKind::point: {
          const std::size_t k = p++;
          const LineOut out{lineText_[i], &line, &points_[k], heights_.of(line.hasHeight)};
          const meridax::PointFault fault = faults_[k];
          const FormatRefusal refusal = format_->refusal(out);
          if (fault == meridax::PointFault::noGeoidHeight) {
            going = withoutGeoidHeight(out, number);
          } else if (fault != meridax::PointFault::none) {
            writePending();
            refused(number, std::string(meridax::describe(fault)));
            going = !options_.strict;
          } else if (refusal != FormatRefusal::none) {
            writePending();
            refused(number, refusalText(line, refusal));
            going = !options_.strict;
          } else if (nextOutside < outside.size() && outside[nextOutside].index == k) {
            writePending();
            writeOne(out);
            for (; nextOutside < outside.size() && outside[nextOutside].index == k; ++nextOutside) {
              report(outsideFitAreaNote(file_ + ":" + std::to_string(number), line.name, outside[nextOutside]));
            }
          } else {
            pending_.push_back(out);
          }
          while (nextOutside < outside.size() && outside[nextOutside].index <= k) ++nextOutside;
          break;
        }
      }
      if (out_.size() >= kOutputFlush) flush();
    }
    writePending();
    count_ = 0;
    text_.clear();
    if (!going) stopped_ = true;
    return going;
  }

  // A point the geoid gives no height; false when --strict stops at it.
  bool withoutGeoidHeight(const LineOut& out, long number) {
    const meridax::PointFault fault = meridax::PointFault::noGeoidHeight;
    switch (heights_.withoutGeoidHeight(out.line->hasHeight)) {
      case MissingHeight::unneeded: pending_.push_back(out); return true;
      case MissingHeight::writtenWithoutIt:
        writePending();
        if (format_->limits().restTakesHeightPlace && !out.line->rest.empty()) {
          refused(number, std::string(meridax::describe(fault)) +
                              "; not written, since the fields after the height would take its place");
          return !options_.strict;
        }
        writeOne(out);
        refused(number, std::string(meridax::describe(fault)) + "; written without its height");
        return !options_.strict;
      case MissingHeight::refused:
        writePending();
        refused(number, std::string(meridax::describe(fault)));
        return !options_.strict;
    }
    return true;
  }

  // Why the format cannot hold the point of `line`.
  std::string refusalText(const InputLine& line, FormatRefusal refusal) const {
    switch (refusal) {
      case FormatRefusal::nameTooLong:
        return "the name '" + std::string(line.name) + "' is longer than the " +
               std::to_string(format_->limits().nameColumns) + " columns of the " + std::string(options_.format->name) +
               " layout";
      case FormatRefusal::tooWide:
        return "a number of the point does not fit its field of the " + std::string(options_.format->name) +
               " layout";
      case FormatRefusal::none: break;
    }
    return {};
  }

  // The lines held for the format, flushed where a line fills the output.
  void writePending() {
    std::span<const LineOut> rest(pending_);
    while (!rest.empty()) {
      rest = rest.subspan(format_->write(rest, kOutputFlush));
      if (out_.size() >= kOutputFlush) flush();
    }
    pending_.clear();
  }

  // A line written before what is told about it; the caller flushes.
  void writeOne(const LineOut& out) { format_->write(std::span(&out, 1), kOutputFlush); }

  void refused(long number, const std::string& reason) {
    ++refusedLines_;
    std::string where = file_;
    if (number > 0) {
      where.push_back(':');
      where.append(std::to_string(number));
    }
    where.append(": ");
    where.append(reason);
    report(where);
  }

  void flush() {
    if (out_.empty()) return;
    if (std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size()) outputFailed_ = true;
    out_.clear();
  }

  const FilterOptions& options_;
  meridax::Converter& converter_;
  meridax::FitAreaCheck* area_;
  std::string out_;
  std::unique_ptr<OutputFormat> format_;
  HeightRule heights_;
  std::vector<LineOut> pending_;  // lines for the format, in order, not yet written
  std::string file_;
  std::string text_;
  std::vector<InputLine> lines_;
  std::vector<long> lineNumbers_;
  std::vector<std::string_view> lineText_;
  std::vector<meridax::Point> points_;
  std::vector<meridax::PointFault> faults_;
  std::size_t count_ = 0;
  long refusedLines_ = 0;
  bool stopped_ = false;
  bool outputFailed_ = false;
};

int usage(const std::string& message) {
  report(message);
  std::fputs("Try 'meridax --help'.\n", stderr);
  return filterUsage;
}

int print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? filterConverted : filterRefused;
}

}  // namespace

int runFilter(const FilterOptions& options) {
  meridax::ConversionOptions conversion;
  conversion.centralMeridian = options.centralMeridian;
  conversion.coefficientDirectory = options.coefficientDirectory;
  // The program's own data beside its bin folder, wherever it was copied
  // to; a program of the build tree takes the library's default, the
  // source tree's data folders.
  if (!mx::buildTreeDataDirectory(mx::DataFile::coefficients)) {
    if (std::string data = mx::programDataDirectory(mx::DataFile::coefficients); !data.empty()) {
      conversion.dataDirectory = data;
    }
  }
  meridax::ConverterOrFault made = meridax::Converter::create(options.from, options.to, conversion);
  if (!made.converter) {
    report(made.fault->message);
    return filterRefused;
  }
  std::unique_ptr<meridax::FitAreaCheck> area =
      meridax::FitAreaCheck::load(options.from, options.to, conversion);
  if (area) {
    for (const meridax::UnusableFitArea& unusable : area->unusable()) report(unusableFitAreaNote(unusable));
  }
  Filter filter(options, *made.converter, area.get());
  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back("-");
  for (const std::string& file : files) {
    if (!filter.readInput(file)) break;
  }
  const bool written = filter.finish();
  return written && !filter.anyRefused() ? filterConverted : filterRefused;
}

int runCommandLine(std::span<const std::string_view> args) {
  const CommandLine command = parseCommandLine(args);
  if (const auto* error = std::get_if<UsageError>(&command)) return usage(error->message);
  if (const auto* request = std::get_if<Request>(&command)) {
    switch (*request) {
      case Request::help: return print(helpText());
      case Request::version: return print(versionText());
      case Request::list: return print(listText());
    }
  }
  return runFilter(std::get<FilterOptions>(command));
}

}  // namespace mx::filter
