// Whole records through layouts: the walk over the descriptors, the end of
// records on disk files, and the line control of devices.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "crlf_lines.hpp"
#include "memory_channel.hpp"
#include "record_io.hpp"

namespace mx {
namespace {

using testing::crlfLines;
using testing::MemoryStream;

constexpr auto kListingRow = layout(R"((2X, I10, 3(3X, F11.3), /, 45X, " ", \))");
constexpr auto kRestartAtGroup = layout(R"((1X, I3, 2(1X, I2)))");
constexpr auto kRestartAtStart = layout(R"((I2, 3I3))");
constexpr auto kStopsAtNextData = layout(R"((I3, " x", I3, " y"))");
constexpr auto kSkipAtEnd = layout(R"((I3, 5X))");
constexpr auto kSkipThenText = layout(R"((I3, 5X, "|"))");
constexpr auto kSlashes = layout(R"((/, "A", /))");
constexpr auto kRepeatedLiteral = layout(R"((2X, 5("-"), 2("ab", 1X)))");
constexpr auto kRepeatedSlash = layout(R"((3/, "x"))");
constexpr auto kQuote = layout(R"((" ""idézet"" "))");
constexpr auto kNewPage = layout(R"(("1", "Lap"))");
constexpr auto kPrompt = layout(R"((/, 8X, "Kérem az  Y  koordinátát mm élesen :  ", \))");
constexpr auto kStay = layout(R"((" AB", \))");
constexpr auto kPlain = layout(R"((A))");
constexpr auto kStayBeforeItem = layout(R"((" AB", \, A))");
constexpr auto kEmpty = layout(R"((/))");
constexpr auto kAnswer = layout(R"((A1))");
constexpr auto kDynamic = layout(R"((1X, 3F8.2))");

TEST(LayoutWalk, ItemsRunOutBeforeTheControlDescriptors) {
  MemoryStream m(StreamKind::disk);
  write<kListingRow>(*m.stream, 17, 1.5, -0.25, 1234567.0);
  EXPECT_EQ(m.channel->out,
            crlfLines({"          17         1.500         -.250   1234567.000", std::string(45, ' ') + " "}));
}

TEST(LayoutWalk, LeftoverItemsStartAgainAtTheLastOuterGroup) {
  MemoryStream m(StreamKind::disk);
  write<kRestartAtGroup>(*m.stream, 1, 2, 3, 4, 5, 6, 7);
  EXPECT_EQ(m.channel->out, crlfLines({"   1  2  3", "  4  5", "  6  7"}));

  MemoryStream n(StreamKind::disk);
  write<kRestartAtStart>(*n.stream, 1, 2, 3, 4, 5);  // 3I3 is no group to start again at
  EXPECT_EQ(n.channel->out, crlfLines({" 1  2  3  4", " 5"}));
}

TEST(LayoutWalk, StopsAtTheNextDataDescriptorOnceTheItemsAreUsed) {
  MemoryStream m(StreamKind::disk);
  write<kStopsAtNextData>(*m.stream, 1);
  write<kStopsAtNextData>(*m.stream, 1, 2);
  EXPECT_EQ(m.channel->out, crlfLines({"  1 x", "  1 x  2 y"}));
}

TEST(LayoutWalk, SkipsBecomeBlanksOnlyBeforeText) {
  MemoryStream m(StreamKind::disk);
  write<kSkipAtEnd>(*m.stream, 1);
  write<kSkipThenText>(*m.stream, 1);
  EXPECT_EQ(m.channel->out, crlfLines({"  1", "  1     |"}));
}

TEST(LayoutWalk, SlashesRepeatsAndQuotes) {
  MemoryStream m(StreamKind::disk);
  write<kSlashes>(*m.stream);
  write<kRepeatedLiteral>(*m.stream);
  write<kRepeatedSlash>(*m.stream);
  write<kQuote>(*m.stream);
  EXPECT_EQ(m.channel->out, crlfLines({"", "A", "", "  -----ab ab", "", "", "", "x", " \"id\x82zet\" "}));
}

TEST(LayoutWalk, ItemListsOfRunTimeLength) {
  MemoryStream m(StreamKind::disk);
  const OutItem items[] = {1.0, 2.0, 3.0, 4.0};
  write(*m.stream, kDynamic, items);
  // an item of the wrong kind shows as asterisks, never as garbage
  const OutItem wrong[] = {std::int64_t{5}};
  write(*m.stream, kDynamic, wrong);
  EXPECT_EQ(m.channel->out, crlfLines({"     1.00    2.00    3.00", "     4.00", " ********"}));
}

TEST(DiskRecords, ControlCharactersAndStayAreOrdinaryText) {
  MemoryStream m(StreamKind::disk);
  write<kNewPage>(*m.stream);
  write<kStay>(*m.stream);
  write<kPlain>(*m.stream, "CD");
  EXPECT_EQ(m.channel->out, crlfLines({"1Lap", " AB", "CD"}));
}

// The bytes a device receives for a record with the given first character,
// with the line open (after an earlier record) or not (at the start).
TEST(DeviceLineControl, FirstCharacterTable) {
  struct Case {
    const char* record;
    const char* whenOpen;
    const char* whenNotOpen;
  };
  const Case cases[] = {
      {"1X", "\r\n\f\b \rX", "\r\n\f\b \rX"},
      {"+X", "\rX", "\rX"},
      {"0X", "\r\n\r\nX", "\r\nX"},
      {" X", "\r\nX", "X"},
      {"QX", "\r\nX", "X"},
      {"", "\r\n", ""},
  };
  for (const Case& c : cases) {
    MemoryStream fresh(StreamKind::device);
    write<kPlain>(*fresh.stream, c.record);
    EXPECT_EQ(fresh.channel->out, c.whenNotOpen) << '"' << c.record << '"';

    MemoryStream open(StreamKind::device);
    write<kPlain>(*open.stream, " earlier");
    open.channel->out.clear();
    write<kPlain>(*open.stream, c.record);
    EXPECT_EQ(open.channel->out, c.whenOpen) << '"' << c.record << '"';
    EXPECT_TRUE(open.stream->lineControl().lineOpen);
    EXPECT_FALSE(open.stream->lineControl().continueLine);
  }
}

TEST(DeviceLineControl, ContinueFlagSendsTheNextRecordWhole) {
  MemoryStream m(StreamKind::device);
  write<kStay>(*m.stream);
  EXPECT_TRUE(m.stream->lineControl().continueLine);
  write<kPlain>(*m.stream, "1CD");  // first character included, no new page
  write<kStay>(*m.stream);
  write<kEmpty>(*m.stream);         // an empty record adds one blank to the open line
  EXPECT_EQ(m.channel->out, "AB1CD\r\nAB \r\n");
}

TEST(DeviceLineControl, BackslashBeforeFurtherItemsHasNoEffect) {
  MemoryStream m(StreamKind::device);
  write<kStayBeforeItem>(*m.stream, "CD");
  EXPECT_FALSE(m.stream->lineControl().continueLine);
  EXPECT_EQ(m.channel->out, "ABCD");
}

TEST(DeviceLineControl, KeyboardReadAfterAPrompt) {
  MemoryStream m(StreamKind::device, {"I", "N", "x"}, /*keyboard=*/true);
  std::array<char, 1> answer{};
  // a prompt ending in \: the answer is typed behind it, no line end
  write<kPrompt>(*m.stream);
  ASSERT_TRUE(read<kAnswer>(*m.stream, answer).read());
  EXPECT_EQ(answer[0], 'I');
  const std::string prompt = "\r\n       K\x82rem az  Y  koordin\xA0t\xA0t mm \x82lesen :  ";
  EXPECT_EQ(m.channel->out, prompt);
  EXPECT_FALSE(m.stream->lineControl().lineOpen);
  EXPECT_FALSE(m.stream->lineControl().continueLine);

  // after the answer: one empty line, then the prompt again behind seven blanks
  m.channel->out.clear();
  write<kPrompt>(*m.stream);
  EXPECT_EQ(m.channel->out, prompt);
  ASSERT_TRUE(read<kAnswer>(*m.stream, answer).read());
  EXPECT_EQ(answer[0], 'N');

  // a record without \ is ended by CR LF before the keyboard read
  m.channel->out.clear();
  write<kPlain>(*m.stream, " menu");
  ASSERT_TRUE(read<kAnswer>(*m.stream, answer).read());
  EXPECT_EQ(m.channel->out, "menu\r\n");
}

TEST(DeviceLineControl, LeadingSlashesGiveEmptyLinesWhereverTheCursorStands) {
  // k slashes: k empty lines above the text, after a text line or at a fresh line
  constexpr static auto kTwoEmpty = layout(R"((2/, " T"))");
  MemoryStream afterText(StreamKind::device);
  write<kPlain>(*afterText.stream, " text");
  afterText.channel->out.clear();
  write<kTwoEmpty>(*afterText.stream);
  EXPECT_EQ(afterText.channel->out, "\r\n\r\n\r\nT");

  MemoryStream afterAnswer(StreamKind::device, {"x"}, true);
  std::array<char, 1> answer{};
  ASSERT_TRUE(read<kAnswer>(*afterAnswer.stream, answer).read());
  write<kTwoEmpty>(*afterAnswer.stream);
  // the operator's Enter already ended the typed line
  EXPECT_EQ(afterAnswer.channel->out, "\r\n\r\nT");
}

TEST(DeviceLineControl, ConsoleOpenedByNameSharesTheLine) {
  auto con = openStream("con", OpenMode::createOrReplace);
  ASSERT_NE(con, nullptr);
  EXPECT_EQ(&con->lineControl(), &console().lineControl());
}

}  // namespace
}  // namespace mx
