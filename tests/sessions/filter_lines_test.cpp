// Input lines of the filter, one table of cases: the forms it reads
// (separators, decimal comma, d-m-s, names, comments, pass-through
// columns, line ends), and the lines it refuses (swapped axes, points
// outside the country, garbage) with their message and the exit status.
//
// The numbers are the dialogue's: the guide's first job (wgs_to_eov.out)
// puts BUDAPEST 47-29-51.6255 19- 2-27.4872 at EOV 649511.799 239304.155
// and DEBRECEN 47-31-53.1118 21-37-38.1995 at 844214.560 246258.934.  The
// plane forms are checked against a dialogue job run in the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "filter_run.hpp"

namespace mx {
namespace {

using namespace testing;
namespace fs = std::filesystem;

const std::string kStdin = "meridax: (standard input):";
// Told once after lines with heights: the WGS -> EOV link has no height model.
const std::string kWgsToEovHeights =
    "meridax: WGS -> EOV: heights are passed on as ellipsoidal heights where EOV has EOMA normal heights (the route "
    "holds no height model)\n";
const std::string kSwappedLatLon =
    "WGS latitude and longitude are swapped (the point lies in the country the other way round)";

// One run of the filter. Both streams are compared whole, so an empty err also demands that
// nothing at all is reported.
struct LineCase {
  const char* what;
  std::vector<std::string> args;  // after --from WGS --to EOV
  std::string input;
  // In the text form only the two coordinates are rewritten: separators, leading blanks and the
  // height stay as typed (152.3 remains 152.3), while csv and fixed write the height anew as
  // 152.300.
  std::string out;
  // A refusal quotes the field that failed. For "foo bar" that is 'bar', because the first field
  // can still be a name.
  std::string err;
  // 1 as soon as one line is refused, even when its neighbours were converted.
  int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase; failures then show the case's name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class FilterLines : public ProgramTest, public ::testing::WithParamInterface<LineCase> {};

// All three checks are EXPECT, so one failure still shows output, messages and status together.
TEST_P(FilterLines, ConvertOrRefuseAsTheyAreWritten) {
  const LineCase& c = GetParam();
  std::vector<std::string> args{"--from", "WGS", "--to", "EOV"};
  // The case's own options come after the fixed pair of systems; input and expected coordinates
  // must therefore be WGS and EOV.
  args.insert(args.end(), c.args.begin(), c.args.end());
  const RunEnd end = runFilter(dir_, args, c.input);
  EXPECT_EQ(end.out, c.out);
  EXPECT_EQ(end.err, c.err);
  EXPECT_EQ(end.status, c.status) << describeEnd(end);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FilterLines,
    ::testing::Values(
        LineCase{"nameHeightAndRest", {}, "BUDAPEST 47-29-51.6255 19-02-27.4872 152.3 town hall\n",
                 "BUDAPEST 649511.799 239304.155 152.3 town hall\n", kWgsToEovHeights, 0},
        LineCase{"pointFileColumns", {}, " BUDAPEST      47-29-51.6255   19- 2-27.4872    152.300\r\n",
                 " BUDAPEST      649511.799 239304.155    152.300\n", kWgsToEovHeights, 0},
        LineCase{"tabs", {}, "BUDAPEST\t47-29-51.6255\t19-02-27.4872\n", "BUDAPEST\t649511.799\t239304.155\n", "", 0},
        LineCase{"semicolonsAndDecimalComma", {}, "BUDAPEST;47-29-51,6255;19-02-27,4872;152,3\n",
                 "BUDAPEST;649511,799;239304,155;152,3\n", kWgsToEovHeights, 0},
        LineCase{"commasAlone", {}, "BUDAPEST,47-29-51.6255,19-02-27.4872\n", "BUDAPEST,649511.799,239304.155\n", "", 0},
        LineCase{"noName", {}, "47-29-51.6255 19-02-27.4872\n", "649511.799 239304.155\n", "", 0},
        LineCase{"numberAsName", {}, "1001 47-29-51.6255 19-02-27.4872 152.3\n", "1001 649511.799 239304.155 152.3\n",
                 kWgsToEovHeights, 0},
        LineCase{"commentsAndEmptyLines", {},
                 "# towns\n\nBUDAPEST 47-29-51.6255 19-02-27.4872\n   \nDEBRECEN 47-31-53.1118 21-37-38.1995\n",
                 "# towns\n\nBUDAPEST 649511.799 239304.155\n   \nDEBRECEN 844214.560 246258.934\n", "", 0},
        LineCase{"loneCrAndNoLastLineEnd", {}, "BUDAPEST 47-29-51.6255 19-02-27.4872\rDEBRECEN 47-31-53.1118 21-37-38.1995",
                 "BUDAPEST 649511.799 239304.155\nDEBRECEN 844214.560 246258.934\n", "", 0},
        LineCase{"oneDecimal", {"-d", "1"}, "BUDAPEST 47-29-51.6255 19-02-27.4872\n", "BUDAPEST 649511.8 239304.2\n", "", 0},
        LineCase{"csv", {"--format", "csv"}, "BUDAPEST 47-29-51.6255 19-02-27.4872 152.3 town hall, main square\n",
                 "name,eov_easting,eov_northing,h_unchanged,rest\nBUDAPEST,649511.799,239304.155,152.300,\"town hall, main square\"\n", kWgsToEovHeights, 0},
        LineCase{"fixed", {"--format", "fixed"}, "# towns\nBUDAPEST 47-29-51.6255 19-02-27.4872 152.3\n",
                 " BUDAPEST      649511.799    239304.155    152.300\r\n", kWgsToEovHeights, 0},
        LineCase{"swappedAxes", {}, "BUDAPEST 19-02-27.4872 47-29-51.6255\n", "", kStdin + "1: " + kSwappedLatLon + "\n",
                 1},
        LineCase{"outsideHungary", {}, "ROMA 41.9 12.5\n", "", kStdin + "1: the point lies outside Hungary in WGS\n", 1},
        LineCase{"garbage", {}, "foo bar\n", "", kStdin + "1: 'bar' is not a number\n", 1},
        LineCase{"nameAlone", {}, "foo\n", "", kStdin + "1: no coordinates\n", 1},
        LineCase{"oneNumberWithDecimalComma", {}, "BUDAPEST 47,5\n", "",
                 kStdin + "1: only 1 of the 2 coordinates (a comma is a decimal comma in a line whose fields are "
                          "separated by blanks, tabs or semicolons)\n",
                 1},
        LineCase{"minutesOf60", {}, "X 47-61-00 19-02-00\n", "", kStdin + "1: '47-61-00' has minutes or seconds of 60 or more\n",
                 1},
        LineCase{"exponent", {}, "4.75e1 19.04\n", "", kStdin + "1: '4.75e1' is not a number\n", 1},
        LineCase{"nameTooLongForFixed", {"--format", "fixed"}, "SZEKESFEHERVAR 47-11-00 18-25-00\n", "",
                 kStdin + "1: the name 'SZEKESFEHERVAR' is longer than the 10 columns of the fixed layout\n", 1},
        LineCase{"refusedAmongConverted", {},
                 "BUDAPEST 47-29-51.6255 19-02-27.4872\nfoo bar\nDEBRECEN 47-31-53.1118 21-37-38.1995\n",
                 "BUDAPEST 649511.799 239304.155\nDEBRECEN 844214.560 246258.934\n",
                 kStdin + "2: 'bar' is not a number\n", 1},
        LineCase{"strictStopsAtTheFirst", {"--strict"},
                 "BUDAPEST 47-29-51.6255 19-02-27.4872\nfoo bar\nDEBRECEN 47-31-53.1118 21-37-38.1995\nbaz\n",
                 "BUDAPEST 649511.799 239304.155\n", kStdin + "2: 'bar' is not a number\n", 1}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

// Plane lines of EOV in every form: each must read as the point of the
// dialogue's input record " P           649511.861    239304.128    152.300",
// so that its fixed output is the line of the dialogue job's output file.
class FilterPlaneForms : public ProgramTest {};

// The dialogue's output file is the reference, so the test holds no WGS figures of its own and
// compares the two ways into the program byte for byte.
TEST_F(FilterPlaneForms, EveryFormReadsTheSamePoint) {
  // Both programs run in dir_ and find the coefficient files there. copy_file throws if a target
  // already exists, so this relies on a fresh directory.
  for (const char* file : {"EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"}) fs::copy_file(examplesDir() / file, dir_ / file);
  writeBytes(dir_ / "in.txt", " P           649511.861    239304.128    152.300\r\n");
  // The answers are consumed in the order of the questions: after in.txt comes the source system,
  // 5 for EOV, then the target, 11 for WGS. A question added or moved in the dialogue shifts all
  // that follow.
  const RunEnd dialogue = runOne(RunSetup{.program = "meridax", .directory = dir_,
                                          .answers = "2024-05-01\nFormak\nD\nin.txt\n5\n11\nI\nout.txt\nN\nI\n"});
  // Fatal, since without a finished job there is no reference to compare with.
  ASSERT_EQ(dialogue.status, 0) << describeEnd(dialogue);
  const std::string want = readBytes(dir_ / "out.txt");
  // Guards the reference itself: an empty or foreign out.txt stops the test here instead of
  // becoming the expected text.
  ASSERT_EQ(want.substr(0, 13), " P           ");
  // The spellings differ in separator, decimal comma, trailing zeros, a plus sign and trailing
  // text. None of this may reach the output, as the fixed layout has no column for the rest and
  // writes 152.3 and 152.300 alike.
  const std::vector<std::string> forms{
      "P 649511.861 239304.128 152.3",
      "P\t649511.861\t239304.128\t152.300",
      "P;649511,861;239304,128;152,3",
      "P,649511.861,239304.128,152.3",
      "P 649511,861 239304,128 152,3",
      "  P   649511.861   239304.128   152.300   passed through",
      "P 649511.8610 239304.12800 +152.3",
  };
  // The checks inside do not stop the loop, so every form is tried, and the trace tells which one
  // failed.
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    // The fixed format is needed for the comparison: the text form would keep each line's own
    // separators and could not equal one common record.
    const RunEnd end = runFilter(dir_, {"--from", "EOV", "--to", "WGS", "--format", "fixed"}, form + "\n");
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, want);
  }
}

// Lines of EOV that are refused: swapped, outside, and three numbers that
// may be a name and two coordinates or two coordinates and a height, in
// no point-file columns.
const std::string kUndecided =
    "the numbers may be NAME Y X or Y X HEIGHT: --name-column reads the first as the name, --no-names as a "
    "coordinate\n";
TEST_F(FilterPlaneForms, RefusesWhatIsSwappedOutsideOrAmbiguous) {
  const RunEnd end = runFilter(dir_, {"--from", "eov", "--to", "5", "--to", "wgs"},
                               "240000 650000\n650000\n650000 240000 0\n450000 460000 240000\n1 2\n");
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.err,
            kStdin + "1: EOV Y and X are swapped (the point lies in the country the other way round)\n" + kStdin +
                "2: only 1 of the 2 coordinates\n" + kStdin +
                "3: " + kUndecided + kStdin + "4: " + kUndecided +
                kStdin + "5: the point lies outside Hungary in EOV\n");
  EXPECT_EQ(end.out, "");
}

}  // namespace
}  // namespace mx
