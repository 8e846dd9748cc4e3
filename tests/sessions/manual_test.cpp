// The manual MERIDAX.TXT at the top of the repository, which both banners
// name: it must read on the same screens and printers as the programs, so
// it is written in their DOS code page (printable ASCII and the twelve
// Hungarian letters), with CR LF line ends and at most 78 columns a line,
// and it must name what the operator meets: the twelve systems with their
// menu numbers, the coefficient files, the devices, the prompts and the
// messages as the programs write them.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "code_page_text.hpp"
#include "file_bytes.hpp"

namespace {

using mx::testing::cp;

// The path is the test data directory plus two steps up, joined as adjacent string literals at
// compile time. lexically_normal folds the ".." parts purely as text, without touching the disk,
// so failure messages show a short path and a missing file causes no error here.
const std::filesystem::path& manualPath() {
  static const std::filesystem::path path =
      std::filesystem::path(MX_TEST_DATA_DIR "/../../MERIDAX.TXT").lexically_normal();
  return path;
}

// The file is read on the first call and kept in a function-local static, so the tests of one
// process share a single copy. The returned reference stays valid for the rest of the run; callers
// must not expect to see later changes to the file.
const std::string& manualBytes() {
  static const std::string bytes = mx::testing::readBytes(manualPath());
  return bytes;
}

// The manual's lines without their line ends.
std::vector<std::string> manualLines() {
  // Splits at CR LF pairs only, so a lone CR or LF stays inside its line. "a\r\n\r\nb" gives "a",
  // "" and "b". A CR LF at the very end adds no empty line after it, and an empty file gives no
  // lines.
  std::vector<std::string> lines;
  const std::string& bytes = manualBytes();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // Without a closing CR LF the rest of the file is the last line; start then lands past the
    // size and the loop ends.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The parameter is unsigned because the table's values are all above 0x7F: a plain char that is
// signed would be negative and match none of them.
bool isHungarianLetter(unsigned char byte) {
  // á é í ó ö ő ú ü ű Á É Ü
  constexpr unsigned char kLetters[] = {0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x93, 0xA3, 0x81, 0x96, 0x8F, 0x90, 0x9A};
  for (unsigned char letter : kLetters) {
    if (byte == letter) return true;
  }
  return false;
}

// Splits at runs of white space, so column padding and indentation in a table row do not matter,
// and a blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

TEST(ManualFile, ExistsAtTheTopOfTheRepository) {
  // The assertion ends the test here when the file is missing, before manualBytes() tries to read
  // it.
  ASSERT_TRUE(std::filesystem::is_regular_file(manualPath())) << manualPath();
  EXPECT_GT(manualBytes().size(), 20000u);
}

TEST(ManualFile, HoldsOnlyPrintableAsciiAndTheHungarianLettersOfTheCodePage) {
  const std::string& bytes = manualBytes();
  ASSERT_FALSE(bytes.empty());
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // The line number serves only the failure message. It advances on LF, which is itself skipped
    // just below, so a bad byte is reported on the line that holds it.
    if (byte == '\n') ++line;
    if (byte == '\r' || byte == '\n') continue;
    // Tabs and other control characters fall below 0x20 and DEL is 0x7F, so they fail too.
    const bool printable = byte >= 0x20 && byte < 0x7F;
    ASSERT_TRUE(printable || isHungarianLetter(byte))
        << "byte 0x" << std::hex << static_cast<int>(byte) << std::dec << " at offset " << i << ", line " << line;
  }
}

TEST(ManualFile, EveryLineEndsInCrLf) {
  const std::string& bytes = manualBytes();
  // Guards the substr below: with fewer than two bytes, size() - 2 would wrap round to a huge
  // offset.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line has no CR LF";
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Both directions are checked, so each CR needs an LF after it and each LF a CR before it.
    // "\r\r\n" fails at its first CR, and "\n" at offset 0 fails through the i > 0 test.
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF on line " << line;
    } else if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at the end of line " << line;
      ++line;
    }
  }
}

TEST(ManualFile, NoLineIsWiderThan78Columns) {
  const std::vector<std::string> lines = manualLines();
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Bytes can stand for columns because the code page has one byte per character; a multi-byte
    // encoding would make accented lines look too wide.
    EXPECT_LE(lines[i].size(), 78u) << "line " << i + 1 << ": " << lines[i];
  }
}

TEST(ManualFile, HeadingsAreUnderlinedToTheirLength) {
  const std::vector<std::string> lines = manualLines();
  int headings = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& rule = lines[i];
    const std::string& text = lines[i - 1];
    // The size test comes first, so rule[0] is never taken from an empty line. A rule must repeat
    // one character throughout; a table rule with gaps, such as "--- ---", is passed over.
    if (rule.size() < 3 || rule.find_first_not_of(rule[0]) != std::string::npos) continue;
    if (rule[0] != '=' && rule[0] != '-') continue;
    if (text.empty() || text[0] == ' ') continue;  // rules inside tables and examples
    ++headings;
    EXPECT_EQ(rule.size(), text.size()) << "heading on line " << i << ": " << text;
  }
  // Keeps the test from passing merely because no line was recognised as a heading.
  EXPECT_GE(headings, 12);
}

TEST(ManualFile, NamesTheThreeCoefficientFiles) {
  const std::string& bytes = manualBytes();
  for (const char* name : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) {
    EXPECT_NE(bytes.find(name), std::string::npos) << name;
  }
}

TEST(ManualFile, ListsTheTwelveSystemsUnderTheirMenuNumbers) {
  // The order is the menu numbering: the system with number n stands at index n - 1, so EOV at
  // index 4 is looked for as number 5.
  const char* const names[] = {"SZT", "HER", "HKR", "HDR", "EOV", "KST",
                               "BES", "IUG", "GAK", "KRA", "WGS", "XYZ"};
  const std::vector<std::string> lines = manualLines();
  for (int code = 1; code <= 12; ++code) {
    const std::string number = std::to_string(code);
    const std::string name = names[code - 1];
    bool listed = false;
    for (const std::string& line : lines) {
      const std::vector<std::string> w = words(line);
      // Whole words are compared, so number 1 is not satisfied by a row starting with 12. A row
      // such as "  5  EOV  ..." matches; "5. EOV" would not.
      if (w.size() >= 2 && w[0] == number && w[1] == name) listed = true;
    }
    EXPECT_TRUE(listed) << "no table row \"" << number << "  " << name << "\"";
  }
  // The menu texts with their Hungarian letters, as the menu shows them.
  const std::string& bytes = manualBytes();
  for (const char* text : {"Henger északi rendszer", "Henger középső rendszer", "Henger déli rendszer",
                           "Egységes országos vetületi rendszer", "Kraszovszkij ellipszoidi koordináták",
                           "Gauss-Krüger koordináták"}) {
    // The search uses the text converted by cp, since the manual holds code page bytes, while the
    // message prints it as written in this source.
    EXPECT_NE(bytes.find(cp(text)), std::string::npos) << text;
  }
}

TEST(ManualFile, NamesTheDevices) {
  const std::string& bytes = manualBytes();
  for (const char* device : {"CON", "USER", "PRN", "LPT1", "NUL", "ERR", "AUX", "COM1", "LINE"}) {
    EXPECT_NE(bytes.find(device), std::string::npos) << device;
  }
}

TEST(ManualFile, QuotesPromptsAndMessagesAsTheProgramsWriteThem) {
  const std::string& bytes = manualBytes();
  // Each entry must stand unbroken on one line of the manual, because a CR LF inside it would
  // defeat the search; longer messages are therefore quoted by a part or by separate lines. Runs
  // of blanks count as well: three before the 4 in "legfeljebb   4 lehet", but two before the 12
  // in "fájl  12. sorában". A changed wording has to be changed both here and in the manual.
  const char* const phrases[] = {
      // meridax dialogue
      "Kérem a dátumot  EEEE-HH-NN  alakban :",
      "( D =diszkről; B =billentyűzetről) :",
      "Az átszámítandó pontok száma? (max.2000 lehet) :",
      "Kér automatikus pontszám növelést? ( I =igen; N =nem) :",
      "A kezdő sorszám? (max.10 jegyű egész típusú szám) :",
      "Melyik rendszerből (1..12) ?:",
      "Melyik rendszerbe  (1..12) ?:",
      "A pont száma/jele? (max.10 tetszőleges karakter) :",
      "Kérem az  Y  koordinátát mm élesen :",
      "Kérem a  fí  koordinátát    47-30-23.7654   alakban:",
      "Kérem a  lambda  koordinátát  19-35-12.1234 alakban:",
      "Kérem a   Z  koordinátát mm élesen :",
      "Kérem a pont  magasságát mm élesen :",
      "lambda koordinátáját (15 vagy 21 fok lehet):",
      "--- A folytatáshoz nyomja meg az ENTER billentyűt! ---",
      "Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :",
      "Nyomtatóra is kéri az eredményeket? ( I =igen; N =nem) :",
      "Adja meg, hogy egy lapra hány sort kíván nyomtatni:",
      "Kilép a programból? ( I =igen; N =nem) :",
      // meridax messages
      "*** Hibás adat (nem egész típusú szám)! ***",
      "*** Értelmetlen transzformáció, kérem újra! ***",
      "*** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***",
      "*** Adathiba a diszkről olvasásnál a    5 sorban! ***",
      "*** Az input fájl több mint 2000 pontot tartalmaz! ***",
      "*** Hibás adatformátum! ***",
      "*** Figyelmeztetés: nem magyarországi GAUSS-KRÜGER középmeridián érték! ***",
      "*** A kért transzformáció nem hajtható végre, mert a transzformációs",
      "*** Nem adta meg az output fájl nevét! ***",
      "*** Az output fájl nem hozható létre, vagy nem írható:",
      "*** A nyomtatás nem sikerült: nincs nyomtatási sorkezelő (lp). ***",
      // koefax dialogue and messages
      "Melyiket választja (1..3) ?:",
      "***   A számítás folyamatban!   ***",
      "*** A közös pontok száma legfeljebb 500 lehet! ***",
      "*** A fokszám a beolvasott közös pontok alapján legfeljebb   4 lehet! ***",
      "fájl már létezik. Ha a program felülírja, a tartalma elveszeszik! ***",
      "*** Hibás adatformátum az input fájl  12. sorában! ***",
      "*** A program olyan közös ponto(ka)t talált, amelyben durva hibát",
      "*** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***",
      "*** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***",
      "*** A fejléc szerint   5 közös pont van, de az input fájlban utánuk",
      "még    3 nem üres sor áll: ezeket a program nem olvasta be! ***",
      "*** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom",
      "(Ebben az irányban csak   3 különböző helyen álló közös pont van:",
      "(A súlypont, a normálegyenletek vagy az együtthatók értéke nem véges:",
      // faults that end a run
      "*** A billentyűzet bemenete véget ért: a program leáll. ***",
      "*** Hibás együtthatófájl: EOV_SZT.POL",
      "nem véges szám a rekordban",
  };
  for (const char* phrase : phrases) {
    // An expectation rather than an assertion, so one run lists all the missing phrases.
    EXPECT_NE(bytes.find(cp(phrase)), std::string::npos) << phrase;
  }
}

}  // namespace
