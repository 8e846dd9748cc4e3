// A real terminal for the programs: a tmux session of its own in a test's
// directory, in the C.UTF-8 locale, lines typed with send-keys, the screen
// read back with capture-pane.  Every wait has a deadline; the tmux server
// is killed when the terminal goes.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "file_bytes.hpp"

namespace mx::testing {

namespace fs = std::filesystem;

// `s` as one word of a shell command line.
inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Terminal {
 public:
  explicit Terminal(fs::path dir) : dir_(std::move(dir)) {
    writeBytes(dir_ / "tmux.conf", "set -g remain-on-exit on\nset -g history-limit 50000\nset -g status off\n");
  }
  ~Terminal() { tmux("kill-server"); }

  // The tmux command line with the test's socket and configuration.
  int tmux(const std::string& args, const std::string& redirect = ">/dev/null 2>&1") const {
    const std::string command = "env -u TMUX LC_ALL=C.UTF-8 LANG=C.UTF-8 tmux -S " + quoted((dir_ / "tmux.sock").string()) +
                                " -f " + quoted((dir_ / "tmux.conf").string()) + " " + args + " " + redirect;
    return std::system(command.c_str());
  }

  // Runs `shellCommand` in a new window of 110 × 50 in the test's directory.
  bool start(const std::string& shellCommand) {
    tmux("kill-session -t mx");
    return tmux("new-session -d -s mx -x 110 -y 50 -c " + quoted(dir_.string()) + " " + quoted(shellCommand)) == 0;
  }

  // The whole screen with its history, as UTF-8 text.
  std::string screen() const {
    const fs::path file = dir_ / "screen.txt";
    tmux("capture-pane -p -J -S - -E - -t mx", "> " + quoted(file.string()) + " 2>/dev/null");
    return readBytes(file);
  }

  // Waits until the screen shows `text`; false when the deadline passes.
  bool waitFor(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(20)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Types a line and Enter.
  void type(const std::string& line) const {
    if (!line.empty()) tmux("send-keys -t mx -l " + quoted(line));
    tmux("send-keys -t mx Enter");
  }

  // Presses a key by its tmux name (C-d, Escape).
  void press(const std::string& key) const { tmux("send-keys -t mx " + key); }

  // Whether the program in the window has ended; waits up to the limit.
  bool ended(std::chrono::seconds limit = std::chrono::seconds(20)) const {
    const fs::path file = dir_ / "dead.txt";
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      tmux("display-message -p -t mx '#{pane_dead}'", "> " + quoted(file.string()) + " 2>/dev/null");
      if (readBytes(file).rfind("1", 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  fs::path dir_;
};

}  // namespace mx::testing
