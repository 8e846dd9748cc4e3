// Whole meridax sessions through the built program: the answers on
// standard input, the screen bytes compared with transcripts written out
// record by record from the screen layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console_transcript.hpp"
#include "dms_angle.hpp"
#include "field_output.hpp"
#include "meridax_file_job.hpp"
#include "point_set.hpp"
#include "program_run.hpp"
#include "route_tree.hpp"
#include "screen_diff.hpp"
#include "coefficient_loading.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace mx {
namespace {

using testing::cp;
using testing::ProgramRun;
using testing::ProgramTest;
using testing::readBytes;
using testing::Transcript;
using testing::writeBytes;
namespace fs = std::filesystem;

// --- the screens, record by record ------------------------------------------
// (those a file job shares with the fault tests are in meridax_file_job.hpp)

void laterTitle(Transcript& t) {
  // The title screen of a second or later job; a first job gets meridaxFirstTitle instead. A test
  // whose operator answers N to the leave question has to continue its transcript with this one.
  t.empty(6).record("  " + std::string(75, '-')).empty();
  t.record("    Kérem az új feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):").stay("                ").typed();
}

void countPrompt(Transcript& t) { t.empty().stay("        Az átszámítandó pontok száma? (max.2000 lehet) :  ").typed(); }
void notAnInteger(Transcript& t) { t.record(" *** Hibás adat (nem egész típusú szám)! ***"); }
void numberingQuestion(Transcript& t) {
  t.empty().stay("        Kér automatikus pontszám növelést? ( I =igen; N =nem) :  ").typed();
}
void startNumberPrompt(Transcript& t) {
  t.empty().stay("        A kezdő sorszám? (max.10 jegyű egész típusú szám) :  ").typed();
}

void fromPrompt(Transcript& t) { t.stay("        Melyik rendszerből (1..12) ?:   ").typed(); }
void toPrompt(Transcript& t) { t.stay("        Melyik rendszerbe  (1..12) ?:   ").typed(); }
void arrow(Transcript& t) { t.record("                                        ↓"); }

// Fields as the listing shows them (the field rules have tests of their own).
std::string fixed(double v, int w, int d) {
  // The double formatter for listing fields, passing 16 as appendFixed's last argument where
  // fixedSingle passes 7. Seconds go through fixedSingle, coordinates and heights through this
  // one; exchanging them could change the last digits expected.
  std::string s;
  appendFixed(s, v, w, d, 16);
  return s;
}
std::string fixedSingle(float v, int w, int d) {
  std::string s;
  appendFixed(s, v, w, d, 7);
  return s;
}
std::string integer(std::int64_t v, int w) {
  std::string s;
  appendInteger(s, v, w);
  return s;
}
std::string angle(double degrees, int secondsWidth, int secondsDecimals, int degreeWidth = 2) {
  // Splits the degrees with the program's own degreesToDms, so the seconds are rounded here as in
  // the listing. With the default two-column degrees an angle reads 47-30-23.7654; the output file
  // tests pass 3 for degreeWidth, which puts one blank in front, 14 characters in all.
  const DmsAngle a = degreesToDms(degrees);
  return integer(a.degrees, degreeWidth) + "-" + integer(a.minutes, 2) + "-" +
         fixedSingle(a.seconds, secondsWidth, secondsDecimals);
}

// The text must not be longer than w: the subtraction is unsigned, so a longer one would ask for a
// huge run of blanks and throw. Titles are padded to 60, point names to 10.
std::string padded(const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); }

// The job's results as the transformation core computes them.
struct Converted {
  std::vector<double> y, x, h;
};
// Works out the expected numbers with the same transformation core that the program uses, so the
// sessions here check dialogue, data flow and layout rather than the geodesy itself. Each entry is
// Y, X, height, or latitude, longitude, height for an ellipsoidal source. The system codes are the
// numbers typed at the menu: answers 8 and 5 correspond to convert(8, 5).
Converted convert(SystemCode from, SystemCode to, const std::vector<std::array<double, 3>>& entered,
                  std::int32_t centralMeridian = 21) {
  auto points = std::make_unique<PointSet>();
  points->count = static_cast<std::int32_t>(entered.size());
  for (std::size_t i = 0; i < entered.size(); ++i) {
    points->srcY[i] = entered[i][0];
    points->srcX[i] = entered[i][1];
    points->srcH[i] = entered[i][2];
  }
  // The order matters: the route decides which coefficients are loaded, and these must be in the
  // job before runRoute uses them.
  const Route route = buildRoute(from, to);
  StepJob job{centralMeridian};
  const std::optional<LoadFault> fault = loadCoefficients(route, job);  // from the test's directory
  // The message after the assertion is evaluated only when the assertion fails, that is when a
  // fault is present, so the optional is not read while it is empty.
  EXPECT_FALSE(fault) << fault->fileName;
  runRoute(route, *points, job);
  Converted c;
  for (std::size_t i = 0; i < entered.size(); ++i) {
    // Results are taken from the work arrays; the source arrays were filled above with the values
    // as entered. For an ellipsoidal target y holds the latitude and x the longitude.
    c.y.push_back(points->workY[i]);
    c.x.push_back(points->workX[i]);
    c.h.push_back(points->workH[i]);
  }
  return c;
}

// The kind of coordinates a system has decides its headings, the field layout and the number of
// screen lines a point takes. The caller chooses it to match the system code; nothing here checks
// that the two agree.
enum Kind { plane, ellipsoidal, geocentric };

// The heading line of a listing page: source heading, then target heading.
void headings(Transcript& t, Kind from, Kind to) {
  // The source half is left open with stay so that the target half ends the same line. A
  // geocentric source needs a line of its own: its X, Y, Z heading is finished with record, and
  // blanks then lead the target heading to its column on the next line.
  t.stay("   PONTSZAM");
  if (from == plane) t.stay(std::string(13, ' ') + "Y" + std::string(13, ' ') + "X   ");
  if (from == ellipsoidal) t.stay(std::string(11, ' ') + "FI" + std::string(11, ' ') + "LAMBDA ");
  if (from == geocentric) {
    t.record(std::string(10, ' ') + "X" + std::string(13, ' ') + "Y" + std::string(13, ' ') + "Z")
        .stay(std::string(41, ' ') + " ");
  }
  if (to == plane) t.record(std::string(15, ' ') + "Y" + std::string(13, ' ') + "X");
  if (to == ellipsoidal) t.record(std::string(12, ' ') + "FI" + std::string(11, ' ') + "LAMBDA");
  if (to == geocentric) {
    t.empty().record(std::string(44, ' ') + "X" + std::string(13, ' ') + "Y" + std::string(13, ' ') + "Z");
  }
}

void firstHeader(Transcript& t, const std::string& fromTitle, const std::string& toTitle, Kind from, Kind to) {
  // Heads the first page only. Later pages carry a line with the page number and LAP in place of
  // this title line, so the tests write that line themselves and then call headings.
  t.record(std::string(20, ' ') + fromTitle + std::string(8, ' ') + toTitle).record("  " + std::string(76, '-'));
  headings(t, from, to);
}

void screenTitle(Transcript& t, const std::string& title, const std::string& date) {
  // The title block of a screen listing, the title filling 60 columns whatever its length. The
  // printout test leaves it out, because there the output file has been written before.
  t.empty(15).record("   " + padded(title, 60) + "    " + date).empty(2);
}

void pointRow(Transcript& t, const std::string& id, Kind from, const std::array<double, 3>& src, Kind to,
              double y, double x, double h, bool poly = false) {
  // The source half of a row, left open for the target half. Name and blanks keep the columns in
  // step with headings, so a width changed here has to be changed there too.
  if (from == plane) t.stay("  " + id + "      " + fixed(src[0], 11, 3) + "   " + fixed(src[1], 11, 3) + "   ");
  if (from == ellipsoidal) t.stay("  " + id + " " + "   " + angle(src[0], 7, 4) + "   " + angle(src[1], 7, 4) + " ");
  if (from == geocentric) {
    // A geocentric source is shown as X, Y, Z while the array holds Y, X, Z, hence index 1 before
    // index 0. The three values fill a whole line and the target follows on the next, so such a
    // point takes two lines of the page.
    t.record("  " + id + "   " + fixed(src[1], 11, 3) + "   " + fixed(src[0], 11, 3) + "   " + fixed(src[2], 11, 3))
        .stay(std::string(45, ' ') + " ");
  }
  if (to == plane && !poly) t.record("     " + fixed(y, 11, 3) + "   " + fixed(x, 11, 3));
  if (to == plane && poly) t.record("     " + fixed(y, 10, 2) + "    " + fixed(x, 10, 2));
  if (to == ellipsoidal && !poly) t.record("  " + angle(y, 7, 4) + "   " + angle(x, 7, 4));
  if (to == ellipsoidal && poly) t.record("  " + angle(y, 6, 3) + "    " + angle(x, 6, 3));
  if (to == geocentric) {
    t.empty().record(std::string(35, ' ') + "   " + fixed(x, 11, 3) + "   " + fixed(y, 11, 3) + "   " + fixed(h, 11, 3));
  }
}

// Ends a listing without a zone note. Jobs with Gauss-Krüger coordinates use gaussKrugerJobEnd,
// which places the note between the rule and the three empty lines.
void closingLine(Transcript& t) { t.record("  " + std::string(76, '-')).empty(3); }

std::string name10(const std::string& s) { return padded(s, 10); }

class MeridaxSession : public ProgramTest {};

TEST_F(MeridaxSession, BannerDateAndLeavingAtOnceWithNoPoints) {
  // A count of 0 skips the numbering, system and coordinate questions and goes straight to the
  // leave question. The run still counts as a success, with status 0.
  const ProgramRun r = run("meridax", "2026-12-21\nElso feladat\nB\n0\nI\n");
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);
}

TEST_F(MeridaxSession, EveryRefusedAnswerOfTheJobDialogue) {
  // count: not an integer, then negative, then 2; numbering: J, then i;
  // start number: not an integer, then -5; source 13 and x refused; the
  // same system twice; then IUG to EOV with two automatic numbers.
  const std::string answers =
      "2026-12-21\nHibas valaszok\nX\nb\nx\n-1\n2\nJ\ni\nabc\n-5\n13\nx\n8\n8\n8\n5\n"
      "47-30-00.0000\n19-00-00.0000\n100.0\n"
      "47-10-00\n19-20-00\n12345\n"
      "N\nN\nJ\nN\nUj feladat\nB\n0\ni\n";
  const ProgramRun r = run("meridax", answers);
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  // The answer x is told to be no integer, while -1, an integer out of range, just brings the
  // count prompt back without a word. That is why one message stands among three count prompts.
  notAnInteger(t);
  countPrompt(t);
  countPrompt(t);
  numberingQuestion(t);
  numberingQuestion(t);
  startNumberPrompt(t);
  notAnInteger(t);
  startNumberPrompt(t);
  meridaxMenu(t);
  // Three prompts for the answers 13, x and 8. Unlike the count question, this one gives no
  // message for a letter; out of range and unreadable are both refused by asking again.
  fromPrompt(t);
  fromPrompt(t);
  fromPrompt(t);
  arrow(t);
  toPrompt(t);
  // Source 8 and target 8 are refused together, after both were given, so both questions come back
  // and are answered with 8 and 5.
  t.empty().record("        *** Értelmetlen transzformáció, kérem újra! ***");
  meridaxSystems(t);

  // Two points typed: 47-30-00 19-00-00 h 100, and 47-10-00 19-20-00 h 12.345
  // (seconds typed without a point carry four implied decimals: 0.0000).
  const double lat1 = dmsToDegrees(DmsAngle{47, 30, 0.0f}), lon1 = dmsToDegrees(DmsAngle{19, 0, 0.0f});
  const double lat2 = dmsToDegrees(DmsAngle{47, 10, 0.0f}), lon2 = dmsToDegrees(DmsAngle{19, 20, 0.0f});
  // With automatic numbering no name is asked for: the first point takes the start number and the
  // next one more, here -5 and then -4. The second height is typed as 12345 without a point and
  // read as 12.345, three implied decimals.
  for (int number : {-5, -4}) {
    t.empty().record("        A pont sorszáma :  " + integer(number, 10));
    t.empty().stay("        Kérem a  fí  koordinátát    47-30-23.7654   alakban:  ").typed();
    t.stay("        Kérem a  lambda  koordinátát  19-35-12.1234 alakban:  ").typed();
    t.empty().stay("        Kérem a pont  magasságát mm élesen :  ").typed();
  }
  meridaxComputing(t);
  const Converted c = convert(8, 5, {{lat1, lon1, 100.0}, {lat2, lon2, 12.345}});
  t.empty(15).record("   " + padded("Hibas valaszok", 60) + "    2026-12-21").empty(2);
  t.record(std::string(20, ' ') + "IUGG-67 ELLIPSZOIDI KR. " + std::string(8, ' ') + "EGYS.ORSZ.VET. RENDSZER ")
      .record("  " + std::string(76, '-'))
      .stay("   PONTSZAM")
      .stay(std::string(11, ' ') + "FI" + std::string(11, ' ') + "LAMBDA ")
      .record(std::string(15, ' ') + "Y" + std::string(13, ' ') + "X");
  const double lats[] = {lat1, lat2}, lons[] = {lon1, lon2};
  for (int i = 0; i < 2; ++i) {
    // The automatic number stands right-aligned in the ten columns that hold a left-aligned name
    // in other jobs, hence integer with width 10 in place of name10.
    t.stay("  " + integer(-5 + i, 10) + " " + "   " + angle(lats[i], 7, 4) + "   " + angle(lons[i], 7, 4) + " ")
        .record("     " + fixed(c.y[i], 11, 3) + "   " + fixed(c.x[i], 11, 3));
  }
  t.record("  " + std::string(76, '-')).empty(3);
  meridaxOutputQuestion(t);
  meridaxPrinterQuestion(t);
  // The leave question is written twice because J is no valid answer to it; the N that follows
  // starts the next job.
  meridaxLeaveQuestion(t);
  meridaxLeaveQuestion(t);
  laterTitle(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 0);
}

// One record of a plane point file: columns 2-11 name, 14-25 Y, 28-39 X, 42-50 height.
std::string planeRecord(const std::string& name, double y, double x, double h) {
  // One blank, 10 for the name, 2 blanks, 12 for Y, 2 blanks, 12 for X, 2 blanks and 9 for the
  // height make 50 columns before the line end. The program reads by column, so the widths are
  // part of the format and not just appearance.
  return " " + name10(name) + "  " + fixed(y, 12, 3) + "  " + fixed(x, 12, 3) + "  " + fixed(h, 9, 3) + "\r\n";
}

TEST_F(MeridaxSession, InputFileWithADataErrorThenAnEmptyFile) {
  writeBytes(dir_ / "HIBAS.DAT", planeRecord("P1", 650000.0, 200000.0, 100.0) + " P2            650000.0x\r\n");
  writeBytes(dir_ / "URES.DAT", "");
  // The name HIBAS.DAT is typed with two leading blanks and is still found. The first job needs no
  // answers for output or printer, since the data error leads straight to the leave question. The
  // second job is answered in full although its file holds no points.
  const ProgramRun r = run("meridax",
                           "2026-12-21\nHibas fajl\nD\n   \nNINCS.DAT\n  HIBAS.DAT\n5\n8\nN\n"
                           "Ures fajl\nd\nURES.DAT\n5\n8\nI\nki.dat\nN\nI\n");
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  meridaxInputFilePrompt(t);  // all blanks: asked again without a word
  meridaxInputFilePrompt(t);
  t.empty(2)
      .record("   *** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***")
      .record("       (Kilépés a programból:  ^C -vel)");
  meridaxInputFilePrompt(t);
  meridaxSystems(t);
  // The error drops the whole job, including the sound first record: no computing message, no
  // listing, just the question whether to leave.
  t.empty().record(" *** Adathiba a diszkről olvasásnál a    2 sorban! ***");
  meridaxLeaveQuestion(t);
  laterTitle(t);
  meridaxSourceQuestion(t);
  meridaxInputFilePrompt(t);
  meridaxSystems(t);
  // An empty file is a job of 0 points and no error. It is computed, listed with headings and a
  // closing line, and offered for output like any other.
  t.empty().record("        A beolvasott pontok száma  =    0").empty();
  meridaxComputing(t);
  screenTitle(t, "Ures fajl", "2026-12-21");
  firstHeader(t, "EGYS.ORSZ.VET. RENDSZER ", "IUGG-67 ELLIPSZOIDI KR. ", plane, ellipsoidal);
  closingLine(t);
  meridaxOutputQuestion(t);
  meridaxOutputFilePrompt(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
  EXPECT_EQ(r.status, 3);  // a job was dropped
  EXPECT_EQ(readBytes(dir_ / "ki.dat"), "");
}

// Writes n plane records of points inside EOV.
std::string eovFile(int n) {
  // Whole metres, so three decimals in the file lose nothing. The points step one metre in both
  // directions from 600000, 200000; even the 2001st is just 2 km away in each, which keeps the set
  // free of area warnings that would wait for an Enter.
  std::string file;
  for (int i = 0; i < n; ++i) {
    file += planeRecord("P" + std::to_string(i + 1), 600000.0 + i, 200000.0 + i, 100.0);
  }
  return file;
}

TEST_F(MeridaxSession, TwoThousandRecordsAreAJobAndOneMoreIsNot) {
  // The two files stand on either side of the limit: 2000 is the largest job accepted, 2001 the
  // smallest refused. With 19 points a page, 105 pages hold 1995 points and the last 5 come on
  // page 106.
  writeBytes(dir_ / "P2000.DAT", eovFile(2000));
  writeBytes(dir_ / "P2001.DAT", eovFile(2001));
  // EOV to IUG: 2000 points, 105 full pages of 19, each waiting for Enter.
  std::string answers = "2026-12-21\nKetezer\nD\nP2000.DAT\n5\n8\n" + std::string(105, '\n') + "I\nki.dat\nN\nN\n";
  answers += "Ketezeregy\nD\nP2001.DAT\n5\n8\nI\n";
  const ProgramRun r = run("meridax", answers);
  EXPECT_EQ(r.status, 3);  // the job of 2001 points was dropped
  // Seven blanks before the text here, eight in the record calls of the other tests: the first
  // column of a record does not reach the screen. Searches in the raw output have to leave it out,
  // as the page lines below do too.
  EXPECT_NE(r.out.find("\n" + cp("       A beolvasott pontok száma  = 2000") + "\r"), std::string::npos);
  EXPECT_NE(r.out.find("\r\n  2. LAP           EGYS.ORSZ.VET. RENDSZER "), std::string::npos);
  EXPECT_NE(r.out.find("\r\n **. LAP"), std::string::npos);  // page 106 does not fit I2
  EXPECT_NE(r.out.find("\r\n" + cp("*** Az input fájl több mint 2000 pontot tartalmaz! ***")), std::string::npos);
  const std::string written = readBytes(dir_ / "ki.dat");
  // One line for each point of the first job. The refused second job ends before the output
  // question, so it does not touch this file.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2000);
  // Column 14 is blank because the target is ellipsoidal: a latitude of two digits stands in three
  // columns for its degrees.
  EXPECT_EQ(written.substr(0, 14), " P1           ");
}

TEST_F(MeridaxSession, AreaWarningsFromAFileWaitAndFromTheKeyboardDoNot) {
  // KINT has a Y of 100000, which draws the area warning; BENT, at 650000, does not. The file has
  // one point of each sort to show that the warning names its line and appears for that line
  // alone.
  writeBytes(dir_ / "TER.DAT", planeRecord("KINT", 100000.0, 200000.0, 1.0) + planeRecord("BENT", 650000.0, 200000.0, 2.0));
  const ProgramRun r = run("meridax",
                           "2026-12-21\nTerulet\nD\nTER.DAT\n5\n8\n\nN\nN\nN\n"
                           "Billentyu\nB\n1\n5\n8\nKINT\n100000.\n200000.\n1.\nN\nN\nI\n");
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  meridaxInputFilePrompt(t);
  meridaxSystems(t);
  t.empty().record("        A beolvasott pontok száma  =    2").empty();
  // The warning from a file is followed by typed: the empty answer after 5 and 8 in the input is
  // the Enter it waits for. Without that line the answers after it would slip by one question.
  t.record(" *** Figyelmeztetés: nem magyarországi EGYS.ORSZ.VET. RENDSZER koordináták a")
      .record("     " + padded("TER.DAT", 27) + " fájl    1. sorában!  (Továbblépés: <Enter>) ***")
      .typed();
  meridaxComputing(t);
  // A warned point is neither dropped nor altered. KINT goes through the transformation and is
  // listed beside BENT.
  const Converted c = convert(5, 8, {{100000.0, 200000.0, 1.0}, {650000.0, 200000.0, 2.0}});
  screenTitle(t, "Terulet", "2026-12-21");
  firstHeader(t, "EGYS.ORSZ.VET. RENDSZER ", "IUGG-67 ELLIPSZOIDI KR. ", plane, ellipsoidal);
  pointRow(t, name10("KINT"), plane, {100000.0, 200000.0, 1.0}, ellipsoidal, c.y[0], c.x[0], c.h[0]);
  pointRow(t, name10("BENT"), plane, {650000.0, 200000.0, 2.0}, ellipsoidal, c.y[1], c.x[1], c.h[1]);
  closingLine(t);
  meridaxOutputQuestion(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
  laterTitle(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  meridaxSystems(t);
  t.empty().stay("        A pont száma/jele? (max.10 tetszőleges karakter) :  ").typed();
  t.empty().stay("        Kérem az  Y  koordinátát mm élesen :  ").typed();
  t.stay("        Kérem az  X  koordinátát mm élesen :  ").typed();
  // From the keyboard the warning comes as soon as both plane coordinates are known, before the
  // height is asked, and no Enter is taken. The answer 1. after the coordinates is therefore the
  // height.
  t.empty().record(" *** Figyelmeztetés: nem magyarországi EGYS.ORSZ.VET. RENDSZER koordináták! ***");
  t.empty().stay("        Kérem a pont  magasságát mm élesen :  ").typed();
  meridaxComputing(t);
  screenTitle(t, "Billentyu", "2026-12-21");
  firstHeader(t, "EGYS.ORSZ.VET. RENDSZER ", "IUGG-67 ELLIPSZOIDI KR. ", plane, ellipsoidal);
  pointRow(t, name10("KINT"), plane, {100000.0, 200000.0, 1.0}, ellipsoidal, c.y[0], c.x[0], c.h[0]);
  closingLine(t);
  meridaxOutputQuestion(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
}

TEST_F(MeridaxSession, AnOutputFileIsTheInputOfTheNextJob) {
  // IUG to EOV from the keyboard, written to KI.DAT; then KI.DAT back to IUG.
  const ProgramRun r = run("meridax",
                           "2026-12-21\nOda\nB\n1\n8\n5\nPONT-1\n47-30-23.7654\n19-35-12.1234\n123.456\n"
                           "I\nKI.DAT\nN\nN\nVissza\nD\nKI.DAT\n5\n8\nI\nVISSZA.DAT\nN\nI\n");
  ASSERT_EQ(r.status, 0);
  const double lat = dmsToDegrees(DmsAngle{47, 30, 23.7654f}), lon = dmsToDegrees(DmsAngle{19, 35, 12.1234f});
  // The expected values start from degrees made from the same float seconds as typed, so no
  // difference in the last digits arises before the transformation.
  const Converted eov = convert(8, 5, {{lat, lon, 123.456}});
  // columns 2-11 name, 14-25 Y, 28-39 X, 42-50 height
  EXPECT_EQ(readBytes(dir_ / "KI.DAT"), " PONT-1      " + fixed(eov.y[0], 12, 3) + "  " + fixed(eov.x[0], 12, 3) +
                                            "    123.456\r\n");
  // read back to the millimetre, then to IUG: 47-30-23.7654 again, degrees in three columns
  const double y = std::round(eov.y[0] * 1000.0) / 1000.0, x = std::round(eov.x[0] * 1000.0) / 1000.0;
  // The way back must start from the coordinates rounded to three decimals, as they stand in
  // KI.DAT. Starting from the unrounded ones could shift the fourth decimal of the seconds.
  const Converted back = convert(5, 8, {{y, x, 123.456}});
  EXPECT_EQ(readBytes(dir_ / "VISSZA.DAT"),
            " PONT-1      " + angle(back.y[0], 7, 4, 3) + "  " + angle(back.x[0], 7, 4, 3) + "    123.456\r\n");
  // A literal check that does not rest on convert: the latitude typed in the first job returns in
  // all its four decimals after both transformations and the rounding in between.
  EXPECT_EQ(readBytes(dir_ / "VISSZA.DAT").substr(13, 14), " 47-30-23.7654");
  Transcript row;
  // Just the row of the point is looked for, so its place in the long output does not matter. The
  // height is passed as 0.0 because a row from plane to ellipsoidal does not show it.
  pointRow(row.stay(""), name10("PONT-1"), plane, {y, x, 0.0}, ellipsoidal, back.y[0], back.x[0], 0.0);
  EXPECT_NE(r.out.find(row.bytes().substr(1)), std::string::npos);
}

void meridianPrompt(Transcript& t) {
  // Asked when either system is Gauss-Krüger: after the last point from the keyboard, after the
  // point count from a file. Any refused value, such as 16, brings back the same two lines.
  t.record("        Kérem a transzformációhoz a GAUSS-KRÜGER középmeridián")
      .stay("          lambda koordinátáját (15 vagy 21 fok lehet):      ")
      .typed();
}

// The end of a Gauss-Krüger job's listing, its zone note, and the three
// questions after it.
void gaussKrugerJobEnd(Transcript& t, int meridian) {
  // The rule is written here and not through closingLine, since the zone note has to come directly
  // below it, before the three empty lines.
  t.record("  " + std::string(76, '-'));
  t.record("  (A Gauss-Krüger koordináták a lambda = " + integer(meridian, 2) + " fok középmeridiánra vonatkoznak!)");
  t.empty(3);
  meridaxOutputQuestion(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
}

TEST_F(MeridaxSession, GaussKrugerTargetAndSourcesInAndOutOfTheirZone) {
  // Job 1: KRA to GAK at 15 degrees (16 refused): Y gets 3500000 added.
  // Job 2: GAK file, 27 degrees (a warning): both points lie in other zones.
  // Job 3: the same file at 21 degrees: the zone 4 point loses 4500000.
  writeBytes(dir_ / "GAK.DAT", planeRecord("Z3", 3800000.0, 5200000.0, 0.0) + planeRecord("Z4", 4400000.0, 5200000.0, 0.0));
  // The empty answers are Enters for warnings. Job 2 needs three, one for the meridian 27 and one
  // for each of its two points; job 3 needs one, for the zone 3 point.
  const ProgramRun r = run("meridax",
                           "2026-12-21\nGK\nB\n1\n10\n9\nA\n47-00-00.0000\n17-00-00.0000\n0\n16\n15\nN\nN\nN\n"
                           "GK2\nD\nGAK.DAT\n9\n10\n27\n\n\n\nN\nN\nN\n"
                           "GK3\nD\nGAK.DAT\n9\n10\n21\n\nN\nN\nI\n");
  const double lat = 47.0, lon = 17.0;
  // The core gives Y without the zone's constant; the row below adds 3500000 to it. Meridian 15
  // has to be passed, since convert would otherwise take 21.
  const Converted gk = convert(10, 9, {{lat, lon, 0.0}}, 15);
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  meridaxSystems(t);
  t.empty().stay("        A pont száma/jele? (max.10 tetszőleges karakter) :  ").typed();
  t.empty().stay("        Kérem a  fí  koordinátát    47-30-23.7654   alakban:  ").typed();
  t.stay("        Kérem a  lambda  koordinátát  19-35-12.1234 alakban:  ").typed();
  t.empty().stay("        Kérem a pont  magasságát mm élesen :  ").typed();
  meridianPrompt(t);
  meridianPrompt(t);
  meridaxComputing(t);
  screenTitle(t, "GK", "2026-12-21");
  firstHeader(t, "KRASZOVSZKIJ ELL.KOORD. ", "GAUSS-KRUGER VET.RENDSZ ", ellipsoidal, plane);
  pointRow(t, name10("A"), ellipsoidal, {lat, lon, 0.0}, plane, gk.y[0] + 3500000.0, gk.x[0], 0.0);
  gaussKrugerJobEnd(t, 15);

  laterTitle(t);
  meridaxSourceQuestion(t);
  meridaxInputFilePrompt(t);
  meridaxSystems(t);
  t.empty().record("        A beolvasott pontok száma  =    2").empty();
  meridianPrompt(t);
  t.empty()
      .record(" *** Figyelmeztetés: nem magyarországi GAUSS-KRÜGER középmeridián érték! ***")
      .stay("     ( Továbblépés: <Enter>;  Kilépés a DOS-ba: ^C )  ")
      .typed();
  meridaxComputing(t);
  // These warnings come after the computing message, unlike the area warnings, which come while
  // the points are read. With meridian 27 both lines of the file are told in turn, each waiting
  // for Enter.
  for (int line : {1, 2}) {
    t.record(" *** Figyelmeztetés: nem a 27 fokos középmeridiánhoz tartozó koordináta")
        .record("     az " + integer(line, 4) + ". sorban!      (Továbblépés: <Enter>; Kilépés a DOS-ba: ^C)  ***")
        .typed();
  }
  // A point of another zone is not left out: both its coordinates become 10000000. Written with
  // three decimals that takes 12 characters, one more than the field has, so the listing shows 11
  // asterisks. The target columns hold what the core makes of those marked values.
  const Converted marked = convert(9, 10, {{10000000.0, 10000000.0, 0.0}, {10000000.0, 10000000.0, 0.0}}, 27);
  screenTitle(t, "GK2", "2026-12-21");
  firstHeader(t, "GAUSS-KRUGER VET.RENDSZ ", "KRASZOVSZKIJ ELL.KOORD. ", plane, ellipsoidal);
  for (int i = 0; i < 2; ++i) {
    t.stay("  " + name10(i == 0 ? "Z3" : "Z4") + "      " + std::string(11, '*') + "   " + std::string(11, '*') + "   ");
    t.record("  " + angle(marked.y[i], 7, 4) + "   " + angle(marked.x[i], 7, 4));
  }
  gaussKrugerJobEnd(t, 27);

  laterTitle(t);
  meridaxSourceQuestion(t);
  meridaxInputFilePrompt(t);
  meridaxSystems(t);
  t.empty().record("        A beolvasott pontok száma  =    2").empty();
  meridianPrompt(t);
  meridaxComputing(t);
  t.record(" *** Figyelmeztetés: nem a 21 fokos középmeridiánhoz tartozó koordináta")
      .record("     az    1. sorban!      (Továbblépés: <Enter>; Kilépés a DOS-ba: ^C)  ***")
      .typed();
  // At 21 degrees Z3 is still foreign and marked, while Z4 belongs to the zone: 4400000 less
  // 4500000 gives -100000. With three decimals that fills the 11 columns of its field exactly.
  const Converted third = convert(9, 10, {{10000000.0, 10000000.0, 0.0}, {-100000.0, 5200000.0, 0.0}}, 21);
  screenTitle(t, "GK3", "2026-12-21");
  firstHeader(t, "GAUSS-KRUGER VET.RENDSZ ", "KRASZOVSZKIJ ELL.KOORD. ", plane, ellipsoidal);
  t.stay("  " + name10("Z3") + "      " + std::string(11, '*') + "   " + std::string(11, '*') + "   ")
      .record("  " + angle(third.y[0], 7, 4) + "   " + angle(third.x[0], 7, 4));
  pointRow(t, name10("Z4"), plane, {-100000.0, 5200000.0, 0.0}, ellipsoidal, third.y[1], third.x[1], 0.0);
  gaussKrugerJobEnd(t, 21);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
}

TEST_F(MeridaxSession, PagesOfNineteenPlanePointsAndOfNineGeocentricOnes) {
  std::string her;
  // Exactly one full page of plane points, the case where a page break falls on the end of the
  // list. Coordinates in whole metres pass through the file unchanged, so the same formulas can
  // build the expected points later.
  for (int i = 0; i < 19; ++i) her += planeRecord("H" + std::to_string(i + 1), 1000.0 * i, -2000.0 * i, 0.0);
  writeBytes(dir_ / "HER.DAT", her);
  std::string xyz;
  std::vector<std::array<double, 3>> entered;
  for (int i = 0; i < 20; ++i) {
    // X, Y, Z of points near Budapest; the record holds X before Y
    const double x = 4080000.0 + 100.0 * i, y = 1410000.0 - 50.0 * i, z = 4700000.0 + 10.0 * i;
    xyz += " " + name10("G" + std::to_string(i + 1)) + "  " + fixed(x, 12, 3) + "  " + fixed(y, 12, 3) + "  " +
           fixed(z, 12, 3) + "\r\n";
    // Stored as Y, X, Z, the order convert and pointRow expect, although the record above was
    // written X first. Swapping them here would give points in a wrong place.
    entered.push_back({y, x, z});
  }
  writeBytes(dir_ / "XYZ.DAT", xyz);
  // The empty answers turn the pages: one for the 19 plane points, two for the 20 geocentric ones.
  const ProgramRun r = run("meridax",
                           "2026-12-21\nLapok\nD\nHER.DAT\n2\n1\n\nN\nN\nN\n"
                           "Geocentrikus\nD\nXYZ.DAT\n12\n11\n\n\nN\nN\nI\n");
  ASSERT_EQ(r.status, 0);

  std::vector<std::array<double, 3>> herPoints;
  for (int i = 0; i < 19; ++i) herPoints.push_back({1000.0 * i, -2000.0 * i, 0.0});
  const Converted szt = convert(2, 1, herPoints);
  Transcript t;
  t.stay("");
  screenTitle(t, "Lapok", "2026-12-21");
  firstHeader(t, "HENGER ESZAKI  RENDSZER ", "BP-I SZTEREOGR.RENDSZER ", plane, plane);
  for (int i = 0; i < 19; ++i) {
    pointRow(t, name10("H" + std::to_string(i + 1)), plane, herPoints[static_cast<std::size_t>(i)], plane,
             szt.y[static_cast<std::size_t>(i)], szt.x[static_cast<std::size_t>(i)], 0.0);
  }
  // The break comes after the 19th row even though no point follows. The operator is asked for
  // Enter and gets a second page with its heading and the closing line but no rows.
  t.empty().stay("           --- A folytatáshoz nyomja meg az ENTER billentyűt! ---").typed();
  t.record(" ").record("   2. LAP           HENGER ESZAKI  RENDSZER         BP-I SZTEREOGR.RENDSZER ");
  t.record("  " + std::string(76, '-'));
  headings(t, plane, plane);
  closingLine(t);
  // The fragment is opened with an empty stay and its first byte cut off, so that it can be found
  // in the middle of the session's output. The other partial comparisons that start this way do
  // the same.
  const std::string page = t.bytes().substr(1);
  EXPECT_NE(r.out.find(page), std::string::npos) << "the 19-point listing with its second page";

  const Converted wgs = convert(12, 11, entered);
  Transcript g;
  g.stay("");
  firstHeader(g, "GEOCENTR. XYZ (GPS) KR. ", "WGS-84  ELLIPSZOIDI KR. ", geocentric, ellipsoidal);
  for (std::size_t i = 0; i < 20; ++i) {
    pointRow(g, name10("G" + std::to_string(i + 1)), geocentric, entered[i], ellipsoidal, wgs.y[i], wgs.x[i], 0.0);
    // Nine points fill a page, as each takes two lines. The breaks come after the 9th and the 18th
    // point, index 8 and 17, which leaves two points for page 3.
    if (i == 8 || i == 17) {
      g.empty().stay("           --- A folytatáshoz nyomja meg az ENTER billentyűt! ---").typed();
      g.record(" ").record(std::string("  ") + (i == 8 ? " 2" : " 3") +
                           ". LAP           GEOCENTR. XYZ (GPS) KR.         WGS-84  ELLIPSZOIDI KR. ");
      g.record("  " + std::string(76, '-'));
      headings(g, geocentric, ellipsoidal);
    }
  }
  closingLine(g);
  EXPECT_NE(r.out.find(g.bytes().substr(1)), std::string::npos) << "the 20-point geocentric listing";
}

void pageLengthPrompt(Transcript& t) {
  // Asked once the printer question is answered with I. An unreadable or negative number repeats
  // all of this, including the reminder to check the printer, with no message of its own.
  t.empty()
      .record("        *** Ellenőrizze, hogy a nyomtató üzemképes állapotban van-e! ***")
      .stay("          Adja meg, hogy egy lapra hány sort kíván nyomtatni:   ")
      .typed();
}

TEST_F(MeridaxSession, OutputFileFaultsAreToldAndThePrintoutGoesToTheSpooler) {
  fs::create_directory(dir_ / "bin");
  writeBytes(dir_ / "bin" / "lp", "#!/bin/sh\n/bin/cat > '" + (dir_ / "printed.bin").string() + "'\n");
  // A script just written need not be executable; without this permission it could not be started
  // as lp.
  fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
  // Output file: a blank name, a full disk, a folder that does not exist, then KI.DAT.
  // Page length: not an integer, negative, then 1 (a point a page).
  const ProgramRun r = run("meridax",
                           "2026-12-21\nNyomtatas\nB\n2\nN\n8\n5\nP1\n47-30-00\n19-00-00\n0\nP2\n47-10-00\n19-20-00\n0\n"
                           "I\n   \nI\n/dev/full\nI\nnincs/KI.DAT\nI\nKI.DAT\nI\nx\n-1\n1\nI\n",
                           (dir_ / "bin").string() + ":/usr/bin:/bin");
  ASSERT_EQ(r.status, 3);  // two output files could not be written
  // 47.5 is 47-30-00 exactly in binary, so it can be written directly. The second point's 10
  // minutes are no exact fraction and go through dmsToDegrees, to match the program to the last
  // bit.
  const double lat[] = {47.5, dmsToDegrees(DmsAngle{47, 10, 0.0f})};
  const double lon[] = {19.0, dmsToDegrees(DmsAngle{19, 20, 0.0f})};
  const Converted c = convert(8, 5, {{lat[0], lon[0], 0.0}, {lat[1], lon[1], 0.0}});

  Transcript t;
  t.stay("");
  closingLine(t);
  meridaxOutputQuestion(t);
  meridaxOutputFilePrompt(t);
  t.empty().record("   *** Nem adta meg az output fájl nevét! ***");
  meridaxOutputQuestion(t);
  meridaxOutputFilePrompt(t);
  // The device /dev/full can be opened but refuses the bytes, so the fault shows only on writing.
  // The folder nincs below fails already on opening; both are told with the same message.
  t.empty().record("   *** Az output fájl nem hozható létre, vagy nem írható: /dev/full ***");
  meridaxOutputQuestion(t);
  meridaxOutputFilePrompt(t);
  t.empty().record("   *** Az output fájl nem hozható létre, vagy nem írható: nincs/KI.DAT ***");
  meridaxOutputQuestion(t);
  meridaxOutputFilePrompt(t);
  meridaxPrinterQuestion(t);
  pageLengthPrompt(t);
  pageLengthPrompt(t);
  pageLengthPrompt(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  const std::string tail = t.bytes().substr(1);
  ASSERT_GE(r.out.size(), tail.size());
  // Only the end of the output is compared, from the closing line of the screen listing on. The
  // size is asserted first, since substr would throw if the output were shorter than the expected
  // tail.
  EXPECT_BYTES(tail, r.out.substr(r.out.size() - tail.size()));
  EXPECT_FALSE(fs::exists(dir_ / "nincs"));

  // The printout: no title block, since the output file was written; a new
  // page after every point.
  Transcript p;
  firstHeader(p, "IUGG-67 ELLIPSZOIDI KR. ", "EGYS.ORSZ.VET. RENDSZER ", ellipsoidal, plane);
  for (int i = 0; i < 2; ++i) {
    pointRow(p, name10(i == 0 ? "P1" : "P2"), ellipsoidal, {lat[i], lon[i], 0.0}, plane, c.y[i], c.x[i], 0.0);
    // With a page length of 1 the break follows the last point as well, so the printout ends with
    // a page 3 that has headings and the closing line but no point.
    p.record("1").empty(3);
    p.record(std::string("  ") + (i == 0 ? " 2" : " 3") + ". LAP           IUGG-67 ELLIPSZOIDI KR.         EGYS.ORSZ.VET. RENDSZER ")
        .record("  " + std::string(76, '-'));
    headings(p, ellipsoidal, plane);
  }
  closingLine(p);
  EXPECT_BYTES(p.bytes(), readBytes(dir_ / "printed.bin"));
}

TEST_F(MeridaxSession, InputEndingAtAPromptEndsTheRun) {
  // The answers stop where the count is asked. The run ends with status 2, distinct from the 3
  // given when a job was dropped or an output not made, and the reason goes to the error output.
  const ProgramRun r = run("meridax", "2026-12-21\nVege\nB\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(cp("A billentyűzet bemenete véget ért")), std::string::npos);
}

TEST_F(MeridaxSession, GeocentricPointFromTheKeyboardAsksXAgainAfterAFormatError) {
  const ProgramRun r = run("meridax", "2026-12-21\nXYZ\nB\n1\n12\n11\nG1\n4080000.0a\n4080000.\n1410000.\n4700000.\nN\nN\nI\n");
  Transcript t;
  meridaxBanner(t);
  meridaxFirstTitle(t);
  meridaxSourceQuestion(t);
  countPrompt(t);
  meridaxSystems(t);
  t.empty().stay("        A pont száma/jele? (max.10 tetszőleges karakter) :  ").typed();
  t.empty().stay("        Kérem az  X  koordinátát mm élesen :  ").typed();
  // Only the coordinate with the trailing letter is asked again; the point's name is kept. The
  // three coordinates are typed X, Y, Z and no height is asked, as Z takes the third place.
  t.record(" *** Hibás adatformátum! ***");
  t.empty().stay("        Kérem az  X  koordinátát mm élesen :  ").typed();
  t.stay("        Kérem az  Y  koordinátát mm élesen :  ").typed();
  t.stay("        Kérem a   Z  koordinátát mm élesen :  ").typed();
  meridaxComputing(t);
  // The values in the order Y, X, Z, so the first two are exchanged against the order typed.
  const Converted c = convert(12, 11, {{1410000.0, 4080000.0, 4700000.0}});
  screenTitle(t, "XYZ", "2026-12-21");
  firstHeader(t, "GEOCENTR. XYZ (GPS) KR. ", "WGS-84  ELLIPSZOIDI KR. ", geocentric, ellipsoidal);
  pointRow(t, name10("G1"), geocentric, {1410000.0, 4080000.0, 4700000.0}, ellipsoidal, c.y[0], c.x[0], c.h[0]);
  closingLine(t);
  meridaxOutputQuestion(t);
  meridaxPrinterQuestion(t);
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  EXPECT_BYTES(t.bytes(), r.out);
}

TEST_F(MeridaxSession, APrinterThatCannotBeReachedIsToldAndTheJobGoesOn) {
  // The search path names a folder that this test does not create, so no lp can be found. The page
  // length 0 is accepted here, where -1 is refused in the spooler test.
  const ProgramRun r = run("meridax", "2026-12-21\nNincs nyomtato\nB\n1\n8\n5\nP1\n47-30-00\n19-00-00\n0\nN\nI\n0\nI\n",
                           (dir_ / "empty").string());
  ASSERT_EQ(r.status, 3);  // the printout was not made
  Transcript t;  // the printer question has just been answered
  pageLengthPrompt(t);
  t.empty().record(" *** A nyomtatás nem sikerült: nincs nyomtatási sorkezelő (lp). ***");
  // The failed printout does not end the session: the leave question follows at once, and the
  // failure remains visible in the exit status alone.
  meridaxLeaveQuestion(t);
  meridaxClosing(t);
  const std::string& tail = t.bytes();
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_BYTES(tail, r.out.substr(r.out.size() - tail.size()));
}

}  // namespace
}  // namespace mx
