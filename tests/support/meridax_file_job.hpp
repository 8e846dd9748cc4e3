// One meridax job from a point file, for the tests that follow a whole
// session through its refused answers: three SZT points in a file, the
// answers that take them to HER, the records the output file must hold,
// and the screens record by record as their layouts print them (banner,
// job questions, the input file prompt, the system menu, the listing and
// the output file dialogue).  The computed coordinates are not worked out
// here: a listing row holds them as fields of marks, and
// withComputedFieldsMarked() puts the same marks over the numbers the
// program printed there.
#pragma once

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "console_transcript.hpp"

namespace mx::testing {

inline void meridaxBanner(Transcript& t) {
  t.empty(10).stay("          ┌");
  for (int i = 0; i < 58; ++i) t.stay("─");
  t.record("┐").record("          │  Magyarországi vetületi rendszerek közötti átszámítások  │").stay("          └");
  for (int i = 0; i < 58; ++i) t.stay("─");
  t.record("┘")
      .record("             MERIDAX  Version 4.03  (c) a meridax projekt")
      .record("                               a meridax projekt nyílt forráskódú programja")
      .empty(3);
  t.empty()
      .record("      A program a budapesti sztereó (SZT), az egységes országos vetületi rend-")
      .record("   szer (EOV),  a henger északi (HER),  a henger középső (HKR),  a henger déli")
      .record("   (HDR), a katonai sztereó (KST) és a Gauss-Krüger (GAK) vetületi rendszerek;")
      .record("   továbbá a Bessel ellipszoidi (BES),  az IUGG-67  ellipszoidi (IUG),  a Kra-")
      .record("   szovszkij ellipszoidi (KRA), a WGS-84 ellipszoidi (WGS)  és a  geocentrikus")
      .record("   térbeli derékszögű (XYZ) koordináták közötti átszámításokat végzi Magyaror-")
      .record("   szág területén a lehetséges 132 kombinációban. A program használatának leí-")
      .record("   rása a  MERIDAX.TXT szövegfájlban, vagy a mellékelt kézikönyvben található.");
  t.empty(4).stay("        Kérem a dátumot  EEEE-HH-NN  alakban :  ").typed();
}

inline void meridaxFirstTitle(Transcript& t) {
  t.empty()
      .record("        Kérem a feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):")
      .stay("                ")
      .typed();
}

inline void meridaxSourceQuestion(Transcript& t) {
  t.empty()
      .record("        Az adatokat diszkről vagy billentyűzetről akarja betölteni?")
      .stay("          ( D =diszkről; B =billentyűzetről) :  ")
      .typed();
}

// The prompt ends in 8X and the line control: nothing stays on its line.
inline void meridaxInputFilePrompt(Transcript& t) {
  t.empty()
      .record("        Kérem a meghajtó, a directory (útvonal) és az input fájl nevét")
      .record("          ahol az átszámítandó koordináták találhatók :")
      .stay("")
      .typed();
}

inline void meridaxMenu(Transcript& t) {
  static const char* const texts[] = {
      "  1 =  Budapesti sztereografikus rendszer (SZT)   ", "  2 =  Henger északi rendszer (HER)               ",
      "  3 =  Henger középső rendszer (HKR)              ", "  4 =  Henger déli rendszer (HDR)                 ",
      "  5 =  Egységes országos vetületi rendszer (EOV)  ", "  6 =  Katonai sztereografikus rendszer (KST)     ",
      "  7 =  Bessel ellipszoidi koordináták (BES)       ", "  8 =  IUGG-67 ellipszoidi koordináták (IUG)      ",
      "  9 =  Gauss-Krüger koordináták (GAK)             ", " 10 =  Kraszovszkij ellipszoidi koordináták (KRA) ",
      " 11 =  WGS-84 ellipszoidi koordináták (WGS)       ", " 12 =  Geocentrikus X,Y,Z /GPS/ koordináták (XYZ) ",
  };
  t.empty(2)
      .record("        Adja meg, hogy melyik rendszerből melyik rendszerbe akar átszá-")
      .record("          mítani koordinátákat!    ( Pl.:  1 -► 5   =  Sztereo -► EOV )");
  t.empty().stay("            ┌");
  for (int i = 0; i < 50; ++i) t.stay("─");
  t.record("┐");
  for (int i = 0; i < 11; ++i) t.record(std::string("            │") + texts[i] + "│");
  t.record(std::string("            │") + texts[11] + "│").stay("            └");
  for (int i = 0; i < 50; ++i) t.stay("─");
  t.record("┘");
}

// The menu, both system prompts and the arrow between them.
inline void meridaxSystems(Transcript& t) {
  meridaxMenu(t);
  t.stay("        Melyik rendszerből (1..12) ?:   ").typed();
  t.record("                                        ↓");
  t.stay("        Melyik rendszerbe  (1..12) ?:   ").typed();
}

inline void meridaxPointsRead(Transcript& t, int count) {
  char line[64];
  std::snprintf(line, sizeof line, "        A beolvasott pontok száma  = %4d", count);
  t.empty().record(line).empty();
}

inline void meridaxComputing(Transcript& t) {
  t.empty(2).record("          ***  Átszámítom a megadott pontokat...  ***").empty();
}

// The screen title block and the first page header of a plane-to-plane
// job; the titles are the systems' 24-character ones.
inline void meridaxPlaneListingHead(Transcript& t, const std::string& title, const std::string& date,
                                    const std::string& fromTitle, const std::string& toTitle) {
  t.empty(15).record("   " + title + std::string(60 - title.size(), ' ') + "    " + date).empty(2);
  t.record(std::string(20, ' ') + fromTitle + std::string(8, ' ') + toTitle).record("  " + std::string(76, '-'));
  t.stay("   PONTSZAM")
      .stay(std::string(13, ' ') + "Y" + std::string(13, ' ') + "X   ")
      .record(std::string(15, ' ') + "Y" + std::string(13, ' ') + "X");
}

// The mark of a computed field that the test does not work out by hand.
inline constexpr char kComputedMark = '#';

// One listing row of a plane-to-plane job: 2X, A10, 6X, F11.3, 3X, F11.3,
// "   ", then 5X, F11.3, 3X, F11.3 of the computed results; the entered
// coordinates as their F11.3 texts.
inline void meridaxPlaneRow(Transcript& t, const std::string& nameA10, const std::string& yF11, const std::string& xF11) {
  const std::string computed(11, kComputedMark);
  t.stay("  " + nameA10 + "      " + yF11 + "   " + xF11 + "   ").record("     " + computed + "   " + computed);
}

inline void meridaxListingEnd(Transcript& t) { t.record("  " + std::string(76, '-')).empty(3); }

inline void meridaxOutputQuestion(Transcript& t) {
  t.empty().stay("        Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :  ").typed();
}
inline void meridaxOutputFilePrompt(Transcript& t) {
  t.empty()
      .record("        Kérem a meghajtó, a directory (útvonal) és az output fájl nevét")
      .record("          ahová a transzformált koordinátákat írni akarja :")
      .stay("")
      .typed();
}
inline void meridaxPrinterQuestion(Transcript& t) {
  t.empty().stay("        Nyomtatóra is kéri az eredményeket? ( I =igen; N =nem) :  ").typed();
}
inline void meridaxLeaveQuestion(Transcript& t) {
  t.empty().stay("        Kilép a programból? ( I =igen; N =nem) :  ").typed();
}
inline void meridaxClosing(Transcript& t) {
  t.empty(12).record("                             *** Számítás vége ***").empty(9);
}

// `got` with the marks of `wanted` put over the same columns, where `got`
// holds a fixed-point number there (blanks, a sign, digits, one decimal
// point); anything else is left for the comparison to show.
inline std::string withComputedFieldsMarked(const std::string& wanted, std::string got) {
  for (std::size_t at = wanted.find(kComputedMark); at != std::string::npos && at < got.size();
       at = wanted.find(kComputedMark, at)) {
    std::size_t end = at;
    while (end < wanted.size() && wanted[end] == kComputedMark) ++end;
    if (end > got.size()) break;
    std::size_t k = at;
    while (k < end && got[k] == ' ') ++k;
    if (k < end && got[k] == '-') ++k;
    int points = 0;
    bool number = k < end;
    for (; k < end; ++k) {
      if (got[k] == '.') ++points;
      else if (!std::isdigit(static_cast<unsigned char>(got[k]))) number = false;
    }
    if (number && points == 1) got.replace(at, end - at, end - at, kComputedMark);
    at = end;
  }
  return got;
}

// --- the job ----------------------------------------------------------------------

// Three SZT points near the origin, inside the system's area, in the plane
// layout 1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3: 52 bytes a record.
inline const std::string kSztPointFile =
    " P1              1000.000      -500.000    100.000\r\n"
    " P2              2000.000     -1000.000    100.000\r\n"
    " P3              3000.000     -1500.000    100.000\r\n";
inline constexpr int kSztPoints = 3;

inline constexpr auto kJobDate = "2026-12-21";
inline constexpr auto kJobTitle = "Fajlnevek";

// The answers of the job: date and title, D, the input file dialogue,
// SZT (1) to HER (2) after `systemsBefore`, the output file dialogue,
// no printout, leave.
inline std::string sztToHerAnswers(const std::string& inputFile, const std::string& outputFile,
                                   const std::string& systemsBefore = "") {
  return std::string(kJobDate) + "\n" + kJobTitle + "\nD\n" + inputFile + systemsBefore + "1\n2\n" + outputFile +
         "N\nI\n";
}

// The parts of the job's screen that the tests vary.
struct FileJobDialogue {
  std::function<void(Transcript&)> inputFile = meridaxInputFilePrompt;
  std::function<void(Transcript&)> systems = meridaxSystems;
  std::function<void(Transcript&)> outputFile = [](Transcript& t) {
    meridaxOutputQuestion(t);
    meridaxOutputFilePrompt(t);
  };
};

// The whole screen of the job, its computed coordinates marked.
inline std::string sztToHerScreen(const FileJobDialogue& dialogue) {
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  dialogue.inputFile(t);
  dialogue.systems(t);
  meridaxPointsRead(t, kSztPoints);
  meridaxComputing(t);
  meridaxPlaneListingHead(t, kJobTitle, kJobDate, "BP-I SZTEREOGR.RENDSZER ", "HENGER ESZAKI  RENDSZER ");
  meridaxPlaneRow(t, "P1        ", "   1000.000", "   -500.000");
  meridaxPlaneRow(t, "P2        ", "   2000.000", "  -1000.000");
  meridaxPlaneRow(t, "P3        ", "   3000.000", "  -1500.000");
  meridaxListingEnd(t);
  dialogue.outputFile(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  return t.bytes();
}

// An output file of the job: the three names and heights in their columns
// (2-11, 42-50), Y and X F12.3 numbers in columns 14-25 and 28-39.
inline void expectSztToHerRecords(const std::string& file) {
  constexpr std::size_t kRecordBytes = 52;
  ASSERT_EQ(file.size(), kSztPoints * kRecordBytes) << file;
  for (int i = 0; i < kSztPoints; ++i) {
    const std::string record = file.substr(i * kRecordBytes, kRecordBytes);
    const std::string wanted = " P" + std::to_string(i + 1) + "          " + std::string(12, kComputedMark) + "  " +
                               std::string(12, kComputedMark) + "    100.000\r\n";
    EXPECT_EQ(withComputedFieldsMarked(wanted, record), wanted) << "record " << i + 1;
  }
}

}  // namespace mx::testing
