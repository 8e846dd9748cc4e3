// Streams by name: devices, disk files in their open modes, the printer
// spooler, and the end of the console input.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "devices.hpp"
#include "file_bytes.hpp"
#include "memory_channel.hpp"
#include "record_io.hpp"
#include "run_fault.hpp"
#include "scratch_directory.hpp"
#include "text_stream.hpp"

namespace mx {
namespace {

namespace fs = std::filesystem;

using testing::readBytes;
using testing::writeBytes;

// Runs each test in a scratch directory of its own.
using InTempDir = testing::ScratchTest;

// Blanks around the name and one extension are dropped before the comparison: "PRN.TXT" and
// "LINE." still name devices. A second dot ("PRN.A.B"), a longer stem ("PRNX") or a directory in
// front ("dir/PRN") makes it an ordinary file name.
TEST(DeviceNames, RecognisedByTheirStemInAnyCase) {
  struct Case {
    const char* name;
    std::optional<Device> device;
  };
  const Case cases[] = {
      {"PRN", Device::printer},     {"prn", Device::printer},    {"Lpt1", Device::printer},
      {"PRN.TXT", Device::printer}, {"PRN   ", Device::printer}, {"  con ", Device::console},
      {"USER", Device::console},    {"ERR", Device::error},      {"nul.dat", Device::null},
      {"AUX", Device::serial},      {"com1", Device::serial},    {"LINE.", Device::serial},
      {"PRN.A.B", std::nullopt},    {"PRNX", std::nullopt},      {"CONFIG.SYS", std::nullopt},
      {"COM2", std::nullopt},       {"", std::nullopt},          {"dir/PRN", std::nullopt},
  };
  // The name is printed in quotes so that a failing case shows its blanks.
  for (const Case& c : cases) EXPECT_EQ(deviceNamed(c.name), c.device) << '"' << c.name << '"';
}

// An A without a width takes the text at its own length, so this layout writes lines of any
// length.
constexpr auto kLine = layout(R"((A))");
// A20 fills a field of exactly 20 characters, padding a shorter line with blanks on the right.
constexpr auto kText = layout(R"((A20))");

// On disk each record ends in CR LF and its first character is data, not a carriage control: the
// "1" of "1 first" is stored as it stands. An empty record leaves just its line end.
TEST_F(InTempDir, DiskFileNamesLoseTheBlanksAroundThem) {
  auto out = openStream("  PONTOK.DAT  ", OpenMode::createNew);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->kind(), StreamKind::disk);
  write<kLine>(*out, "1 first");
  write<kLine>(*out, "");
  EXPECT_TRUE(out->close());
  EXPECT_EQ(readBytes("PONTOK.DAT"), "1 first\r\n\r\n");
}

// A refused open returns null and puts the errno value in the optional third argument.
TEST_F(InTempDir, OpenModes) {
  int error = 0;
  EXPECT_EQ(openStream("missing.dat", OpenMode::readExisting, &error), nullptr);
  EXPECT_EQ(error, ENOENT);

  writeBytes("old.dat", "older and longer contents\r\n");
  EXPECT_EQ(openStream("old.dat", OpenMode::createNew, &error), nullptr);
  EXPECT_EQ(error, EEXIST);
  // The refused createNew must not have truncated or touched the file it found.
  EXPECT_EQ(readBytes("old.dat"), "older and longer contents\r\n");

  // create-or-replace puts the new file in the older one's place at the close
  auto out = openStream("old.dat", OpenMode::createOrReplace);
  ASSERT_NE(out, nullptr);
  write<kLine>(*out, "new");
  // Even after a successful cutHere the older contents are still under the name; only the close
  // swaps in the new file. The new text is shorter than the old, so a leftover tail would show in
  // the last comparison.
  EXPECT_TRUE(out->cutHere());
  EXPECT_EQ(readBytes("old.dat"), "older and longer contents\r\n");
  EXPECT_TRUE(out->close());
  EXPECT_EQ(readBytes("old.dat"), "new\r\n");

  // On Linux a plain fopen of a directory for reading succeeds, so the refusal has to come from
  // openStream itself.
  fs::create_directory("folder");
  EXPECT_EQ(openStream("folder", OpenMode::readExisting, &error), nullptr);
}

// The 0x1A at the start of the fourth line ends the data, so "never" is not reached. linesRead
// stays at 3 because the attempt that meets the end does not count as a line.
TEST_F(InTempDir, DiskLinesEndWithLfAnOptionalCrAndTheDosEndMark) {
  writeBytes("in.dat", "one\r\ntwo\nthree\r\n\x1a\r\nnever");
  auto in = openStream("in.dat", OpenMode::readExisting);
  ASSERT_NE(in, nullptr);
  std::array<char, 20> text{};
  const char* expected[] = {"one", "two", "three"};
  for (const char* e : expected) {
    ASSERT_TRUE(read<kText>(*in, text).read());
    EXPECT_EQ(std::string(text.data(), 20), std::string(e) + std::string(20 - std::strlen(e), ' '));
  }
  EXPECT_TRUE(read<kText>(*in, text).atEnd());
  EXPECT_EQ(in->linesRead(), 3);

  // A last line without a line end is still delivered in full; the end is reported by the read
  // after it.
  writeBytes("last.dat", "no line end");
  auto last = openStream("last.dat", OpenMode::readExisting);
  ASSERT_TRUE(read<kText>(*last, text).read());
  EXPECT_EQ(std::string(text.data(), 11), "no line end");
  EXPECT_TRUE(read<kText>(*last, text).atEnd());
}

// /dev/full can be opened, but writing to it fails with ENOSPC. The caller learns of the lost data
// from the result of close.
TEST_F(InTempDir, AFullDiskIsReportedAtTheClose) {
  auto out = openStream("/dev/full", OpenMode::createOrReplace);
  ASSERT_NE(out, nullptr);
  write<kLine>(*out, "lost");
  EXPECT_FALSE(out->close());
}

TEST_F(InTempDir, NulDiscardsAndReadsNothing) {
  auto nul = openStream("NUL", OpenMode::createOrReplace);
  ASSERT_NE(nul, nullptr);
  EXPECT_EQ(nul->kind(), StreamKind::device);
  write<kLine>(*nul, " gone");
  std::array<char, 20> text{};
  EXPECT_TRUE(read<kText>(*nul, text).atEnd());
  EXPECT_TRUE(nul->close());
}

// A stand-in spooler on PATH.
class Printer : public InTempDir {
 protected:
  // PATH is narrowed to the scratch bin directory alone, so a real lp on the machine cannot be
  // started. The base SetUp has to run first, since dir_ and the relative "bin" depend on it.
  void SetUp() override {
    InTempDir::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    fs::create_directory("bin");
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    InTempDir::TearDown();
  }
  // Writes an executable shell script called lp with the given body. Until a test calls this, bin
  // is empty and no spooler can be found. Bodies must name commands by absolute path, as in
  // /bin/cat, because PATH no longer leads to them.
  void spooler(const std::string& body) {
    writeBytes("bin/lp", "#!/bin/sh\n" + body + "\n");
    fs::permissions("bin/lp", fs::perms::owner_all);
  }
  // A copy, because the pointer from getenv may become invalid once setenv changes the variable.
  std::string oldPath_;
};

// The leading "1" is a carriage control for a new page and becomes CR LF FF BS blank CR. I3 turns
// 1 into two blanks and the digit, and the blank before "sor" is a control that is not printed.
// Closing adds no line end after the last line.
TEST_F(Printer, TheSpoolerGetsTheBytesUnchanged) {
  spooler("/bin/cat > " + (dir_ / "printed").string());
  auto prn = openStream("PRN", OpenMode::createOrReplace);
  ASSERT_NE(prn, nullptr);
  constexpr static auto kPage = layout(R"(("1", "Lap  ", I3, /, " sor"))");
  write<kPage>(*prn, 1);
  // The close has to wait for the spooler to finish, or the file read next could still be
  // incomplete.
  EXPECT_TRUE(prn->close());
  EXPECT_EQ(readBytes("printed"), "\r\n\f\b \rLap    1\r\nsor");
}

// Opening succeeds even with no spooler at all; both failures surface at the close, as a false
// result and a console message. The first round runs without lp, the second with one that takes
// the page and exits with 3. The expected fragments are Hungarian in code page bytes, where 0xA0
// is á and 0x93 is ő.
TEST_F(Printer, AMissingOrFailingSpoolerIsToldOnTheConsole) {
  for (const bool present : {false, true}) {
    if (present) spooler("/bin/cat > /dev/null; exit 3");
    auto prn = openStream("LPT1", OpenMode::createOrReplace);
    ASSERT_NE(prn, nullptr);
    write<kLine>(*prn, " page");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(prn->close());
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(present ? "hib\xA0t jelzett" : "nincs nyomtat\xA0si sorkezel\x93"), std::string::npos)
        << shown;
  }
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which by default kills the process. The
// loop sends about a megabyte, well beyond the usual 64 KiB pipe buffer on Linux, so the writes
// cannot all be absorbed before the spooler exits.
TEST_F(Printer, ASpoolerThatStopsReadingEarlyIsAFailureNotACrash) {
  spooler("exit 1");
  auto prn = openStream("PRN", OpenMode::createOrReplace);
  for (int i = 0; i < 20000; ++i) write<kLine>(*prn, " a line long enough to fill the pipe of the spooler");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(prn->close());
  ::testing::internal::GetCapturedStdout();
}

// The keyboard's input ending is a fault the run cannot go on from; a
// file's end is only the end of the data.
TEST(Console, EndOfTheKeyboardInputRaisesTheInputEndedFault) {
  testing::MemoryStream keyboard(StreamKind::device, {"I"}, true);
  std::array<char, 20> answer{};
  ASSERT_TRUE(read<kText>(*keyboard.stream, answer).read());
  EXPECT_EQ(answer[0], 'I');
  // The fault is caught by hand so that its kind, exit status and message can be examined; a read
  // that returns normally is made to fail the test.
  try {
    (void)read<kText>(*keyboard.stream, answer);
    FAIL() << "the read returned";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.kind, FaultKind::inputEnded);
    EXPECT_EQ(fault.status(), exitInputEnded);
    EXPECT_EQ(faultMessage(fault), "*** A billenty\x96zet bemenete v\x82get \x82rt: a program le\xA0ll. ***");
  }
  // The same layout on a disk stream with no lines reports the end as an ordinary result and
  // throws nothing.
  testing::MemoryStream file(StreamKind::disk, {});
  EXPECT_TRUE(read<kText>(*file.stream, answer).atEnd());
}

}  // namespace
}  // namespace mx
