// Reading fields: implied decimals, blanks and tabs, commas, exponents,
// bad data, short lines, 16-bit targets and the skipping of A fields.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "memory_channel.hpp"
#include "record_io.hpp"

namespace mx {
namespace {

using testing::MemoryStream;

// Reads lines held in memory through small layouts and checks both the stored values and the
// status: read, bad data or end of file. The layouts are constants at namespace scope because read
// takes them as template arguments. Variables start with values the good cases do not produce
// where a test must tell an untouched item from one that was read as zero. Real results are
// compared exactly, so the conversion has to give the nearest value, not a close one.
constexpr auto kF82 = layout(R"((F8.2))");
constexpr auto kF74 = layout(R"((F7.4))");
constexpr auto kI2 = layout(R"((I2))");
constexpr auto kI6 = layout(R"((I6))");
constexpr auto kTwoI6 = layout(R"((2I6))");
constexpr auto kI10 = layout(R"((I10))");
constexpr auto kA10 = layout(R"((A10))");
constexpr auto kA12 = layout(R"((A12))");
constexpr auto kOwnA = layout(R"((A))");
constexpr auto kAngle = layout(R"((I2, 1X, I2, 1X, F7.4))");
constexpr auto kTwoI3 = layout(R"((I3, I3))");
constexpr auto kTwoLines = layout(R"((I3, /, I3))");
constexpr auto kPlane = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");

// The value a one-field real layout reads from a line; nullopt for bad data.
template <const auto& L, class T>
std::optional<T> readOne(const std::string& line) {
  MemoryStream m(StreamKind::disk, {line});
  // An empty field reads as 0, so the start value must be something else to show that a bad field
  // stored nothing. -999 also fits the 16-bit targets.
  T value = T(-999);
  const ReadStatus status = read<L>(*m.stream, value);
  if (status.bad()) {
    EXPECT_EQ(value, T(-999)) << "a bad field must keep the old value";
    return std::nullopt;
  }
  // Neither bad nor read would mean the end of the file, which a stream holding one line must not
  // report here.
  EXPECT_TRUE(status.read());
  return value;
}

TEST(RealInput, ImpliedDecimalsBlanksCommasAndExponents) {
  struct Case {
    const char* line;
    std::optional<double> expected;
  };
  // Without a point the last two digits are decimals, also before an exponent: 15+3 is 0.15 times
  // 1000, or 150. A sign after the digits starts an exponent even without a letter. Blanks and
  // tabs inside the field are passed over, and a comma ends it, so 12,45 gives 12 and then 0.12.
  // The ninth digit of 123456789 lies outside the field. A value too large is bad data, while one
  // too small becomes 0.
  const Case cases[] = {
      {"12.45", 12.45},    {"1245", 12.45},     {"12 45", 12.45},    {" 1 2 4 5", 12.45}, {"12\t45", 12.45},
      {"1.245E1", 12.45},  {"1.245d1", 12.45},  {"1.245+1", 12.45},  {"1.245e+1", 12.45}, {"124.5-1", 12.45},
      {"1.5+3", 1500.0},   {"15+3", 150.0},     {"-12.45", -12.45},  {"+1245", 12.45},   {"12,45", 0.12},
      {"", 0.0},           {"        ", 0.0},   {".5", 0.5},         {"5.", 5.0},        {"12345678", 123456.78},
      {"123456789", 123456.78},
      {"12.3.4", {}},      {"12a", {}},         {"+", {}},           {"-", {}},          {".", {}},
      {"E5", {}},          {"1.5E", {}},        {"1.5E+", {}},       {"1-", {}},         {"1.5E2.0", {}},
      {"--1", {}},         {"1e999", {}},       {"1e-999", 0.0},
  };
  for (const Case& c : cases) {
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((readOne<kF82, double>(c.line)), c.expected) << '"' << c.line << '"';
  }
}

TEST(RealInput, TheStoredValueIsTheNearestToTheDecimal) {
  EXPECT_EQ((readOne<kF82, double>("0.1")), 0.1);
  // No point is typed, so the value is 237654 / 10000.
  EXPECT_EQ((readOne<kF74, double>("237654")), 23.7654);
  // 23 in an F7.4 field: 23 ten-thousandths
  EXPECT_EQ((readOne<kF74, double>("23")), 0.0023);
  // single precision: the nearest float, not the double rounded again
  EXPECT_EQ((readOne<kF74, float>("23.7654")), 23.7654f);
  // The largest float is about 3.4028e38, so this value still fits and the next one does not.
  EXPECT_EQ((readOne<kF74, float>("3.4e38")), 3.4e38f);
  EXPECT_EQ((readOne<kF74, float>("3.5e38")), std::nullopt);  // beyond the largest float
}

TEST(IntegerInput, SignsDigitsAndTargetRanges) {
  struct Case {
    const char* line;
    std::optional<std::int32_t> expected;
  };
  // Two columns are read, so 20000 gives 20. A blank on either side of the digit adds nothing: "7
  // " is 7, not 70. A sign needs a digit after it.
  const Case i2[] = {{"7", 7}, {" 7", 7}, {"7 ", 7}, {"-7", -7}, {"+7", 7}, {"", 0},
                     {"7.", {}}, {"7a", {}}, {"-", {}}, {"--", {}}, {"1-", {}}, {"20000", 20}};
  for (const Case& c : i2) EXPECT_EQ((readOne<kI2, std::int32_t>(c.line)), c.expected) << '"' << c.line << '"';

  // The second value is one above the 32-bit maximum and is refused. The third has eleven
  // characters, so the field ends before its last digit and -214748364 is stored.
  const Case i10[] = {{"2147483647", 2147483647}, {"2147483648", {}}, {"-2147483648", -214748364}};  // ten columns
  for (const Case& c : i10) EXPECT_EQ((readOne<kI10, std::int32_t>(c.line)), c.expected) << '"' << c.line << '"';

  EXPECT_EQ((readOne<kI6, std::int16_t>("32767")), std::int16_t{32767});
  EXPECT_EQ((readOne<kI6, std::int16_t>("-32768")), std::int16_t{-32768});
  // The digits fit the six columns, so it is the target type that sets the limit: the same layout
  // would accept this number for a 32-bit item.
  EXPECT_EQ((readOne<kI6, std::int16_t>("32768")), std::nullopt);
}

TEST(TextInput, PadsShortTextAndSkipsTheLeftOfWideFields) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // Commas, tabs and leading blanks are plain text in an A field; they neither end it nor get
  // dropped as they do in numbers.
  const Case a10[] = {{"ABC", "ABC       "}, {"ABCDEFGHIJKLM", "ABCDEFGHIJ"}, {"", "          "},
                      {" a,b\tc", " a,b\tc    "}};
  for (const Case& c : a10) {
    MemoryStream m(StreamKind::disk, {c.line});
    // The array starts as zero bytes, so blanks at its end can only come from the read.
    std::array<char, 10> text{};
    ASSERT_TRUE(read<kA10>(*m.stream, text).read());
    EXPECT_EQ(std::string(text.data(), 10), c.expected) << '"' << c.line << '"';
  }
  // A12 into ten characters passes over the two leftmost columns.
  const Case a12[] = {{"XYABCDEFGHIJ", "ABCDEFGHIJ"}, {"XYABC", "ABC       "}, {"X", "          "}};
  for (const Case& c : a12) {
    MemoryStream m(StreamKind::disk, {c.line});
    std::array<char, 10> text{};
    ASSERT_TRUE(read<kA12>(*m.stream, text).read());
    EXPECT_EQ(std::string(text.data(), 10), c.expected) << '"' << c.line << '"';
  }
  MemoryStream m(StreamKind::disk, {"ABCDEFGHIJKLMNOP"});
  // An A without a width takes it from the item, here four characters.
  std::array<char, 4> own{};
  ASSERT_TRUE(read<kOwnA>(*m.stream, own).read());
  EXPECT_EQ(std::string(own.data(), 4), "ABCD");
}

TEST(AngleInput, SeparatorColumnsAreSkippedWhateverTheyHold) {
  struct Case {
    const char* line;
    bool good;
    std::int32_t degrees, minutes;
    double seconds;
  };
  // Degrees are in columns 1-2, minutes in 4-5 and seconds from 7 on. In 7-30-12.5 the first field
  // holds "7-", which is bad, so nothing is stored; the degrees need a leading blank or zero.
  // Seconds typed without a point count as ten-thousandths: 23 gives 0.0023.
  const Case cases[] = {
      {"47-30-23.7654", true, 47, 30, 23.7654}, {"47 30 23.7654", true, 47, 30, 23.7654},
      {"47:30:23.7654", true, 47, 30, 23.7654}, {"47-30-23", true, 47, 30, 0.0023},
      {"47-30-237654", true, 47, 30, 23.7654},  {" 7-30-12.5", true, 7, 30, 12.5},
      {"07-30-12.5", true, 7, 30, 12.5},        {"47", true, 47, 0, 0.0},
      // the minutes field holds 3 and a minus sign: the degrees are read, the rest keeps its value
      {"47-3-12.5", false, 47, -1, -1.0},       {"7-30-12.5", false, -1, -1, -1.0},
  };
  for (const Case& c : cases) {
    MemoryStream m(StreamKind::disk, {c.line});
    std::int32_t degrees = -1, minutes = -1;
    double seconds = -1.0;
    const ReadStatus status = read<kAngle>(*m.stream, degrees, minutes, seconds);
    // Both flags are checked because the end of the file is neither of them.
    EXPECT_EQ(status.read(), c.good) << c.line;
    EXPECT_EQ(status.bad(), !c.good) << c.line;
    EXPECT_EQ(degrees, c.degrees) << c.line;
    EXPECT_EQ(minutes, c.minutes) << c.line;
    EXPECT_EQ(seconds, c.seconds) << c.line;
  }
}

TEST(RecordInput, CommaEndsANumericFieldEarly) {
  MemoryStream m(StreamKind::disk, {"1,2", "12345", "4"});
  std::int32_t a = -1, b = -1;
  ASSERT_TRUE(read<kTwoI3>(*m.stream, a, b).read());
  EXPECT_EQ(a, 1);
  // The next field starts right after the comma. If it started at its usual column 4, it would be
  // empty here and give 0.
  EXPECT_EQ(b, 2);
  ASSERT_TRUE(read<kTwoI3>(*m.stream, a, b).read());
  EXPECT_EQ(a, 123);
  // The first field takes three columns, and the second makes do with the two that are left.
  EXPECT_EQ(b, 45);
  // a short line: what is there, then empty fields
  ASSERT_TRUE(read<kTwoI3>(*m.stream, a, b).read());
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 0);
}

TEST(RecordInput, PointFileLineAndEndOfFile) {
  // columns 2-11 name, 14-25 Y, 28-39 X, 42-50 height
  MemoryStream m(StreamKind::disk, {std::string(" P-17      ") + "  " + "   650123456" + "  " + "   234567.89" + "  " +
                                    "    123,4"});
  std::array<char, 10> name{};
  double y = 0, x = 0, h = 0;
  ASSERT_TRUE(read<kPlane>(*m.stream, name, y, x, h).read());
  EXPECT_EQ(std::string(name.data(), 10), "P-17      ");
  // No point is typed, so the three implied decimals apply; X below has its own point, which
  // overrides them.
  EXPECT_EQ(y, 650123.456);
  EXPECT_EQ(x, 234567.89);
  EXPECT_EQ(h, 0.123);  // "123" before the comma, three implied decimals
  EXPECT_TRUE(read<kPlane>(*m.stream, name, y, x, h).atEnd());
}

TEST(RecordInput, SlashReadsTheNextLineAndMayMeetTheEnd) {
  // The slash drops whatever is left of the first line, so "ignored" never reaches the second
  // field.
  MemoryStream m(StreamKind::disk, {"1  ignored", "2", "3"});
  std::int32_t a = 0, b = 0;
  ASSERT_TRUE(read<kTwoLines>(*m.stream, a, b).read());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(read<kTwoLines>(*m.stream, a, b).atEnd());
  // The first item was stored before the missing line was noticed. After an end of file, a caller
  // cannot count on its variables being unchanged.
  EXPECT_EQ(a, 3);
}

TEST(RecordInput, ItemsLeftAtTheEndOfTheLayoutTakeTheNextLine) {
  std::int32_t v[3] = {};
  MemoryStream n(StreamKind::disk, {"  1", "  2", "  3"});
  // The layout has one descriptor, so it starts again for each item and takes a new line each
  // time.
  ASSERT_TRUE(read<kI6>(*n.stream, v[0], v[1], v[2]).read());
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[2], 3);
}

TEST(RecordInput, UncheckedReadFaultNamesStreamLineAndItem) {
  MemoryStream bad(StreamKind::disk, {"  1", "     7   12a"});
  std::int32_t a = 0;
  std::int32_t b = 0;
  // An empty optional means the read succeeded.
  EXPECT_FALSE(readOrFault<kI6>(*bad.stream, a));
  EXPECT_EQ(a, 1);
  // Columns 1-6 hold 7 and columns 7-12 hold "   12a", so the second item fails.
  const std::optional<Fault> fault = readOrFault<kTwoI6>(*bad.stream, a, b);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, FaultKind::badData);
  EXPECT_EQ(fault->status(), exitFault);
  EXPECT_EQ(a, 7) << "the item before the bad field keeps its new value";
  // Lines and items are counted from 1, and the line number runs on from the earlier read. A hex
  // escape takes in every hex digit after it, so a text edited here must not put one directly
  // behind \xA0.
  EXPECT_EQ(faultMessage(*fault), "*** Hib\xA0s adat: TEST, 2. sor, 2. adat ***");

  MemoryStream empty(StreamKind::disk, {});
  const std::optional<Fault> end = readOrFault<kI6>(*empty.stream, a);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, FaultKind::unexpectedEnd);
  // At the end of the file the message names the stream alone, with no line or item.
  EXPECT_EQ(faultMessage(*end), "*** V\xA0ratlan f\xA0jlv\x82g: TEST ***");
}

}  // namespace
}  // namespace mx
