// The exit status of meridax tells the endings of a run apart, through the
// built program: 0 when every job ran and every output file and printout
// asked for was made; 3 when the run came to its closing text but a job was
// dropped (a data error in the input file, more than 2000 points) or an
// output file or a printout asked for was not made; 1 for a fault that
// ended the run, a screen that cannot take the listing among them (the
// screen on a full disk); 2 when the console input ended.  Each ending is
// told by its own message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "code_page_text.hpp"
#include "fault_run.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr int kTooManyPoints = 2001;

// One SZT point to HER at the keyboard, up to the listing.
std::string keyboardJob(const char* title) { return std::string(title) + "\nB\n1\n1\n2\nP1\n1000\n2000\n0\n"; }

// SZT to HER from a file whose second record does not read: dropped.
std::string dataErrorJob(const char* title) { return std::string(title) + "\nD\nHIBAS.DAT\n1\n2\n"; }

// SZT to HER from a file of 2001 points: dropped.
std::string tooManyPointsJob(const char* title) { return std::string(title) + "\nD\nSOK.DAT\n1\n2\n"; }

const std::string kDate = "2026-12-21\n";
// After a listing: the output file KI.DAT, the printout with page length 0.
const std::string kBothMade = "I\nKI.DAT\nI\n0\n";
const std::string kNeitherAsked = "N\nN\n";
const std::string kLeave = "I\n";
const std::string kNewJob = "N\n";

const char* const kClosing = "*** Számítás vége ***";
const char* const kInputEnded = "*** A billentyűzet bemenete véget ért: a program leáll. ***";
const char* const kConsoleFault = "*** Kiírási hiba: CON ***";

struct StatusCase {
  const char* what;
  std::string answers;
  int status;
  const char* screen;       // told on the screen (UTF-8); null: nothing looked for
  const char* error;        // the error output, without its CR LF; null: none
  bool printerFails = false;
  bool screenOnAFullDisk = false;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.what; }

class RunEnding : public ScratchTest, public ::testing::WithParamInterface<StatusCase> {
 protected:
  void SetUp() override {
    writeBytes(dir_ / "HIBAS.DAT",
               " H1              1000.000      2000.000    100.000\r\n"
               " H2                 x.000      2000.000    100.000\r\n");
    std::string many;
    char line[80];
    for (int i = 1; i <= kTooManyPoints; ++i) {
      std::snprintf(line, sizeof line, " S%-9d  %12.3f  %12.3f  %9.3f\r\n", i, 1.0 * i, 2.0 * i, 100.0);
      many += line;
    }
    writeBytes(dir_ / "SOK.DAT", many);
  }

  // A stand-in printer spooler that takes the printout, or fails; the PATH
  // that finds it first.
  std::string spooler(bool fails) {
    fs::create_directories(dir_ / "bin");
    writeBytes(dir_ / "bin" / "lp", std::string("#!/bin/sh\ncat > /dev/null\n") + (fails ? "exit 1\n" : ""));
    fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
    return (dir_ / "bin").string() + ":/usr/bin:/bin";
  }
};

TEST_P(RunEnding, TellsHowTheRunEnded) {
  const StatusCase& c = GetParam();
  RunSetup setup{.program = "meridax", .directory = dir_, .answers = c.answers, .path = spooler(c.printerFails)};
  if (c.screenOnAFullDisk) setup.standardOutput = "/dev/full";
  const RunEnd end = runOne(setup);
  EXPECT_EQ(end.status, c.status) << describeEnd(end) << "\n" << end.err;
  if (c.screen) {
    EXPECT_NE(end.out.find(cp(c.screen)), std::string::npos) << "the screen lacks\n" << c.screen;
  }
  EXPECT_EQ(end.err, c.error ? cp(c.error) + "\r\n" : "");
  // Statuses 0 and 3 end with the closing text, the others before it.
  const bool closed = end.out.find(cp(kClosing)) != std::string::npos;
  EXPECT_EQ(closed, c.status == 0 || c.status == 3);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RunEnding,
    ::testing::Values(
        StatusCase{"everyJobRanAndEveryFileWasMade",
                   kDate + keyboardJob("Egy") + kBothMade + kNewJob + keyboardJob("Ketto") + kNeitherAsked + kLeave, 0,
                   kClosing, nullptr},
        // The operator's own 0 points is no dropped job.
        StatusCase{"pointCountZero", kDate + "Nulla\nB\n0\n" + kLeave, 0, kClosing, nullptr},
        StatusCase{"dataErrorDropsTheJob", kDate + dataErrorJob("Hibas") + kLeave, 3,
                   "*** Adathiba a diszkről olvasásnál a    2 sorban! ***", nullptr},
        StatusCase{"moreThan2000PointsDropTheJob", kDate + tooManyPointsJob("Sok") + kLeave, 3,
                   "*** Az input fájl több mint 2000 pontot tartalmaz! ***", nullptr},
        StatusCase{"droppedJobBeforeACompleteOne",
                   kDate + dataErrorJob("Hibas") + kNewJob + keyboardJob("Jo") + kBothMade + kLeave, 3,
                   "*** Adathiba a diszkről olvasásnál a    2 sorban! ***", nullptr},
        StatusCase{"outputFileNotMade", kDate + keyboardJob("Egy") + "I\nnincs/KI.DAT\nN\nN\n" + kLeave, 3,
                   "*** Az output fájl nem hozható létre, vagy nem írható: nincs/KI.DAT ***", nullptr},
        // A name that fails counts though a later one is written.
        StatusCase{"outputFileMadeOnlyUnderASecondName",
                   kDate + keyboardJob("Egy") + "I\nnincs/KI.DAT\nI\nKI.DAT\nN\n" + kLeave, 3,
                   "*** Az output fájl nem hozható létre, vagy nem írható: nincs/KI.DAT ***", nullptr},
        StatusCase{"printoutNotMade", kDate + keyboardJob("Egy") + "N\nI\n0\n" + kLeave, 3,
                   "*** A nyomtatás nem sikerült: a nyomtatási sorkezelő (lp) hibát jelzett. ***", nullptr, true},
        StatusCase{"consoleInputEnded", kDate + keyboardJob("Egy"), 2, nullptr, kInputEnded},
        StatusCase{"consoleInputEndedAfterADroppedJob", kDate + dataErrorJob("Hibas") + kNewJob, 2, nullptr,
                   kInputEnded},
        StatusCase{"screenOnAFullDisk", kDate + keyboardJob("Egy") + kBothMade + kLeave, 1, nullptr, kConsoleFault,
                   false, true},
        StatusCase{"screenOnAFullDiskAfterADroppedJob",
                   kDate + dataErrorJob("Hibas") + kNewJob + keyboardJob("Jo") + kNeitherAsked + kLeave, 1, nullptr,
                   kConsoleFault, false, true}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mx
