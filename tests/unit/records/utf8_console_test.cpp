// The console on a UTF-8 terminal: the code page's characters both ways,
// the characters it lacks refused, the choice of the console's encoding,
// and a console channel that asks again when a typed line is refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_page.hpp"
#include "console_channel.hpp"
#include "console_encoding.hpp"
#include "record_io.hpp"
#include "text_stream.hpp"
#include "utf8_code_page.hpp"

namespace mx {
namespace {

// A character and its byte, written out by hand from the code page's
// table (the Hungarian letters of the README, CP437 for the rest).
struct Letter {
  // Becomes the last part of the test's name, so it must be made of ASCII letters, digits and
  // underscores and be unique within its suite.
  const char* name;
  char32_t character;
  unsigned char byte;
};

class BothWays : public testing::TestWithParam<Letter> {};

// The two directions are separate functions, so each is checked against the handwritten pair
// instead of against the other; an error shared by both would otherwise cancel out.
TEST_P(BothWays, ShownAndTyped) {
  const Letter& c = GetParam();
  EXPECT_EQ(shownCharacter(c.byte), c.character);
  EXPECT_EQ(codePageByte(c.character), std::optional<unsigned char>(c.byte));
}

// Not all capitals have a byte: Ő, Ű and Ó are absent here and appear among the refused characters
// below.
INSTANTIATE_TEST_SUITE_P(
    HungarianLetters, BothWays,
    testing::Values(Letter{"a_acute", U'á', 0xA0}, Letter{"e_acute", U'é', 0x82}, Letter{"i_acute", U'í', 0xA1},
                    Letter{"o_acute", U'ó', 0xA2}, Letter{"o_umlaut", U'ö', 0x94}, Letter{"o_double_acute", U'ő', 0x93},
                    Letter{"u_acute", U'ú', 0xA3}, Letter{"u_umlaut", U'ü', 0x81}, Letter{"u_double_acute", U'ű', 0x96},
                    Letter{"A_acute", U'Á', 0x8F}, Letter{"E_acute", U'É', 0x90}, Letter{"U_umlaut", U'Ü', 0x9A},
                    Letter{"O_umlaut", U'Ö', 0x99}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrows sit at 0x10 and 0x19, in the range of the ASCII control codes, yet they are shown as
// characters. Line control such as CR, LF, FF and BS passes through untouched instead.
INSTANTIATE_TEST_SUITE_P(
    FramesAndArrows, BothWays,
    testing::Values(Letter{"top_left", U'┌', 0xDA}, Letter{"horizontal", U'─', 0xC4}, Letter{"top_right", U'┐', 0xBF},
                    Letter{"vertical", U'│', 0xB3}, Letter{"bottom_left", U'└', 0xC0}, Letter{"bottom_right", U'┘', 0xD9},
                    Letter{"double_horizontal", U'═', 0xCD}, Letter{"cross", U'┼', 0xC5},
                    Letter{"right_arrow", U'►', 0x10}, Letter{"down_arrow", U'↓', 0x19}),
    [](const auto& info) { return std::string(info.param.name); });

// Other letters of the code page (CP437) are letters of it too: an old
// file's byte shows as what it is, and typing that letter gives the byte.
INSTANTIATE_TEST_SUITE_P(
    OtherLettersOfTheCodePage, BothWays,
    testing::Values(Letter{"a_umlaut", U'ä', 0x84}, Letter{"c_cedilla", U'Ç', 0x80}, Letter{"sharp_s", U'ß', 0xE1},
                    Letter{"degree", U'°', 0xF8}, Letter{"no_break_space", U'\u00A0', 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

// Checking both directions for each entry also catches duplicates: two entries sharing a byte or a
// character could not both match.
TEST(CodePageTable, EveryTextLetterOfTheProgramsHasItsByte) {
  for (const CodePageEntry& entry : kCodePage) {
    EXPECT_EQ(shownCharacter(entry.byte), entry.unicode) << std::hex << int(entry.byte);
    EXPECT_EQ(codePageByte(entry.unicode), std::optional<unsigned char>(entry.byte)) << std::hex << int(entry.byte);
  }
}

// The way back proves that no two of the 128 upper bytes share a character. The lower bound of
// 0xA0 keeps them off the Unicode control characters U+0080 to U+009F; byte 0xFF, the no-break
// space, lies exactly on it.
TEST(CodePageTable, EveryUpperByteIsOneCharacterAndBack) {
  // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
  // not end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t shown = shownCharacter(static_cast<unsigned char>(byte));
    EXPECT_GE(shown, 0xA0u) << std::hex << byte;
    EXPECT_EQ(codePageByte(shown), std::optional<unsigned char>(static_cast<unsigned char>(byte))) << std::hex << byte;
  }
}

// The text includes the FF BS blank CR run that starts a new page; changing any of these bytes
// would spoil the layout of the screen or paper.
TEST(CodePageTable, LineControlAndAsciiPassUnchanged) {
  std::string shown;
  appendAsUtf8(std::string_view("\r\n\f\b \rA-z 09~\t", 14), shown);
  EXPECT_EQ(shown, std::string("\r\n\f\b \rA-z 09~\t"));
}

// One byte may grow to two or three: 0x93 becomes the two bytes of ő, and 0xDA the three bytes of
// ┌.
TEST(CodePageTable, ScreenTextShownInUtf8) {
  std::string shown;
  appendAsUtf8("D\x96l\x93\xA3t Gy\x93r \x8Fllom\xA0s \xDA\xC4\xBF \x10 \x19", shown);
  EXPECT_EQ(shown, "Dűlőút Győr Állomás ┌─┐ ► ↓");
}

// The reverse of the screen's direction: each accented letter shrinks from two UTF-8 bytes to one
// code page byte, while ASCII letters, digits and blanks stay as they are.
TEST(CodePageTable, TypedTextTakenIntoTheCodePage) {
  std::string bytes;
  const TypedLine typed = codePageFromUtf8("Dűlőút Győr ÉÜÖ 12.5", bytes, kLineColumnsKept);
  EXPECT_TRUE(typed.taken());
  EXPECT_EQ(bytes, "D\x96l\x93\xA3t Gy\x93r \x90\x9A\x99 12.5");
}

// Characters the code page has no byte for, among them the capital
// double-acute letters and the CP437 letters whose bytes hold ő, ű and Á.
struct Refused {
  const char* name;
  const char* typed;
  // The character that has to be reported. In "ár: 5 €" the á has a byte and passes, so the
  // refusal must name the €.
  char32_t character;
};

class RefusedCharacter : public testing::TestWithParam<Refused> {};

// The caller gets the offending character itself, which the console needs for its message. The
// last check confirms that the single-character lookup agrees with the conversion of a whole line.
TEST_P(RefusedCharacter, NamedNeverDropped) {
  std::string bytes;
  const TypedLine typed = codePageFromUtf8(GetParam().typed, bytes, kLineColumnsKept);
  EXPECT_EQ(typed.status, TypedLine::Status::refusedCharacter);
  EXPECT_EQ(typed.refused, GetParam().character);
  EXPECT_EQ(codePageByte(GetParam().character), std::nullopt);
}

// Taking ô, û or Å by their CP437 bytes 0x93, 0x96 and 0x8F would silently turn them into ő, ű and
// Á. The emoji lies above U+FFFF, so it also tests a four-byte sequence.
INSTANTIATE_TEST_SUITE_P(
    NotInTheCodePage, RefusedCharacter,
    testing::Values(Refused{"euro", "ár: 5 €", U'€'}, Refused{"O_double_acute", "GYŐR", U'Ő'},
                    Refused{"U_double_acute", "ŰRHAJÓ", U'Ű'}, Refused{"o_circumflex", "côte", U'ô'},
                    Refused{"u_circumflex", "sûr", U'û'}, Refused{"A_ring", "Ångström", U'Å'},
                    Refused{"O_acute", "Ó", U'Ó'}, Refused{"emoji", "pont \U0001F4CD", U'\U0001F4CD'}),
    [](const auto& info) { return std::string(info.param.name); });

// In order: a sequence cut off by the end of the line, a continuation byte with no lead, overlong
// forms of "/" in two and three bytes, the surrogate U+D800, a five-byte form, and a lead byte
// followed by a blank.
TEST(TypedUtf8, MalformedSequencesRefused) {
  for (const char* bad : {"Gy\xC5", "\x91", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xC5 "}) {
    std::string bytes;
    EXPECT_EQ(codePageFromUtf8(bad, bytes, kLineColumnsKept).status, TypedLine::Status::malformed) << bad;
  }
}

// The limit counts characters, not UTF-8 bytes: ten ő take 20 bytes but fill just 10 columns. The
// € in column 11 lies past the limit, so it does not cause a refusal.
TEST(TypedUtf8, OnlyTheKeptColumnsAreLookedAt) {
  std::string line;
  for (int i = 0; i < 10; ++i) line += "ő";
  line += "€";
  std::string bytes;
  EXPECT_TRUE(codePageFromUtf8(line, bytes, 10).taken());
  EXPECT_EQ(bytes, std::string(10, '\x93'));
}

// --- the console's encoding ------------------------------------------------

struct EncodingCase {
  const char* name;
  std::vector<const char*> arguments;
  // Null stands for a variable that is not set.
  const char* variable;
  bool utf8Terminal;
  ConsoleEncoding expected;
};

class EncodingChoice : public testing::TestWithParam<EncodingCase> {};

// The variable and the terminal's nature are passed in as values, so the cases do not depend on
// the environment the tests run in.
TEST_P(EncodingChoice, FromArgumentsVariableAndTerminal) {
  const EncodingCase& c = GetParam();
  // The program's name takes index 0, as in the argv that main receives.
  std::vector<const char*> argv{"meridax"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  EXPECT_EQ(consoleEncodingFrom(static_cast<int>(argv.size()), argv.data(), c.variable, c.utf8Terminal), c.expected);
}

// The argument outranks the variable, and the variable outranks the terminal: "cp437" turns a
// UTF-8 terminal back to the code page, but --utf8 wins over "cp437". The argument must match
// exactly, so "-utf8" and "--UTF8" are ignored, while the variable is accepted as both "utf-8" and
// "UTF8".
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingChoice,
    testing::Values(
        EncodingCase{"pipedRun", {}, nullptr, false, ConsoleEncoding::codePage},
        EncodingCase{"utf8Terminal", {}, nullptr, true, ConsoleEncoding::utf8},
        EncodingCase{"argument", {"--utf8"}, nullptr, false, ConsoleEncoding::utf8},
        EncodingCase{"argumentAmongOthers", {"--from", "WGS", "--utf8", "x.txt"}, nullptr, false, ConsoleEncoding::utf8},
        EncodingCase{"otherArgumentsOnly", {"--from", "WGS", "-utf8", "--UTF8"}, nullptr, false, ConsoleEncoding::codePage},
        EncodingCase{"variableUtf8", {}, "utf-8", false, ConsoleEncoding::utf8},
        EncodingCase{"variableUtf8Capitals", {}, "UTF8", false, ConsoleEncoding::utf8},
        EncodingCase{"variableCodePageInUtf8Terminal", {}, "cp437", true, ConsoleEncoding::codePage},
        EncodingCase{"emptyVariableLeavesTheTerminal", {}, "", true, ConsoleEncoding::utf8},
        EncodingCase{"argumentBeforeVariable", {"--utf8"}, "cp437", false, ConsoleEncoding::utf8}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a console channel on a UTF-8 terminal -----------------------------------

// A console channel over a typed input and a screen file of its own.
class Utf8Console : public testing::Test {
 protected:
  // Sets up the console with all its input typed in advance and switches it to UTF-8. Tests must
  // call it before they use stream_.
  void open(const std::string& typed) {
    typed_ = typed;
    // fmemopen reads straight from the buffer it is given, so the text has to be in the member
    // typed_ and stay unchanged while in_ is open.
    in_ = fmemopen(typed_.data(), typed_.size(), "r");
    out_ = std::tmpfile();
    ASSERT_NE(in_, nullptr);
    ASSERT_NE(out_, nullptr);
    stream_ = std::make_unique<TextStream>("CON", StreamKind::device, makeConsoleChannel(in_, out_));
    stream_->setEncoding(ConsoleEncoding::utf8);
  }
  // The stream goes first, because its channel works on the two files closed after it.
  void TearDown() override {
    stream_.reset();
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
  }
  // Returns everything written so far. The flush and rewind are required between writing and
  // reading the same stdio file; what was typed does not appear, since nothing echoes it.
  std::string screen() {
    std::fflush(out_);
    std::rewind(out_);
    std::string s;
    // The int keeps a 0xFF byte distinct from EOF.
    for (int c; (c = std::getc(out_)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }

  std::string typed_;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::unique_ptr<TextStream> stream_;
};

constexpr auto kTitlePrompt = layout(R"((/, 8X, "Kérem a feladat címét:", /, "    ", \))");
constexpr auto kTitle = layout(R"((A20))");
constexpr auto kLine = layout(R"((A))");
// Four lines, long enough that only the last is repeated after a refusal.
constexpr auto kNamePrompt = layout(R"((/, 8X, "Első sor", /, 8X, "második sor", /, 8X, "harmadik sor", /, 8X, "negyedik sor :  ", \))");

// The refusal stays inside a single read: the first line is thrown away whole, the message and the
// question are shown, and the caller sees just the second line. That line has 9 characters in the
// code page, so A20 adds 11 blanks.
TEST_F(Utf8Console, RefusedLineAsksTheQuestionAgain) {
  open("Győr €\nD\xC5\x91l\xC5\x91\xC3\xBAt \xC5\xB1r\n");
  write<kTitlePrompt>(*stream_);
  std::array<char, 20> title{};
  ASSERT_TRUE(read<kTitle>(*stream_, title).read());
  EXPECT_EQ(std::string(title.data(), title.size()), std::string("D\x93l\x93\xA3t \x96r") + std::string(11, ' '));
  EXPECT_EQ(screen(),
            "\r\n       Kérem a feladat címét:\r\n   "
            "\r\n       *** A beírt \"€\" karakter nincs a program kódlapján, kérem újra! ***"
            "\r\n       Kérem a feladat címét:\r\n   ");
}

// The lone 0xC3 is a lead byte with nothing after it, so the message speaks of malformed text
// instead of naming a character.
TEST_F(Utf8Console, LongQuestionAskedAgainByItsLastLine) {
  open("\xC3\n2\n");
  write<kNamePrompt>(*stream_);
  std::array<char, 20> answer{};
  ASSERT_TRUE(read<kTitle>(*stream_, answer).read());
  EXPECT_EQ(answer[0], '2');
  const std::string s = screen();
  const std::string again = "\r\n       *** A beírt sor nem UTF-8 szöveg, kérem újra! ***\r\n       negyedik sor :  ";
  // If the screen held less than the expected ending, the subtraction below would wrap around and
  // substr would throw.
  ASSERT_GE(s.size(), again.size());
  EXPECT_EQ(s.substr(s.size() - again.size()), again);
}

// A stream on the console device, as CON or USER typed as a file name
// gives, speaks the console's encoding.
TEST_F(Utf8Console, DeviceStreamFollowsTheConsole) {
  open("\xC5\xB1\n");
  // Built on another stream instead of a channel, it takes its encoding from there; no setEncoding
  // call is made on it.
  TextStream con("CON", *stream_);
  EXPECT_EQ(con.encoding(), ConsoleEncoding::utf8);
  // The leading blank is the carriage control; only the 0x93 is shown, converted to ő.
  write<kLine>(con, std::string_view(" \x93"));
  std::array<char, 20> typed{};
  ASSERT_TRUE(read<kTitle>(con, typed).read());
  EXPECT_EQ(typed[0], '\x96');
  EXPECT_EQ(screen(), "ő\r\n");
}

// In the code page the channel passes every byte, typed or shown, as today.
TEST_F(Utf8Console, CodePageConsoleLeavesTheBytes) {
  // Each UTF-8 byte counts as one column here: the typed line is 9 bytes long, so 11 blanks
  // follow. The € is not refused, because its three bytes are taken as three separate characters.
  open("Gy\xC5\x91r \xE2\x82\xAC\n");
  // Replaces the UTF-8 setting made by open, before anything is written or read.
  stream_->setEncoding(ConsoleEncoding::codePage);
  write<kLine>(*stream_, std::string_view(" \x93\xDA"));
  std::array<char, 20> typed{};
  ASSERT_TRUE(read<kTitle>(*stream_, typed).read());
  EXPECT_EQ(std::string(typed.data(), typed.size()), "Gy\xC5\x91r \xE2\x82\xAC" + std::string(11, ' '));
  EXPECT_EQ(screen(), "\x93\xDA\r\n");
}

}  // namespace
}  // namespace mx
