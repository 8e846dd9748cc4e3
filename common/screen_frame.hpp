// The frames of the console screens, in the code page's box characters.
// A frame is drawn piece by piece: every piece is an output record of its
// own that stays on the line, so the next piece continues it.
#pragma once

#include "code_page.hpp"
#include "record_io.hpp"

namespace mx::frame {

inline constexpr auto topLeft = codeText("┌");
inline constexpr auto topRight = codeText("┐");
inline constexpr auto bottomLeft = codeText("└");
inline constexpr auto bottomRight = codeText("┘");
inline constexpr auto vertical = codeText("│");
inline constexpr auto horizontal = codeText("─");

// One piece that stays on the line, and one that ends it.
inline constexpr auto kPiece = layout(R"((A, \))");
inline constexpr auto kLastPiece = layout(R"((A))");

// `width` horizontal pieces, each a record of its own.
inline void horizontalLine(TextStream& stream, int width) {
  for (int i = 0; i < width; ++i) write<kPiece>(stream, horizontal);
}

}  // namespace mx::frame
