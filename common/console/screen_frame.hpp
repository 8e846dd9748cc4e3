// The frames of the console screens, in the code page's box characters.
// A frame is drawn piece by piece: every piece is an output record of its
// own that stays on the line, so the next piece continues it.
#pragma once

#include <span>
#include <string_view>

#include "code_page.hpp"
#include "record_io.hpp"

namespace mx::inline terminal::frame {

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

// The menu box of both programs, after an empty line, 12 columns in:
//
//   ┌──────┐
//   │line 1│
//   │ ...  │
//   └──────┘
//
// `width` is the width of the lines inside the frame.
inline void framedMenu(TextStream& stream, int width, std::span<const std::string_view> lines) {
  static constexpr auto kTop = layout(R"((/, 12X, A, \))");
  static constexpr auto kLine = layout(R"((12X, A, A, A))");
  static constexpr auto kLastLine = layout(R"((12X, A, A, A, /, 12X, A, \))");
  write<kTop>(stream, topLeft);
  horizontalLine(stream, width);
  write<kLastPiece>(stream, topRight);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) write<kLine>(stream, vertical, lines[i], vertical);
  write<kLastLine>(stream, vertical, lines.back(), vertical, bottomLeft);
  horizontalLine(stream, width);
  write<kLastPiece>(stream, bottomRight);
}

}  // namespace mx::terminal::frame
