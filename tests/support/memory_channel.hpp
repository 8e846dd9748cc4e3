// A channel held in memory, standing in for the console or a file in tests:
// the bytes written collect in `out`, the lines to read come from `lines`.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "channel.hpp"
#include "text_stream.hpp"

namespace mx::testing {

class MemoryChannel final : public Channel {
 public:
  explicit MemoryChannel(bool keyboard = false) : keyboard_(keyboard) {}
  void put(std::string_view bytes) override { out.append(bytes); }
  LineRead getLine(std::string& line) override {
    if (lines.empty()) {
      line.clear();
      return LineRead::endOfFile;
    }
    line = std::move(lines.front());
    lines.pop_front();
    return LineRead::line;
  }
  bool isKeyboard() const override { return keyboard_; }
  CloseResult close() override { return {}; }

  std::string out;
  std::deque<std::string> lines;

 private:
  bool keyboard_;
};

// A stream of the given kind over a memory channel, with access to both.
struct MemoryStream {
  explicit MemoryStream(StreamKind kind, std::deque<std::string> input = {}, bool keyboard = false) {
    auto owned = std::make_unique<MemoryChannel>(keyboard);
    owned->lines = std::move(input);
    channel = owned.get();
    stream = std::make_unique<TextStream>("TEST", kind, std::move(owned));
  }
  MemoryChannel* channel;
  std::unique_ptr<TextStream> stream;
};

}  // namespace mx::testing
