#include "text_stream.hpp"

#include "code_page.hpp"
#include "console_channel.hpp"
#include "devices.hpp"
#include "run_fault.hpp"

namespace mx::inline terminal {

namespace {

class DiskFileChannel final : public Channel {
 public:
  explicit DiskFileChannel(std::unique_ptr<DiskFile> file) : file_(std::move(file)) {}
  void put(std::string_view bytes) override { file_->write(bytes); }
  LineRead getLine(std::string& line) override { return file_->readLine(line); }
  bool failed() const override { return file_->writeFailed() || file_->readFailed(); }
  bool dataAfterEndMark() const override { return file_->dataAfterEndMark(); }
  bool cutHere() override { return file_->cutHere(); }
  bool replacesOlderFile() const override { return file_->replacesOlderFile(); }
  CloseResult close() override { return {file_->close(), {}}; }
  void abandon() override { file_->abandon(); }

 private:
  std::unique_ptr<DiskFile> file_;
};

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kNewPage = "\r\n\f\b \r";
constexpr std::string_view kOverprint = "\r";
constexpr std::string_view kEmptyLineFirst = "\r\n\r\n";

std::string_view lineControlBytes(char control, bool lineOpen) {
  switch (control) {
    case '1': return kNewPage;
    case '+': return kOverprint;
    case '0': return lineOpen ? kEmptyLineFirst : kCrLf;
    default: return lineOpen ? kCrLf : std::string_view{};
  }
}

}  // namespace

TextStream::TextStream(std::string name, StreamKind kind, std::unique_ptr<Channel> channel)
    : name_(std::move(name)), kind_(kind), owned_(std::move(channel)), channel_(owned_.get()),
      control_(&ownControl_) {}

TextStream::TextStream(std::string name, TextStream& device)
    : name_(std::move(name)), kind_(StreamKind::device), channel_(device.channel_), control_(device.control_) {}

// A disk file left unclosed was not finished: what it was to replace stays.
TextStream::~TextStream() {
  if (kind_ == StreamKind::disk) abandon();
  else close();
}

void TextStream::putRecord(std::string_view record, bool stay) {
  if (closed_) return;
  std::string& out = scratch_;
  out.clear();
  if (kind_ == StreamKind::disk) {
    out.append(record);
    out.append(kCrLf);
    channel_->put(out);
    return;
  }
  LineControl& lc = *control_;
  if (lc.continueLine) {
    out.append(record.empty() ? std::string_view(" ") : record);
  } else {
    out.append(lineControlBytes(record.empty() ? ' ' : record.front(), lc.lineOpen));
    if (!record.empty()) out.append(record.substr(1));
  }
  channel_->put(out);
  lc.lineOpen = true;
  lc.continueLine = stay;
}

LineRead TextStream::getRecord(std::string& line) {
  if (closed_) {
    line.clear();
    return LineRead::endOfFile;
  }
  LineControl& lc = *control_;
  if (channel_->isKeyboard()) {
    if (lc.lineOpen && !lc.continueLine) channel_->put(kCrLf);
    channel_->flush();
  }
  const LineRead got = channel_->getLine(line);
  if (channel_->isKeyboard()) {
    lc = LineControl{};
    if (got != LineRead::line) throw Fault(FaultKind::inputEnded, name_);
  }
  if (got == LineRead::line) ++linesRead_;
  return got;
}

bool TextStream::close() {
  if (closed_) return true;
  closed_ = true;
  if (!owned_) {
    channel_->flush();
    return true;
  }
  const bool lostBefore = channel_->failed();
  const CloseResult result = owned_->close();
  if (!result.fault.empty() && kind_ == StreamKind::device) {
    // Told on the console on a line of its own, as the layout
    // (/, " *** ", A, " ***") writes it.
    TextStream& con = console();
    con.putRecord("", false);
    con.putRecord(std::string(" *** ") + result.fault + " ***", false);
    con.channel_->flush();
  }
  return result.ok && !lostBefore;
}

void TextStream::abandon() {
  if (closed_) return;
  closed_ = true;
  if (owned_) owned_->abandon();
}

TextStream& console() {
  static TextStream stream("CON", StreamKind::device, makeConsoleChannel());
  return stream;
}

std::string diskFileName(std::string_view typed) {
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
  return std::string(typed);
}

std::unique_ptr<TextStream> openStream(std::string_view typedName, OpenMode mode, int* error) {
  const std::string name = diskFileName(typedName);
  if (const auto device = deviceNamed(name)) {
    if (*device == Device::console) return std::make_unique<TextStream>(name, console());
    auto channel = openDeviceChannel(*device, mode == OpenMode::readExisting, error, console().encoding());
    if (!channel) return nullptr;
    return std::make_unique<TextStream>(name, StreamKind::device, std::move(channel));
  }
  auto file = DiskFile::open(name, mode, error);
  if (!file) return nullptr;
  return std::make_unique<TextStream>(name, StreamKind::disk, std::make_unique<DiskFileChannel>(std::move(file)));
}

std::unique_ptr<TextStream> openStandardOutputStream(std::string name, int* error) {
  auto file = DiskFile::standardOutput(error);
  if (!file) return nullptr;
  // Records as a disk file has them: no line control.
  return std::make_unique<TextStream>(std::move(name), StreamKind::disk,
                                      std::make_unique<DiskFileChannel>(std::move(file)));
}

}  // namespace mx::terminal
