// The line ends of the filter's input: LF, CR LF and a lone CR each end
// one line.  A text here is a run of whole lines, the last of them without
// its end only at the end of an input.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "line_block.hpp"

namespace mx::filter {

// Just after the last line end of `text`, or 0 when it has none.
std::size_t afterLastLineEnd(std::string_view text);

// Just after the first line end of `text` (with the LF of a CR LF), or 0.
std::size_t afterFirstLineEnd(std::string_view text);

// The lines of `text`: one for each line end, and one for text after the last.
long countLines(std::string_view text);

// The lines of the block as the reader left them, numbered from its first.
void splitLines(LineBlock& block);

}  // namespace mx::filter
