// The standard output and the error output of a filter run, written a
// converted block at a time in the order of the input: each note on the
// error output after the output lines before it, so that both streams,
// and the two on one terminal, come in line order whatever the number of
// threads.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "line_block.hpp"

namespace mx::filter {

// A line on the error output: "meridax: " and the text.
void reportError(std::string_view text, std::FILE* to = stderr);

class FilterOutput {
 public:
  FilterOutput(std::FILE* out, std::FILE* err);

  void put(std::string_view bytes);
  // The block's lines and notes; false once --strict stopped the run.
  bool write(const LineBlock& block);
  // Writes out what is held; false when the standard output failed (told).
  bool finish();

  bool anyRefused() const { return refused_ > 0; }

 private:
  std::FILE* out_;
  std::FILE* err_;
  // Both streams lead to one file (a terminal, 2>&1): each note goes out
  // between the lines around it.  Otherwise each stream's bytes are the
  // same without that, and a block's notes go out in one write.
  bool oneFile_;
  std::string notes_;  // a block's notes, each a line
  long refused_ = 0;
  int outputError_ = 0;  // errno of the first write that failed
};

}  // namespace mx::filter
