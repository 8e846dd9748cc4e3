// Expected console bytes, written record by record as a layout produces
// them: the first character of a record is line control (blank: a new line
// when one is open; 0: an empty line first; 1: a new page), a record that
// stays on the line is continued whole by the next, and a keyboard read
// ends an open line unless the prompt stayed on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "code_page_text.hpp"

namespace mx::testing {

class Transcript {
 public:
  // One record, its text in UTF-8.
  Transcript& record(std::string_view utf8, bool stay = false) {
    const std::string text = cp(utf8);
    if (continued_) {
      bytes_ += text.empty() ? std::string(" ") : text;
    } else {
      const char control = text.empty() ? ' ' : text[0];
      if (control == '1') bytes_ += "\r\n\f\b \r";
      else if (control == '+') bytes_ += "\r";
      else if (control == '0') bytes_ += open_ ? "\r\n\r\n" : "\r\n";
      else if (open_) bytes_ += "\r\n";
      if (!text.empty()) bytes_ += text.substr(1);
    }
    open_ = true;
    continued_ = stay;
    return *this;
  }
  Transcript& stay(std::string_view utf8) { return record(utf8, true); }
  Transcript& empty(int count = 1) {
    for (int i = 0; i < count; ++i) record("");
    return *this;
  }
  // The operator types a line.
  Transcript& typed() {
    if (open_ && !continued_) bytes_ += "\r\n";
    open_ = continued_ = false;
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  bool open_ = false;
  bool continued_ = false;
};

}  // namespace mx::testing
