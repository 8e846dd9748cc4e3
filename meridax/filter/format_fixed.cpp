// fixed: the output-file layout of the meridax dialogue (point_file.hpp),
// CR LF line ends, so that its files and these interchange.  A point file
// holds points only: lines that pass through are left out.  Its name
// columns hold 10 characters, every record has a height, and a number
// wider than its field refuses the line (the dialogue would write it as
// asterisks, which no job reads back).
#include "channel.hpp"
#include "output_format.hpp"
#include "point_file.hpp"
#include "point_set.hpp"
#include "text_stream.hpp"

namespace mx::filter {

namespace {

// The records of the layout go straight into the output buffer.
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

constexpr FormatLimits kPointFileLimits{
    .nameColumns = PointSet::nameLength, .heightNeeded = true, .codePageNames = true};

// The name's value in the code page the dialogue reads: a UTF-8 name's
// letters as its bytes, a CSV field without its quotes.
PointRecord recordOf(const LineOut& l) {
  const CodePageName inCodePage = codePageName(fieldValue(l.line->name), l.line->encoding);
  const std::string_view name = inCodePage.bytes;
  PointRecord record;
  record.name.fill(' ');
  for (std::size_t i = 0; i < name.size() && i < record.name.size(); ++i) record.name[i] = name[i];
  record.y = l.point->y;
  record.x = l.point->x;
  record.h = l.point->h;
  return record;
}

class FixedFormat final : public LineByLineFormat<FixedFormat> {
 public:
  explicit FixedFormat(const FormatSetting& setting)
      : LineByLineFormat(kPointFileLimits, setting.out),
        // The kinds of the library and of the point files are numbered alike.
        kind_(static_cast<SystemKind>(setting.target)),
        file_("-", StreamKind::disk, std::make_unique<BufferChannel>(setting.out)) {}
  ~FixedFormat() override { (void)file_.close(); }

  void header(const ColumnLayout&) override {}

  void passThrough(std::string_view) {}
  void headerRow(std::string_view) {}

  void point(const LineOut& l) { writePointRecord(file_, kind_, recordOf(l)); }

  bool fitsFields(const LineOut& l) const override { return pointRecordFits(kind_, recordOf(l)); }

 private:
  SystemKind kind_;
  TextStream file_;
};

}  // namespace

std::unique_ptr<OutputFormat> makeFixedFormat(const FormatSetting& setting) {
  return std::make_unique<FixedFormat>(setting);
}

}  // namespace mx::filter
