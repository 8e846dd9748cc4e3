// Layouts are checked when the program is built: these are the mistakes a
// layout in the source can hold, each refused with its reason.
#include <gtest/gtest.h>

#include <string_view>

#include "code_page.hpp"
#include "layout.hpp"
#include "record_io.hpp"

namespace mx {
namespace {

// Tests the layout parser, the code-page conversion and the pairing of items with descriptors.
// errorOf gives the parser's reason as a view, empty when the layout parsed, so that good and bad
// layouts go through the same comparison. The later tests work on constants built at compile time:
// one compares their bytes, the other uses static_assert and so fails in the build, not in the
// run.
template <std::size_t N>
constexpr std::string_view errorOf(const char (&source)[N]) {
  const auto parsed = parseLayout(source);
  return parsed.error ? std::string_view(parsed.error) : std::string_view();
}

TEST(LayoutParse, RefusesMalformedLayouts) {
  struct Case {
    std::string_view error;
    std::string_view expected;
  };
  // Some cases sit right at a limit. (F3.3) needs three columns for decimals and one for the
  // point, four in a width of three; I256 is one past the largest width. In the ő€ case the first
  // letter is accepted, as the code page test shows, so the refusal comes from the second
  // character.
  const Case cases[] = {
      {errorOf("I3"), "a layout begins with ("},
      {errorOf("(I3"), "expected , or ) between descriptors"},
      {errorOf("(I3) x"), "text after the closing )"},
      {errorOf("()"), "an empty layout or group"},
      {errorOf("(I3 I4)"), "expected , or ) between descriptors"},
      {errorOf("(I)"), "Iw needs a width of 1 to 255"},
      {errorOf("(I256)"), "Iw needs a width of 1 to 255"},
      {errorOf("(F8)"), "Fw.d and Dw.d need .d"},
      {errorOf("(F3.3)"), "no room for the decimal point"},
      {errorOf("(D24.0)"), "Dw.d needs at least one digit"},
      {errorOf("(0X)"), "0X skips nothing"},
      {errorOf("(0(I3))"), "a repeat count of 0"},
      {errorOf("(Q)"), "unknown descriptor"},
      {errorOf("(\"open)"), "literal without its closing quote"},
      {errorOf("(\"\")"), "empty literal"},
      {errorOf("(99999X)"), "number too large"},
      {errorOf("(\"Õ\")"), "character outside the console code page"},
      {errorOf("(\"ő€\")"), "character outside the console code page"},
      {errorOf("(\"tab\there\")"), "control character in a text"},
      {errorOf("(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(2(I1)))))))))))))))))))))))))))))))))))"),
       "groups nested too deep"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error, c.expected);
  EXPECT_EQ(errorOf(R"((/, 8X, "Kérem a dátumot  EEEE-HH-NN  alakban :  ", \))"), "");
  // Lower-case descriptors and blanks around the tokens are accepted, as are an A without a width
  // and a repeat count before a group that holds just a literal.
  EXPECT_EQ(errorOf("( 2X , i10 , 3 ( 3x , f11.3 ) , d24.16 , a , a10 , 76(\"-\") )"), "");
}

TEST(CodePage, HungarianLettersFramesAndArrowsHaveTheirBytes) {
  constexpr auto letters = codeText("áéíóöőúüűÁÉÜ");
  // Twelve letters give twelve bytes, although each takes two in UTF-8.
  EXPECT_EQ(letters.view(), "\xA0\x82\xA1\xA2\x94\x93\xA3\x81\x96\x8F\x90\x9A");
  constexpr auto frames = codeText("┌─┐│└┘►↓");
  // The two arrows become 0x10 and 0x19, which lie in the control range. A conversion may yield
  // such bytes, while a raw tab in a layout is refused.
  EXPECT_EQ(frames.view(), "\xDA\xC4\xBF\xB3\xC0\xD9\x10\x19");
  // widths count code-page bytes: a 58-column title stays 58 columns
  constexpr auto title = codeText("  Magyarországi vetületi rendszerek közötti átszámítások  ");
  // Eight letters of the title are accented, so its UTF-8 form would take 66 bytes.
  EXPECT_EQ(title.size, 58u);
}

// Items must meet data descriptors of their kind, and none may be left over.
constexpr auto kNumber = layout(R"((I3))");
constexpr auto kReal = layout(R"((F8.3))");
constexpr auto kLiteralOnly = layout(R"((" text"))");
constexpr auto kNameAndValue = layout(R"((A10, 3F8.3))");

// The flag is true when the layout is to be used for reading. Leftover items start the layout
// again, which works as long as it has a data descriptor to meet them; kLiteralOnly has none, so
// even one item is refused.
TEST(LayoutParse, ItemsArePairedWithTheirDescriptorsAtCompileTime) {
  static_assert(record_check::pairs<kNumber, int>(false));
  static_assert(record_check::pairs<kNumber, int, long, short>(false));  // one record each
  static_assert(!record_check::pairs<kNumber, double>(false));
  static_assert(!record_check::pairs<kReal, int>(false));
  static_assert(record_check::pairs<kReal, float>(false));
  static_assert(!record_check::pairs<kLiteralOnly, int>(false));  // an item with nowhere to go
  static_assert(record_check::pairs<kLiteralOnly>(false));
  static_assert(!record_check::pairs<kLiteralOnly>(true));        // literals are for output only
  static_assert(record_check::pairs<kNameAndValue, std::string_view, double, double, double>(false));
  static_assert(!record_check::pairs<kNameAndValue, double, double, double, double>(false));
  // The assertions were settled at compile time, so this just records a pass.
  SUCCEED();
}

}  // namespace
}  // namespace mx
