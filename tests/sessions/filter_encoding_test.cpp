// --encoding through the built program: how a line's bytes are read.
//   auto    each line by its bytes: UTF-8 with a letter beyond ASCII is
//           UTF-8, anything else the dialogue's code page
//   utf-8   every line UTF-8; a line that is not is refused, naming the
//           byte where the UTF-8 ends
//   cp437   every byte one character of the code page, also where the
//           bytes happen to be UTF-8
// The name columns of --format fixed count the characters of the encoding
// read, and take the code page: a UTF-8 name's letters as their code-page
// bytes (ő 93, í A1, É 90), a code-page name copied.  The text form copies
// the name as it came in every encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_bytes.hpp"
#include "filter_run.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

// The names of the cases: in UTF-8, and in the code page of the
// dialogue's files.
const std::string kBridgeUtf8 = "K\xC5\x91h\xC3\xAD" "d";  // Kőhíd
const std::string kBridgeCodePage = "K\x93h\xA1" "d";
const std::string kTownUtf8 = "SZ\xC3\x89KESFEH\xC3\x89";  // SZÉKESFEHÉ: 10 letters, 12 bytes
const std::string kRegionUtf8 = "\xC5\x90rs\xC3\xA9g";     // Őrség: Ő is no letter of the code page

const std::string kPoint = " 586990.883 81153.174 100\n";
const std::string kStdin = "meridax: (standard input):";

struct EncodingCase {
  const char* what;
  std::string encoding;
  std::string name;
  // The ten name columns of the fixed layout, after its first blank;
  // empty: the line is refused with `refusal`.
  std::string fixedName;
  std::string refusal = {};
  bool textRefused = false;  // the text form refuses the line too
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.what; }

class FilterEncoding : public ProgramTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(FilterEncoding, FixedCountsAndWritesTheNameAsReadTextCopiesIt) {
  const EncodingCase& c = GetParam();
  const std::vector<std::string> route{"--from", "EOV", "--to", "HKR", "--encoding", c.encoding};
  std::vector<std::string> fixed = route;
  fixed.insert(fixed.end(), {"--format", "fixed"});
  const RunEnd inFixed = runFilter(dir_, fixed, c.name + kPoint);
  if (c.fixedName.empty()) {
    EXPECT_EQ(inFixed.status, 1);
    EXPECT_EQ(inFixed.out, "");
    EXPECT_EQ(inFixed.err, kStdin + "1: " + c.refusal + "\n");
  } else {
    EXPECT_EQ(inFixed.status, 0) << inFixed.err;
    ASSERT_GE(inFixed.out.size(), 11u);
    EXPECT_EQ(inFixed.out.substr(0, 11), " " + c.fixedName);
  }

  const RunEnd inText = runFilter(dir_, route, c.name + kPoint);
  if (c.textRefused) {
    EXPECT_EQ(inText.status, 1);
    EXPECT_EQ(inText.out, "");
    EXPECT_EQ(inText.err, kStdin + "1: " + c.refusal + "\n");
  } else {
    EXPECT_EQ(inText.status, 0) << inText.err;
    EXPECT_EQ(inText.out.substr(0, c.name.size() + 1), c.name + " ");
  }
}

const std::string kNotUtf8FromByte2 = "not UTF-8 text from byte 2 on (--encoding utf-8)";

INSTANTIATE_TEST_SUITE_P(
    NamesOfEachEncoding, FilterEncoding,
    ::testing::Values(EncodingCase{"autoUtf8NameConverted", "auto", kBridgeUtf8, "K\x93h\xA1" "d     "},
           EncodingCase{"utf8NameConverted", "utf-8", kBridgeUtf8, "K\x93h\xA1" "d     "},
           // Seven bytes are seven characters of the code page: copied.
           EncodingCase{"codePageTakesUtf8BytesAsLetters", "cp437", kBridgeUtf8, "K\xC5\x91h\xC3\xAD" "d   "},
           EncodingCase{"autoCodePageNameCopied", "auto", kBridgeCodePage, "K\x93h\xA1" "d     "},
           EncodingCase{"codePageNameCopied", "cp437", kBridgeCodePage, "K\x93h\xA1" "d     "},
           // 93 is no first byte of a UTF-8 character.
           EncodingCase{"utf8RefusesACodePageName", "utf-8", kBridgeCodePage, "", kNotUtf8FromByte2, true},
           EncodingCase{"utf8CountsTenLetters", "utf-8", kTownUtf8, "SZ\x90KESFEH\x90"},
           EncodingCase{"codePageCountsTwelveBytes", "cp437", kTownUtf8, "",
                        "the name '" + kTownUtf8 + "' is longer than the 10 columns of the fixed layout"},
           EncodingCase{"utf8RefusesALetterTheCodePageLacks", "utf-8", kRegionUtf8, "",
                        "the name '" + kRegionUtf8 + "' holds '\xC5\x90', which the code page of the fixed layout "
                        "cannot hold"},
           // Seven bytes, C5 90 the code page's ┼ and É: letters it has.
           EncodingCase{"codePageHasNoLetterItLacks", "cp437", kRegionUtf8, "\xC5\x90rs\xC3\xA9g   "}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.what); });

// Every line of a utf-8 run is UTF-8, comments too: each other one is
// refused with its line number and the byte its UTF-8 ends at (a lead
// byte cut short, a shorter form of '/', a code-page letter); the lines
// around it are converted.
TEST_F(FilterEncoding, Utf8RefusesEachLineThatIsNotWithItsNumber) {
  const std::string file =
      kBridgeUtf8 + kPoint +                  // 1: UTF-8
      "# Kecskem\x82t\n" +                    // 2: a code-page comment
      "A\xC3" + kPoint +                      // 3: a lead byte without its continuation
      "B\xC0\xAF" + kPoint +                  // 4: '/' in two bytes
      "C\xED\xA0\x80" + kPoint +              // 5: a surrogate
      "# " + kTownUtf8 + "\n" +               // 6: a UTF-8 comment
      "\xEF\xBB\xBF" + kBridgeCodePage + kPoint;  // 7: a byte-order mark, then the code page
  writeBytes(dir_ / "mixed.txt", file);
  const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", "HKR", "--encoding", "utf-8", "mixed.txt"});
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.err,
            "meridax: mixed.txt:2: not UTF-8 text from byte 10 on (--encoding utf-8)\n"
            "meridax: mixed.txt:3: not UTF-8 text from byte 2 on (--encoding utf-8)\n"
            "meridax: mixed.txt:4: not UTF-8 text from byte 2 on (--encoding utf-8)\n"
            "meridax: mixed.txt:5: not UTF-8 text from byte 2 on (--encoding utf-8)\n"
            "meridax: mixed.txt:7: not UTF-8 text from byte 5 on (--encoding utf-8)\n");
  const std::size_t firstEnd = end.out.find('\n');
  ASSERT_NE(firstEnd, std::string::npos) << end.out;
  EXPECT_EQ(end.out.substr(0, kBridgeUtf8.size() + 1), kBridgeUtf8 + " ");
  EXPECT_EQ(end.out.substr(firstEnd + 1), "# " + kTownUtf8 + "\n");
}

TEST_F(FilterEncoding, AnEncodingOfNoneOfTheThreeIsAUsageError) {
  const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", "HKR", "--encoding", "latin2"}, "");
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err, "meridax: unknown encoding 'latin2' (auto, utf-8 or cp437)\nTry 'meridax --help'.\n");
}

}  // namespace
}  // namespace mx
