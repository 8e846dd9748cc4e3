#include "utf8_code_page.hpp"

namespace mx::inline terminal {

namespace {

// The characters of the bytes 80..FF, sixteen to a row.
constexpr char16_t kUpperHalf[128] = {
    // 80: accented letters; 8F is Á
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C1,
    // 90: 93 is ő, 96 is ű
    0x00C9, 0x00E6, 0x00C6, 0x0151, 0x00F6, 0x00F2, 0x0171, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // A0: accented letters and signs
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // B0: shades and frame pieces
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // C0: frame pieces
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // D0: frame pieces and blocks
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0: Greek letters and mathematical signs
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // F0: mathematical signs; FF is the no-break space
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The menu arrows among the control bytes; the others (CR, LF, FF, BS...)
// stay line control.
constexpr unsigned char kRightArrowByte = 0x10;
constexpr unsigned char kDownArrowByte = 0x19;
constexpr char32_t kRightArrow = U'►';
constexpr char32_t kDownArrow = U'↓';

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// The smallest character each sequence length may carry (shorter forms of
// a character are not UTF-8).
constexpr char32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

char32_t shownCharacter(unsigned char byte) {
  if (byte >= 0x80) return kUpperHalf[byte - 0x80];
  if (byte == kRightArrowByte) return kRightArrow;
  if (byte == kDownArrowByte) return kDownArrow;
  return byte;
}

std::optional<unsigned char> codePageByte(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  if (character == kRightArrow) return kRightArrowByte;
  if (character == kDownArrow) return kDownArrowByte;
  for (unsigned i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

void appendUtf8Character(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void appendAsUtf8(std::string_view codePage, std::string& utf8) {
  for (const char byte : codePage) appendUtf8Character(shownCharacter(static_cast<unsigned char>(byte)), utf8);
}

TypedLine codePageFromUtf8(std::string_view utf8, std::string& codePage, std::size_t kept) {
  codePage.clear();
  std::size_t i = 0;
  while (i < utf8.size() && codePage.size() < kept) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) return {TypedLine::Status::malformed};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return {TypedLine::Status::malformed};
      c = (c << 6) | (next & 0x3F);
    }
    if (length > 1 && (c < kSmallestOfLength[length] || c > kLastCharacter || (c >= kFirstSurrogate && c <= kLastSurrogate))) {
      return {TypedLine::Status::malformed};
    }
    const auto byte = codePageByte(c);
    if (!byte) return {TypedLine::Status::refusedCharacter, c};
    codePage.push_back(static_cast<char>(*byte));
    i += length;
  }
  return {};
}

}  // namespace mx::terminal
