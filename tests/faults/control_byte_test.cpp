// Control bytes a user gave (a title that retitles the terminal, a point
// name that clears the screen, a field of a line, a file name), through the
// built programs: screens, printouts and messages show each as '?', the
// files keep the bytes they were given.  Before, they reached the console,
// the printer and the error output raw.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "code_page_text.hpp"
#include "fault_run.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const std::string kTitle = "A\x1b]0;EVIL\x07" "B";
const std::string kName = "\x1b[2JP1";

bool holdsControls(const std::string& text) {
  return text.find('\x1b') != std::string::npos || text.find('\x07') != std::string::npos;
}

TEST(ControlBytes, AreShownAsStandInsOnTheScreenAndThePrintoutAndKeptInTheFile) {
  ScratchDirectory at("ControlBytes-dialogue");
  // SZT: 1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3.
  writeBytes(at.path() / "PONTOK.DAT", " " + kName + "        1000.000      2000.000    100.000\r\n");
  fs::create_directories(at.path() / "bin");
  writeBytes(at.path() / "bin" / "lp", "#!/bin/sh\ncat > printed.txt\n");
  fs::permissions(at.path() / "bin" / "lp", fs::perms::owner_all);
  const RunEnd end = runOne({.program = "meridax", .directory = at.path(),
                             .answers = "2026-12-21\n" + kTitle + "\nD\nPONTOK.DAT\n1\n2\nI\nKI.DAT\nI\n0\nI\n",
                             .path = (at.path() / "bin").string() + ":/usr/bin:/bin"});
  ASSERT_EQ(end.status, 0) << describeEnd(end) << end.err;
  EXPECT_FALSE(holdsControls(end.out)) << "a control byte on the screen";
  EXPECT_NE(end.out.find("A?]0;EVIL?B"), std::string::npos);
  EXPECT_NE(end.out.find(" ?[2JP1    "), std::string::npos);
  const std::string printed = readBytes(at.path() / "printed.txt");
  EXPECT_FALSE(holdsControls(printed)) << "a control byte in the printout";
  EXPECT_NE(printed.find(" ?[2JP1    "), std::string::npos) << printed;
  EXPECT_EQ(readBytes(at.path() / "KI.DAT").substr(0, 11), " " + kName + "    ");
}

TEST(ControlBytes, AreShownAsStandInsInTheMessages) {
  ScratchDirectory at("ControlBytes-messages");
  const RunEnd filter = runOne({.program = "meridax", .directory = at.path(),
                                .answers = "P 650000 2400\x1b[2J\x1b]2:x\x07\n",
                                .arguments = {"--from", "EOV", "--to", "IUG"}});
  EXPECT_EQ(filter.status, 1);
  EXPECT_EQ(filter.err, "meridax: (standard input):1: '2400?[2J?]2:x?' is not a number\n");
  fs::copy_file(fs::path(MX_SOURCE_DIR) / "examples" / "common_eov_szt.txt", at.path() / "common.txt");
  const RunEnd koefax = runOne({.program = "koefax", .directory = at.path(),
                                .arguments = {"--pair", "1", "common.txt", "--doc", "nincs/\x1b[2J.doc"}});
  EXPECT_EQ(koefax.status, 1) << describeEnd(koefax);
  EXPECT_FALSE(holdsControls(koefax.err)) << koefax.err;
  EXPECT_NE(koefax.err.find("nincs/?[2J.doc"), std::string::npos) << koefax.err;
}

}  // namespace
}  // namespace mx
