// Results that are not finite numbers, through the built program: points
// that the formulas take far outside their domain (a latitude of some -8e34
// degrees on the Bessel or the IUGG-67 ellipsoid, geocentric coordinates of
// 1e308 m, whose squares overflow) are named on the screen, shown in
// asterisks in the width of their fields (the shorter fields after a
// polynomial step as well), counted before the output file
// question, and left out of the output file: it holds, byte for byte, what
// a job of the finite points alone writes.  No NaN or Inf ever reaches a
// file as if it were a coordinate.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "console_transcript.hpp"
#include "fault_run.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::string crlfJoined(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\r\n";
  return text;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Input records, in the columns of the input layouts: ellipsoidal
// 1X, A10, 2(2X, I3, 1X, I2, 1X, F7.4), 2X, F9.3; geocentric 1X, A10,
// 3(2X, F12.3) with X before Y.
std::string ellipsoidal(const char* name, const char* lat, const char* lon, const char* h) {
  char line[80];
  std::snprintf(line, sizeof line, " %-10s  %s  %s  %9s", name, lat, lon, h);
  return line;
}

std::string geocentric(const char* name, const char* x, const char* y, const char* z) {
  char line[80];
  std::snprintf(line, sizeof line, " %-10s  %12s  %12s  %12s", name, x, y, z);
  return line;
}

// Seconds of -3e38 (a single-precision field's reach): a latitude of about
// -8.3e34 degrees, whose Gauss-sphere formulas give NaN.
const std::string kFarLatitude = ellipsoidal("NAGY", "  0  0  -3e38", " 19  0  0.0000", "10.000");
const std::string kBudaLatitude = ellipsoidal("JO", " 47 10  0.0000", " 19  5  0.0000", "10.000");
const std::string kSecondBuda = ellipsoidal("JO2", " 47 20  0.0000", " 19 15  0.0000", "20.000");

// The screen line of such a point, 2X, A10, 1X, 2(3X, I2, "-", I2, "-",
// F7.4), " ", then a plane result 5X, F11.3, 3X, F11.3: the entered
// latitude does not fit its fields, and neither result does.
std::string farLatitudeShown(const std::string& identifier) {
  return " " + identifier + "    **-**-*******   19- 0-  .0000      ***********   ***********";
}

// After a polynomial step the plane result is 5X, F10.2, 4X, F10.2.
std::string farLatitudeShownShort(const std::string& identifier) {
  return " " + identifier + "    **-**-*******   19- 0-  .0000      **********    **********";
}

// A link of SZT and EOV as a plain shift, for the routes through it.
const std::string kSztLink = coefficientFile(Record{2, 0.0, 0.0, {650000.0, 1.0}, {200000.0, 0.0}},
                                             Record{2, 0.0, 0.0, {650000.0, 1.0}, {200000.0, 0.0}});

enum class Entry { file, keyboard };

struct NonFiniteCase {
  const char* what;
  Entry entry;
  const char* systems;                  // source and target, one answer each
  std::vector<std::string> input;       // file: the records; keyboard: the answers after the systems
  std::vector<std::string> finiteOnly;  // the records of the finite points alone, for a file job to compare with
  std::vector<std::string> named;       // the points named as not finite, in order
  std::vector<std::string> shown;       // their screen lines, without line control, in order
  bool sztLink = false;                 // EOV_SZT.POL in the directory
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.what; }

std::vector<NonFiniteCase> cases() {
  return {
      {"besselLatitudeFarOutsideToSzt",
       Entry::file,
       "7\n1\n",
       {kBudaLatitude, kFarLatitude, kSecondBuda},
       {kBudaLatitude, kSecondBuda},
       {"NAGY"},
       {farLatitudeShown("NAGY      ")}},
      {"iuggLatitudeFarOutsideToEov",
       Entry::file,
       "8\n5\n",
       {kFarLatitude, kBudaLatitude},
       {kBudaLatitude},
       {"NAGY"},
       {farLatitudeShown("NAGY      ")}},
      {"besselLatitudeFarOutsideToEovThroughThePolynomial",
       Entry::file,
       "7\n5\n",
       {kFarLatitude, kBudaLatitude},
       {kBudaLatitude},
       {"NAGY"},
       {farLatitudeShownShort("NAGY      ")},
       true},
      // Geocentric X of 1e308 m: its square overflows.  With Z 0 only the
      // height is infinite; the screen shows no heights, so the latitude
      // and longitude, finite, are shown as they are: 2X, A10, 3(3X,
      // F11.3), /, 45X, " ", then 2X, I2, "-", I2, "-", F7.4, 3X, the same.
      // With Z 1e308 as well the latitude is NaN and its fields asterisks.
      {"geocentricOverflowToWgs",
       Entry::file,
       "12\n11\n",
       {geocentric("MESSZE", "1e308", ".000", ".000"), geocentric("BP", "4081000.000", "1409000.000", "4714000.000"),
        geocentric("POLUS", "1e308", ".000", "1e308")},
       {geocentric("BP", "4081000.000", "1409000.000", "4714000.000")},
       {"MESSZE", "POLUS"},
       {" MESSZE       ***********          .000          .000\r\n" + std::string(47, ' ') +
            " 0- 0-  .0000    0- 0-  .0000",
        " POLUS        ***********          .000   ***********\r\n" + std::string(47, ' ') +
            "**-**-*******    0- 0-  .0000"}},
      // At the keyboard with automatic numbers from 100: the point is named
      // by its number, and the finite one goes out under its number, as a
      // name of ten columns.
      {"keyboardPointNamedByItsNumber",
       Entry::keyboard,
       "7\n1\n",
       {" 0- 0-  -3e38", "19-00-00.0000", "10.000", "47-10-00.0000", "19-05-00.0000", "10.000"},
       {ellipsoidal("       101", " 47 10  0.0000", " 19  5  0.0000", "10.000")},
       {"100"},
       {farLatitudeShown("       100")}},
  };
}

// Date, title, the points, the systems; Enter for every area warning that
// may wait (one more answers the output question, which is then asked
// again); the output file KI.DAT, no printout, leave.
std::string answers(Entry entry, const char* systems, const std::vector<std::string>& input) {
  std::string a = "2026-12-21\nNem veges\n";
  if (entry == Entry::file) {
    a += std::string("D\nPONTOK.DAT\n") + systems + std::string(input.size(), '\n');
  } else {
    a += "B\n" + std::to_string(input.size() / 3) + "\nI\n100\n" + systems;
    for (const std::string& line : input) a += line + "\n";
  }
  return a + "I\nKI.DAT\nN\nI\n";
}

class NonFiniteResult : public ScratchTest, public ::testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteResult, IsNamedShownInAsterisksCountedAndLeftOutOfTheOutputFile) {
  const NonFiniteCase& c = GetParam();
  const fs::path job = dir_ / "job";
  const fs::path finite = dir_ / "finite";
  fs::create_directories(job);
  fs::create_directories(finite);
  if (c.entry == Entry::file) writeBytes(job / "PONTOK.DAT", crlfJoined(c.input));
  writeBytes(finite / "PONTOK.DAT", crlfJoined(c.finiteOnly));
  if (c.sztLink) {
    writeBytes(job / "EOV_SZT.POL", kSztLink);
    writeBytes(finite / "EOV_SZT.POL", kSztLink);
  }
  const std::vector<RunEnd> ends =
      runAll({{.program = "meridax", .directory = job, .answers = answers(c.entry, c.systems, c.input)},
              {.program = "meridax", .directory = finite, .answers = answers(Entry::file, c.systems, c.finiteOnly)}});
  const RunEnd& end = ends[0];
  ASSERT_EQ(end.status, 0) << describeEnd(end) << "\n" << end.err;
  ASSERT_EQ(ends[1].status, 0) << describeEnd(ends[1]) << "\n" << ends[1].err;
  EXPECT_EQ(end.err, "");

  for (const std::string& line : c.shown) {
    EXPECT_EQ(occurrences(end.out, "\r\n" + line + "\r\n"), 1u) << "the listing line\n" << line;
  }
  // After the listing: each point named, then their count, then the
  // output file question.
  Transcript t;
  for (const std::string& name : c.named) {
    t.record(" *** Figyelmeztetés: a(z) " + name + " pont eredménye nem véges szám! ***");
  }
  char count[8];
  std::snprintf(count, sizeof count, "%4zu", c.named.size());
  t.empty().record(std::string("        *** Nem véges eredményű pontok száma: ") + count);
  t.record("          (ezek a pontok nem kerülnek az output fájlba) ***");
  t.empty().stay("        Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :  ");
  EXPECT_EQ(occurrences(end.out, "\r\n" + t.bytes()), 1u) << "the names and the count before the question";
  EXPECT_EQ(occurrences(ends[1].out, cp("nem véges")), 0u) << "the finite points alone draw no warning";

  // The output file: the finite points' records and nothing else.
  const std::string written = readBytes(job / "KI.DAT");
  EXPECT_EQ(written, readBytes(finite / "KI.DAT"));
  for (const char* notANumber : {"NaN", "nan", "Inf", "inf"}) EXPECT_EQ(written.find(notANumber), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonFiniteResult, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<NonFiniteCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace mx
