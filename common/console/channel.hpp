// Where the bytes of a text stream go and where its lines come from: the
// console, the printer spooler, a serial port, a disk file, or nowhere.
#pragma once

#include <string>
#include <string_view>

#include "console_encoding.hpp"
#include "disk_file.hpp"

namespace mx::inline terminal {

struct CloseResult {
  bool ok = true;
  std::string fault;  // what went wrong, for the operator (code-page bytes)
};

class Channel {
 public:
  virtual ~Channel() = default;
  virtual void put(std::string_view bytes) = 0;
  // Shows what has been put so far (before the operator is asked to type).
  virtual void flush() {}
  virtual LineRead getLine(std::string& line) = 0;
  // The operator types the lines of this channel.
  virtual bool isKeyboard() const { return false; }
  // How the terminal behind the channel writes letters; only the console
  // has a terminal, every other channel carries the code page as it is.
  virtual void setEncoding(ConsoleEncoding) {}
  virtual ConsoleEncoding encoding() const { return ConsoleEncoding::codePage; }
  virtual bool failed() const { return false; }
  // A file's read ended at a DOS end mark with data after it.
  virtual bool dataAfterEndMark() const { return false; }
  virtual bool cutHere() { return true; }
  // What is written here will replace a plain file that was there.
  virtual bool replacesOlderFile() const { return false; }
  virtual CloseResult close() = 0;
  // Releases the channel without writing out what it still holds.
  virtual void abandon() { (void)close(); }
};

}  // namespace mx::terminal
