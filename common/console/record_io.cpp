/*
 * Writes, checks and reads records by handing a layout to walkLayout together with a sink, whose
 * methods do the work for fields, literals, skips and record ends. WriteSink builds each record in
 * the stream's own buffer, FitSink formats numbers into a scratch string just to look for
 * asterisks, and ReadSink takes columns from the stream's current line. In the forms with run-time
 * lists an item may not suit its descriptor; it is then written as asterisks or read as bad data.
 */
#include "record_io.hpp"

#include <algorithm>
#include <limits>

#include "field_input.hpp"
#include "field_output.hpp"

namespace mx::inline terminal {

namespace {

constexpr int kDoubleDigits = 16;  // significant digits taken from a double
constexpr int kSingleDigits = 7;   // ... and from a single-precision value

class WriteSink {
 public:
  WriteSink(TextStream& stream, std::span<const OutItem> items, std::string& record)
      : stream_(stream), items_(items), record_(record) {}

  bool field(const Descriptor& d, std::size_t index) {
    padToPosition();
    const OutItem& item = items_[index];
    const bool real = item.kind == ItemKind::real || item.kind == ItemKind::single;
    // OutItem widens a float to double, so 0.1f arrives as 0.10000000149...; taking 7 digits keeps
    // that tail out of the output.
    const int digits = item.kind == ItemKind::single ? kSingleDigits : kDoubleDigits;
    switch (d.op) {
      case Op::integer:
        if (item.kind == ItemKind::integer) appendInteger(record_, item.integer, d.width);
        else record_.append(d.width, '*');
        break;
      case Op::fixed:
        if (real) appendFixed(record_, item.real, d.width, d.decimals, digits);
        else record_.append(d.width, '*');
        break;
      case Op::exponent:
        if (real) appendExponent(record_, item.real, d.width, d.decimals, digits);
        else record_.append(d.width, '*');
        break;
      default:
        // An item of the wrong kind, a masked one included, gets d.width asterisks, so the columns
        // after it stay in place.
        if (item.kind == ItemKind::text) appendText(record_, item.text, d.width);
        else record_.append(d.width, '*');
        break;
    }
    position_ = record_.size();
    return true;
  }
  void literal(std::string_view text) {
    padToPosition();
    record_.append(text);
    position_ = record_.size();
  }
  // Skipped columns become blanks only if something follows in the record.
  void skip(std::size_t columns) { position_ += columns; }
  bool recordEnd() {
    stream_.putRecord(record_, false);
    // Both are reset together: an old position_ would make the next record start with blanks.
    record_.clear();
    position_ = 0;
    return true;
  }
  void finish(bool stay) { stream_.putRecord(record_, stay); }

 private:
  void padToPosition() {
    // After "AB" and a skip of 3 the record holds 2 characters and position_ is 5, so the next
    // field or literal first adds 3 blanks. If nothing follows, the record ends at "AB".
    if (record_.size() < position_) record_.append(position_ - record_.size(), ' ');
  }

  TextStream& stream_;
  std::span<const OutItem> items_;
  std::string& record_;
  std::size_t position_ = 0;
};

// Formats each number as a write would, and notes a field of asterisks.
class FitSink {
 public:
  explicit FitSink(std::span<const OutItem> items) : items_(items) {}

  bool field(const Descriptor& d, std::size_t index) {
    const OutItem& item = items_[index];
    // Texts are passed over, since an asterisk in a text is ordinary content and no sign of
    // overflow.
    if (d.op == Op::text) return true;
    field_.clear();
    const bool real = item.kind == ItemKind::real || item.kind == ItemKind::single;
    const int digits = item.kind == ItemKind::single ? kSingleDigits : kDoubleDigits;
    if (d.op == Op::integer && item.kind == ItemKind::integer) appendInteger(field_, item.integer, d.width);
    else if (d.op == Op::fixed && real) appendFixed(field_, item.real, d.width, d.decimals, digits);
    else if (d.op == Op::exponent && real) appendExponent(field_, item.real, d.width, d.decimals, digits);
    else field_.assign(1, '*');
    // Once false, fits_ stays false, so one number too wide settles the answer for the whole list.
    fits_ = fits_ && field_.find('*') == std::string::npos;
    return true;
  }
  void literal(std::string_view) {}
  void skip(std::size_t) {}
  bool recordEnd() { return true; }
  void finish(bool) {}

  bool fits() const { return fits_; }

 private:
  std::span<const OutItem> items_;
  std::string field_;
  bool fits_ = true;
};

class ReadSink {
 public:
  ReadSink(TextStream& stream, std::span<const InTarget> targets, std::string& line)
      : stream_(stream), targets_(targets), line_(line) {}

  bool field(const Descriptor& d, std::size_t index) {
    const InTarget& target = targets_[index];
    if (d.op == Op::text) {
      if (target.type != InTarget::Type::text) return fault(index);
      // A width of 0 stands for the target's own length.
      readText(d.width == 0 ? target.length : d.width, target);
      return true;
    }
    const NumericField f = takeNumericField(line_, position_, d.width);
    if (!store(d, f.view(), target)) return fault(index);
    return true;
  }
  void literal(std::string_view) {}
  // The position stops at the line's end: from 8 in a line of 10, a skip of 5 gives 10, not 13.
  // Otherwise the unsigned subtraction in readText would wrap round.
  void skip(std::size_t columns) { position_ = std::min(line_.size(), position_ + columns); }
  bool recordEnd() {
    if (!nextLine()) return false;
    return true;
  }
  void finish(bool) {}

  // The first line of the operation.
  bool nextLine() {
    position_ = 0;
    const LineRead got = stream_.getRecord(line_);
    if (got == LineRead::line) return true;
    // A read error gets the same code as bad data; ioError_ tells the two apart for readOrFault.
    status_.code = got == LineRead::endOfFile ? ReadStatus::endOfFile : ReadStatus::badData;
    ioError_ = got == LineRead::error;
    return false;
  }

  ReadStatus status() const { return status_; }
  std::size_t badItem() const { return badItem_; }
  bool ioError() const { return ioError_; }

 private:
  bool fault(std::size_t index) {
    status_.code = ReadStatus::badData;
    // Items count from 1, which leaves 0 to mean that no field was at fault.
    badItem_ = index + 1;
    return false;
  }

  // Aw into a target of length L: the w columns, of which the leftmost w - L
  // are passed over when w > L; the target is padded with blanks.
  void readText(std::size_t width, const InTarget& target) {
    char* out = static_cast<char*>(target.place);
    const std::size_t available = std::min(width, line_.size() - position_);
    // Ten columns "ABCDEFGHIJ" read into 4 characters pass over 6 and give "GHIJ". If the line
    // ends after "G", available is 7 and the target becomes "G" and three blanks. No more than
    // target.length characters are ever copied.
    const std::size_t passOver = width > target.length ? width - target.length : 0;
    std::size_t n = 0;
    for (std::size_t i = passOver; i < available; ++i) out[n++] = line_[position_ + i];
    std::fill(out + n, out + target.length, ' ');
    position_ += available;
  }

  static bool store(const Descriptor& d, std::string_view f, const InTarget& target) {
    using Type = InTarget::Type;
    if (d.op == Op::integer) {
      // The value is parsed in 64 bits and checked before it is narrowed: 40000 suits an int32
      // target but is refused for an int16 one, which keeps its old value.
      std::int64_t v = 0;
      if (target.type == Type::int32) {
        if (!parseInteger(f, v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
          return false;
        *static_cast<std::int32_t*>(target.place) = static_cast<std::int32_t>(v);
        return true;
      }
      if (target.type == Type::int16) {
        if (!parseInteger(f, v) || v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max())
          return false;
        *static_cast<std::int16_t*>(target.place) = static_cast<std::int16_t>(v);
        return true;
      }
      return false;
    }
    if (target.type == Type::real) return parseReal(f, d.decimals, *static_cast<double*>(target.place));
    if (target.type == Type::single) return parseReal(f, d.decimals, *static_cast<float*>(target.place));
    return false;
  }

  TextStream& stream_;
  std::span<const InTarget> targets_;
  std::string& line_;
  std::size_t position_ = 0;
  ReadStatus status_{};
  std::size_t badItem_ = 0;
  bool ioError_ = false;
};

struct ReadOutcome {
  ReadStatus status;
  std::size_t badItem;
  bool ioError;
};

ReadOutcome readOperation(TextStream& stream, const LayoutView& layout, std::span<const InTarget> targets) {
  ReadSink sink(stream, targets, stream.lineBuffer());
  // The first line must be there before the walk, as fields work on the current line; record ends
  // fetch the later ones. A read without targets therefore still uses up a line.
  if (sink.nextLine()) walkLayout(layout, targets.size(), sink);
  return {sink.status(), sink.badItem(), sink.ioError()};
}

}  // namespace

void write(TextStream& stream, const LayoutView& layout, std::span<const OutItem> items) {
  std::string& record = stream.recordBuffer();
  // The buffer belongs to the stream and still holds the last record of the previous write,
  // because finish does not clear it.
  record.clear();
  WriteSink sink(stream, items, record);
  walkLayout(layout, items.size(), sink);
}

bool fitsFields(const LayoutView& layout, std::span<const OutItem> items) {
  FitSink sink(items);
  walkLayout(layout, items.size(), sink);
  return sink.fits();
}

ReadStatus read(TextStream& stream, const LayoutView& layout, std::span<const InTarget> targets) {
  return readOperation(stream, layout, targets).status;
}

std::optional<Fault> readOrFault(TextStream& stream, const LayoutView& layout, std::span<const InTarget> targets) {
  const ReadOutcome outcome = readOperation(stream, layout, targets);
  if (outcome.status.read()) return std::nullopt;
  if (outcome.status.atEnd()) return Fault(FaultKind::unexpectedEnd, stream.name());
  // This test has to come before the bad-data report: a read error also carries the badData code
  // and would be reported as item 0 of a line.
  if (outcome.ioError) return Fault(FaultKind::readError, stream.name());
  return Fault(FaultKind::badData, stream.name(), stream.linesRead(), static_cast<long>(outcome.badItem));
}

}  // namespace mx::terminal
