/*
 * Turns converted points into output lines, appended to one string the caller hands in. Text
 * output keeps the input line and replaces only the span of its values, csv writes a fixed set of
 * columns, and the fixed layout goes through a stream whose channel appends to that same string.
 * The string has to outlive the writer, whose destructor still closes the stream.
 */
#include "output_line.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "channel.hpp"
#include "dms_angle.hpp"
#include "field_output.hpp"
#include "point_file.hpp"
#include "point_set.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;

constexpr int kSecondsWholeDigits = 2;

// The records of the fixed layout go straight into the output buffer.
class BufferChannel final : public Channel {
 public:
  explicit BufferChannel(std::string& out) : out_(out) {}
  void put(std::string_view bytes) override { out_.append(bytes); }
  LineRead getLine(std::string& line) override {
    line.clear();
    return LineRead::endOfFile;
  }
  CloseResult close() override { return {}; }

 private:
  std::string& out_;
};

void appendFixed(std::string& out, double v, int decimals) { appendCorrectlyRounded(out, v, decimals); }

// Pads with zeros up to `width` and never cuts: 7 in width 2 gives "07", 123 stays "123".
void appendWhole(std::string& out, long v, int width) {
  std::array<char, 24> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  for (long n = r.ptr - buf.data(); n < width; ++n) out.push_back('0');
  out.append(buf.data(), r.ptr);
}

// Starts at `from` because the buffer may already hold a name or earlier lines, whose points must
// stay.
void decimalCommaFrom(std::string& out, std::size_t from) {
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '.') out[i] = ',';
  }
}

// The columns have to match those point() writes; the geocentric header has one fewer, as Z stands
// where the height would.
std::string_view csvHeader(Kind kind) {
  switch (kind) {
    case Kind::plane: return "name,Y,X,height,rest\n";
    case Kind::ellipsoidal: return "name,latitude,longitude,height,rest\n";
    case Kind::geocentric: return "name,X,Y,Z,rest\n";
  }
  return {};
}

}  // namespace

OutputWriter::OutputWriter(const FilterOptions& options, std::string& out)
    : options_(options),
      fromKind_(meridax::describe(options.from).kind),
      toKind_(meridax::describe(options.to).kind),
      etrs89_(options.from == meridax::System::ETRS89 || options.to == meridax::System::ETRS89),
      out_(out),
      angleDecimals_(options.angleDecimals.value_or(options.dms ? defaultSecondDecimals : defaultDegreeDecimals)) {
  if (options.format == OutputFormat::fixed) {
    fixed_ = std::make_unique<TextStream>("-", StreamKind::disk, std::make_unique<BufferChannel>(out));
  }
}

OutputWriter::~OutputWriter() {
  if (fixed_) (void)fixed_->close();
}

void OutputWriter::header() {
  if (options_.format == OutputFormat::csv) out_.append(csvHeader(toKind_));
}

void OutputWriter::passThrough(std::string_view text) {
  // A point file of the dialogue holds points only.
  if (options_.format == OutputFormat::fixed) return;
  out_.append(text);
  out_.push_back('\n');
}

// To be asked before point(), which copies only as much of a name as the record holds and reports
// nothing about the rest.
bool OutputWriter::nameFits(std::string_view name) const {
  return options_.format != OutputFormat::fixed || name.size() <= PointSet::nameLength;
}

void OutputWriter::metres(double v, bool decimalComma) {
  const std::size_t from = out_.size();
  appendFixed(out_, v, options_.metreDecimals);
  if (decimalComma) decimalCommaFrom(out_, from);
}

// Decimal degrees, or degrees-minutes-seconds from the meridax split of
// the angle, carried over when the rounded seconds reach 60.
void OutputWriter::angle(double degrees, bool decimalComma) {
  const std::size_t from = out_.size();
  if (!options_.dms) {
    appendFixed(out_, degrees, angleDecimals_);
  } else {
    const DmsAngle a = degreesToDms(degrees);
    long d = a.degrees;
    long m = a.minutes;
    std::string seconds;
    appendFixed(seconds, static_cast<double>(a.seconds), angleDecimals_);
    // Tested on the rounded text, since the rounding itself can make 60: 47-59-59.99996 with four
    // decimals gives "60.0000", so the seconds restart at zero and the carry runs on to
    // 48-00-00.0000. Without decimals the text is a bare "60".
    if (seconds.compare(0, 2, "60") == 0 && (seconds.size() == 2 || seconds[2] == '.')) {
      seconds.clear();
      appendFixed(seconds, 0.0, angleDecimals_);
      if (++m == 60) {
        m = 0;
        ++d;
      }
    }
    appendWhole(out_, d, 1);
    out_.push_back('-');
    appendWhole(out_, m, 2);
    out_.push_back('-');
    // Only the digits before the point count for the padding: "5.25" becomes "05.25" with any
    // number of decimals.
    const std::size_t point = seconds.find('.');
    for (std::size_t n = point == std::string::npos ? seconds.size() : point; n < kSecondsWholeDigits; ++n) {
      out_.push_back('0');
    }
    out_.append(seconds);
  }
  if (decimalComma) decimalCommaFrom(out_, from);
}


void OutputWriter::csvText(std::string_view text) {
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

// `line` must have been read from this same `text`, because its offsets are applied to it.
void OutputWriter::point(std::string_view text, const InputLine& line, const meridax::Point& p) {
  const bool heightReplaced = fromKind_ == Kind::geocentric || toKind_ == Kind::geocentric;
  switch (options_.format) {
    case OutputFormat::fixed: {
      PointRecord record;
      record.name.fill(' ');
      for (std::size_t i = 0; i < line.name.size() && i < record.name.size(); ++i) record.name[i] = line.name[i];
      record.y = p.y;
      record.x = p.x;
      record.h = p.h;
      // The kinds of the library and of the point files are numbered alike.
      writePointRecord(*fixed_, static_cast<SystemKind>(toKind_), record);
      return;
    }
    case OutputFormat::csv: {
      csvText(line.name);
      out_.push_back(',');
      if (toKind_ == Kind::geocentric) {
        metres(p.x, false);
        out_.push_back(',');
        metres(p.y, false);
        out_.push_back(',');
        metres(p.h, false);
      } else {
        if (toKind_ == Kind::ellipsoidal) {
          angle(p.y, false);
          out_.push_back(',');
          angle(p.x, false);
        } else {
          metres(p.y, false);
          out_.push_back(',');
          metres(p.x, false);
        }
        out_.push_back(',');
        // The comma before it is written either way, so a missing or NaN height leaves an empty
        // column and the rest stays in the fifth.
        if ((line.hasHeight || heightReplaced) && !std::isnan(p.h)) metres(p.h, false);
      }
      out_.push_back(',');
      csvText(line.rest);
      out_.push_back('\n');
      return;
    }
    case OutputFormat::text: {
      const bool comma = line.decimalComma;
      const char sep = line.separator;
      // In "K1 650000 200000 tree" the values span 3 to 16: "K1 " and " tree" are copied as
      // written, the new values go between.
      out_.append(text.substr(0, line.valuesBegin));
      if (toKind_ == Kind::geocentric) {
        metres(p.x, comma);
        out_.push_back(sep);
        metres(p.y, comma);
        out_.push_back(sep);
        metres(p.h, comma);
      } else {
        if (toKind_ == Kind::ellipsoidal) {
          angle(p.y, comma);
          out_.push_back(sep);
          angle(p.x, comma);
        } else {
          metres(p.y, comma);
          out_.push_back(sep);
          metres(p.x, comma);
        }
        // Has to agree with the span readInputLine() set. Between two systems that are neither
        // geocentric nor ETRS89, the old height lies behind valuesEnd and is copied with the tail,
        // so writing it here would give it twice.
        if ((fromKind_ == Kind::geocentric || (line.hasHeight && etrs89_)) && !std::isnan(p.h)) {
          out_.push_back(sep);
          metres(p.h, comma);
        }
      }
      out_.append(text.substr(line.valuesEnd));
      out_.push_back('\n');
      return;
    }
  }
}

}  // namespace mx::filter
