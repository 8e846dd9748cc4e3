#include "console_channel.hpp"

#include <string>
#include <unistd.h>
#include <vector>

#include "code_page.hpp"
#include "disk_file.hpp"
#include "utf8_code_page.hpp"

namespace mx::inline terminal {

namespace {

// A character takes at most four bytes in UTF-8: the bytes of a typed line
// that can hold its first kLineColumnsKept characters.
constexpr std::size_t kUtf8BytesKept = 4 * kLineColumnsKept;
// What the console keeps of the screen written since the last answer: the
// question is in its last lines.
constexpr std::size_t kAskedKept = 4096;

constexpr auto kRefusedBefore = codeText("*** A beírt \"");
constexpr auto kRefusedAfter = codeText("\" karakter nincs a program kódlapján, kérem újra! ***");
constexpr auto kMalformed = codeText("*** A beírt sor nem UTF-8 szöveg, kérem újra! ***");
// The message stands where a layout (/, 8X, ...) puts it: the first of the
// eight columns is line control.
constexpr std::string_view kMessageIndent = "       ";
constexpr std::string_view kCrLf = "\r\n";

// A typed line ends as a line of a disk file does: with LF, CR LF or a CR
// alone, of which only the first `kept` bytes are kept.  The LF that may
// follow a CR is looked for only when the next line is read, so that a CR
// typed last does not wait for more input.
LineRead readStdioLine(std::FILE* in, std::string& line, bool& afterCr, std::size_t kept) {
  line.clear();
  int c = getc_unlocked(in);
  if (afterCr && c == '\n') c = getc_unlocked(in);
  afterCr = false;
  for (; c != EOF && c != '\n' && c != '\r'; c = getc_unlocked(in)) {
    if (line.size() < kept) line.push_back(static_cast<char>(c));
  }
  afterCr = c == '\r';
  if (c == EOF && (line.empty() || std::ferror(in))) return std::ferror(in) ? LineRead::error : LineRead::endOfFile;
  return LineRead::line;
}

// A line of the screen without its line control bytes.
std::string withoutLineControl(std::string_view line) {
  std::string shown;
  for (const char c : line) {
    if (c != '\r' && c != '\f' && c != '\b') shown.push_back(c);
  }
  return shown;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

class ConsoleChannel final : public Channel {
 public:
  ConsoleChannel(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

  void put(std::string_view bytes) override {
    if (encoding_ == ConsoleEncoding::codePage) {
      std::fwrite(bytes.data(), 1, bytes.size(), out_);
      return;
    }
    remember(bytes);
    shown_.clear();
    appendAsUtf8(bytes, shown_);
    std::fwrite(shown_.data(), 1, shown_.size(), out_);
  }
  void flush() override { std::fflush(out_); }

  LineRead getLine(std::string& line) override {
    if (encoding_ == ConsoleEncoding::codePage) return readStdioLine(in_, line, afterCr_, kLineColumnsKept);
    for (;;) {
      const LineRead got = readStdioLine(in_, typed_, afterCr_, kUtf8BytesKept);
      if (got != LineRead::line) {
        line.clear();
        return got;
      }
      const TypedLine typed = codePageFromUtf8(typed_, line, kLineColumnsKept);
      if (typed.taken()) {
        asked_.clear();
        return got;
      }
      askAgain(typed);
    }
  }

  bool isKeyboard() const override { return true; }
  void setEncoding(ConsoleEncoding encoding) override { encoding_ = encoding; }
  ConsoleEncoding encoding() const override { return encoding_; }
  // A screen that cannot take the listing (a full disk behind a redirection).
  bool failed() const override { return std::ferror(out_) != 0; }
  CloseResult close() override {
    const bool flushed = std::fflush(out_) == 0;
    return {flushed && std::ferror(out_) == 0, {}};
  }

 private:
  void remember(std::string_view bytes) {
    asked_.append(bytes);
    if (asked_.size() > kAskedKept) asked_.erase(0, asked_.size() - kAskedKept);
  }

  // The question's lines in the code page, the last one the line the
  // answer is typed on.
  std::string question() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = asked_.find('\n'); end != std::string::npos; end = asked_.find('\n', start)) {
      lines.push_back(withoutLineControl(std::string_view(asked_).substr(start, end - start)));
      start = end + 1;
    }
    lines.push_back(withoutLineControl(std::string_view(asked_).substr(start)));
    std::size_t first = lines.size() - 1;
    while (first > 0 && !isBlank(lines[first - 1])) --first;
    if (lines.size() - first > kQuestionLines) first = lines.size() - 1;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
      if (i > first) text.append(kCrLf);
      text.append(lines[i]);
    }
    return text;
  }

  // The typed line is not taken: an empty line, the reason, the question.
  void askAgain(const TypedLine& typed) {
    std::string message(kCrLf);
    message.append(kMessageIndent);
    if (typed.status == TypedLine::Status::refusedCharacter) {
      appendAsUtf8(kRefusedBefore.view(), message);
      appendUtf8Character(typed.refused, message);
      appendAsUtf8(kRefusedAfter.view(), message);
    } else {
      appendAsUtf8(kMalformed.view(), message);
    }
    message.append(kCrLf);
    appendAsUtf8(question(), message);
    std::fwrite(message.data(), 1, message.size(), out_);
    std::fflush(out_);
  }

  std::FILE* in_;
  std::FILE* out_;
  ConsoleEncoding encoding_ = ConsoleEncoding::codePage;
  bool afterCr_ = false;
  std::string shown_;  // the UTF-8 form of the bytes being put
  std::string typed_;  // the typed line in UTF-8
  std::string asked_;  // the screen written since the last answer, code page
};

}  // namespace

std::unique_ptr<Channel> makeConsoleChannel(std::FILE* in, std::FILE* out) {
  return std::make_unique<ConsoleChannel>(in, out);
}

void putErrorOutput(std::string_view codePage, ConsoleEncoding consoleEncoding) {
  if (consoleEncoding == ConsoleEncoding::utf8 && ::isatty(STDERR_FILENO)) {
    std::string shown;
    appendAsUtf8(codePage, shown);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
  } else {
    std::fwrite(codePage.data(), 1, codePage.size(), stderr);
  }
}

}  // namespace mx::terminal
