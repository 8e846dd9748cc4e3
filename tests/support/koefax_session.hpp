// What koefax sessions are compared with: the console records of its
// dialogue and the lines of the documentation file, each written out by
// hand from the layouts; and the fixture that runs koefax.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "crlf_lines.hpp"
#include "program_run.hpp"

namespace mx::testing {

// --- console ---------------------------------------------------------------------

inline void frameRule(Transcript& t, int width) {
  for (int i = 0; i < width; ++i) t.stay("─");
}

// Box with title, banner, description, menu box, and the pair prompt.
inline void koefaxOpening(Transcript& t) {
  t.empty(10).stay("         ┌");
  frameRule(t, 61);
  t.record("┐")
      .record("         │  Polinomegyütthatók meghatározása vetületi átszámításokhoz  │")
      .stay("         └");
  frameRule(t, 61);
  t.record("┘")
      .record("            KOEFAX  Version 4.03  (c) a meridax projekt")
      .record("                                  a meridax projekt nyílt forráskódú programja")
      .empty(2)
      .record("   (A program  az  EOV - budapesti sztereó,  az   EOV - Gauss-Krüger,  és az")
      .record("   EOV - WGS-84   rendszerek közötti átszámításokhoz állítja elő  közös pon-")
      .record("   tok felhasználásával a transzformációs polinomok együtthatóit a \"MERIDAX\"")
      .record("   program számára.  A program használatának leírása a  MERIDAX.TXT  szöveg-")
      .record("   fájlban, vagy a mellékelt kézikönyvben található.")
      .empty(2)
      .record("        Adja meg, hogy melyik két rendszer között akarja meghatározni a")
      .record("          transzformációs polinomok együtthatóit. A lehetőségek:")
      .empty()
      .stay("            ┌");
  frameRule(t, 44);
  t.record("┐")
      .record("            │   1 =  EOV  -  Budapesti sztereografikus   │")
      .record("            │   2 =  EOV  -  Gauss-Krüger                │")
      .record("            │   3 =  EOV  -  WGS-84                      │")
      .stay("            └");
  frameRule(t, 44);
  t.record("┘");
}

inline void pairPrompt(Transcript& t) { t.stay("        Melyiket választja (1..3) ?:   ").typed(); }

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The pair's 29-character label in the A30 field: one blank in front.
inline void inputQuestion(Transcript& t, const std::string& label) {
  t.empty()
      .record("      - Kérem a meghajtó, a directory (útvonal) és az INPUT fájl nevet,")
      .record(blanks(8) + "ahol az " + " " + label + " közös pontok találhatók:")
      .stay("      ")
      .typed();
}

inline const std::string kSztLabel = " EOV - Budapesti sztereogr.  ";
inline const std::string kGakLabel = "  EOV  -  Gauss-Krüger       ";
inline const std::string kWgsLabel = "    EOV  -  WGS-84           ";

inline void documentationQuestion(Transcript& t) {
  t.empty()
      .record("      - Kérem a meghajtó, a directory (útvonal) és az output fájl nevet")
      .record("        ahová a dokumentáció kerül:")
      .stay("      ")
      .typed();
}

// Opening, pair, input file and documentation file, each answered at once.
inline Transcript dialogueUpToTheHeader(const std::string& label) {
  Transcript t;
  koefaxOpening(t);
  pairPrompt(t);
  inputQuestion(t, label);
  documentationQuestion(t);
  return t;
}

inline void overwriteQuestion(Transcript& t, const std::string& file) {
  t.empty(3)
      .record("   *** A transzformációs polinomok együtthatóit tartalmazó   " + file)
      .record("       fájl már létezik. Ha a program felülírja, a tartalma elveszeszik! ***")
      .stay("       Felülírja? ( I =igen; N =nem):  ")
      .typed();
}

inline void inProgress(Transcript& t) {
  t.empty(3).record("                    ***   A számítás folyamatban!   ***").empty();
}

// The documentation file name as typed, 35 columns.
inline void grossErrorWarning(Transcript& t, const std::string& typedName) {
  t.empty(12)
      .record(" *** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt. ***")
      .record("     Kérem ellenőrizze a " + typedName + std::string(35 - typedName.size(), ' '))
      .record("     fájlban a javítás értékek alapján!")
      .empty(9);
}

// --- field texts -----------------------------------------------------------------

// Field texts aligned by hand: a name in A10 and numbers right-aligned.
inline std::string a10(const std::string& name) { return name + blanks(10 - name.size()); }
inline std::string right(const std::string& text, std::size_t width) { return blanks(width - text.size()) + text; }
inline std::string planeLine(const std::string& name, const std::string& y1, const std::string& x1, const std::string& y2,
                      const std::string& x2) {
  return std::string(" ") + a10(name) + right(y1, 14) + right(x1, 14) + right(y2, 14) + right(x2, 14);
}
inline std::string residualLine(const std::string& name, const std::string& tY, const std::string& tX, const std::string& vY,
                         const std::string& vX) {
  return std::string(" ") + a10(name) + "  " + right(tY, 11) + "  " + right(tX, 11) + right(vY, 11) + right(vX, 11);
}
inline std::string coefficientLine(char letter, int j, const std::string& d24) {
  return blanks(6) + letter + "(" + right(std::to_string(j), 2) + ")=" + right(d24, 24);
}

// Millimetres as the F14.3 text of metres.
inline std::string metres(long millimetres) {
  const std::string digits = std::to_string(millimetres < 0 ? -millimetres : millimetres);
  const std::string padded = blanks(digits.size() < 4 ? 4 - digits.size() : 0) + digits;
  std::string text = padded.substr(0, padded.size() - 3) + "." + padded.substr(padded.size() - 3);
  for (char& c : text) c = c == ' ' ? '0' : c;
  return (millimetres < 0 ? "-" : "") + text;
}

// A common-point file: the degree in I3 and the count in I4 (the count
// the header promises, which need not be the number of lines), then the
// lines as given, each ended by CR LF.
inline std::string commonPointText(int degree, int count, const std::vector<std::string>& lines) {
  std::string text(" ");
  text += right(std::to_string(degree), 2);
  text += "\r\n ";
  text += right(std::to_string(count), 3);
  text += "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// `count` EOV points a decimetre apart on a row, their SZT points at one
// place within a centimetre either way alternating: both directions at
// degree 0 (a constant) leave no point a gross error.
inline std::vector<std::string> rowToOnePlace(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const long wobble = i % 2 == 0 ? 10 : -10;
    lines.push_back(planeLine(std::string("R").append(std::to_string(i + 1)), metres(650000000 + 100L * i), metres(200000000),
                              metres(-10000000 + wobble), metres(15000000 - wobble)));
  }
  return lines;
}

// --- documentation file ----------------------------------------------------------

using Lines = std::vector<std::string>;

inline Lines& operator+=(Lines& to, const Lines& more) {
  to.insert(to.end(), more.begin(), more.end());
  return to;
}

inline const Lines kDocumentTitle = {"", "", "", "            TRANSZFORMACIOS POLINOMOK EGYUTTHATOINAK",
                                     "            ELOALLITASA A  MERIDAX  PROGRAM SZAMARA:"};

inline Lines pointHeading(bool wgs = false) {
  Lines lines(5, "");
  lines.push_back(blanks(35) + "Kozos pontok:");
  lines.push_back("");
  const std::string eov = "    PONT   " + blanks(8) + "Y1" + blanks(12) + "X1" + blanks(12);
  lines.push_back(wgs ? eov + "Fi" + blanks(13) + "La" : eov + "Y2" + blanks(12) + "X2");
  return lines;
}

// The heading of a direction with the degree, and the centroid lines.
inline Lines centroidLines(const std::string& degreeI2, const std::string& ysF16, const std::string& xsF16) {
  return {"", "", "", "  Sulyponti koordinatak, es",
          blanks(6) + "transzformacios egyutthatok   n = " + degreeI2 + "  fokszam eseten:", "", "      YS=" + ysF16,
          "      XS=" + xsF16};
}

inline const Lines kResidualHeading = {
    "", "", "", "             Kozos pontok atszamitasa,         javitasok:", "",
    "     PSZ   " + blanks(6) + "tY2" + blanks(10) + "tX2" + blanks(12) + "VY2" + blanks(8) + "VX2"};

inline Lines meanErrorLines(const std::string& mF9) {
  return {"", "", blanks(8) + "Kozephiba a kiegyenlitesbol:        M = +-" + mF9, "", std::string(" ") + std::string(66, '-')};
}

inline const Lines kNoMeanError = {"", "  *** Kozephiba nem szamithato! ***"};

// --- sessions ----------------------------------------------------------------------

inline std::filesystem::path koefaxFixture(const std::string& name) {
  return std::filesystem::path(MX_TEST_DATA_DIR) / "koefax" / name;
}

// koefax in the test's own directory, the answers on standard input.
class KoefaxTest : public ProgramTest {
 protected:
  ProgramRun koefax(const std::string& answers) { return run("koefax", answers); }
  void copyFixture(const std::string& name, const std::string& as = "pts.txt") {
    std::filesystem::copy_file(koefaxFixture(name), dir_ / as, std::filesystem::copy_options::overwrite_existing);
  }
  std::string file(const std::string& name) const { return readBytes(dir_ / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
};

}  // namespace mx::testing
