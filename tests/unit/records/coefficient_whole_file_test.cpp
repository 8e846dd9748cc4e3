// Whether a coefficient file is whole from a reader's position to its end
// marker (what meridax's polynomial steps ask after their records), and
// what a writer that a run cannot finish leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "coefficient_file.hpp"
#include "coefficient_file_bytes.hpp"
#include "file_bytes.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

using testing::framedRecord;
using testing::kEndMarker;
using testing::kFileMarker;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

// A record of 196 equal bytes in its two blocks.
std::string record196(char fill) { return framedRecord(std::string(196, fill)); }

// One file image and the answer expected from it. The test reads recordsFirst records, each of
// which must succeed, then asks readToEnd about what is left, so any fault in the bytes has to lie
// beyond those records.
struct WholeCase {
  const char* what;
  std::string file;
  int recordsFirst;  // records read before the test
  CoefficientRead rest;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would dump the struct's
// raw bytes.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.what; }

class ToTheEnd : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ToTheEnd, TellsWhetherTheFileIsWholeFromHere) {
  const WholeCase& c = GetParam();
  const ScratchDirectory scratch("whole-file");
  writeBytes(scratch.path() / "EOV_SZT.POL", c.file);
  auto reader = CoefficientReader::open((scratch.path() / "EOV_SZT.POL").string());
  // Opening must succeed even for the empty file, whose missing marker is reported only by
  // readToEnd as badMarker.
  ASSERT_NE(reader, nullptr);
  for (int i = 0; i < c.recordsFirst; ++i) {
    // One byte is enough room: a 196-byte record must still read as ok and leave the reader at the
    // start of the next record, or the verdict on the rest would be wrong.
    std::uint8_t first[1];
    ASSERT_EQ(reader->readRecord(first), CoefficientRead::ok) << "record " << i + 1;
  }
  EXPECT_EQ(reader->readToEnd(), c.rest);
}

// A framed 196-byte record takes 200 bytes: blocks of 128 and 68 data bytes, each between two
// length bytes. Cutting at 150 therefore stops inside the second block. Keeping 199 and adding
// 0x43 (67) gives that block a trailer that disagrees with its 68. Cutting at 130 puts the end
// marker where the second block's length belongs. In the short records the letter q ends each hex
// escape; a letter from a to f would be absorbed into it. The what texts become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, ToTheEnd,
    ::testing::Values(
        WholeCase{"twoRecordsFromTheStart", kFileMarker + record196('a') + record196('b') + kEndMarker, 0, CoefficientRead::ok},
        WholeCase{"twoRecordsAfterRecord1", kFileMarker + record196('a') + record196('b') + kEndMarker, 1, CoefficientRead::ok},
        WholeCase{"twoRecordsAfterRecord2", kFileMarker + record196('a') + record196('b') + kEndMarker, 2, CoefficientRead::ok},
        WholeCase{"oneRecordAfterIt", kFileMarker + record196('a') + kEndMarker, 1, CoefficientRead::ok},
        WholeCase{"threeShortRecords", kFileMarker + "\x01q\x01\x02qq\x02\x01q\x01" + kEndMarker, 1, CoefficientRead::ok},
        WholeCase{"emptyFile", "", 0, CoefficientRead::badMarker},
        WholeCase{"noEndMarker", kFileMarker + record196('a') + record196('b'), 2, CoefficientRead::truncated},
        WholeCase{"record2CutOff", kFileMarker + record196('a') + record196('b').substr(0, 150), 1,
                  CoefficientRead::truncated},
        WholeCase{"record2TrailerDiffers", kFileMarker + record196('a') + record196('b').substr(0, 199) + "\x43" + kEndMarker, 1,
                  CoefficientRead::lengthMismatch},
        WholeCase{"endMarkerInsideRecord2", kFileMarker + record196('a') + record196('b').substr(0, 130) + kEndMarker, 1,
                  CoefficientRead::badLength}),
    [](const ::testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.what); });

// A run that cannot finish its records replaces nothing: abandoned after
// record 1, left without any record, or destroyed unclosed, the writer
// leaves an older file byte for byte and no new file, and nothing beside.
TEST(UnfinishedCoefficientFile, ReplacesNothingAndLeavesNothing) {
  enum class End { abandonedAfterRecord1, closedWithoutRecords, destroyedUnclosed };
  const std::string older = "an older coefficient file";
  const std::string data(196, 'a');
  for (const End end : {End::abandonedAfterRecord1, End::closedWithoutRecords, End::destroyedUnclosed}) {
    for (const bool olderThere : {false, true}) {
      // The number is the enum's position: "2 over an older file" means destroyedUnclosed.
      SCOPED_TRACE(std::to_string(static_cast<int>(end)) + (olderThere ? " over an older file" : " as a new file"));
      const ScratchDirectory scratch("unfinished");
      const std::string path = (scratch.path() / "EOV_SZT.POL").string();
      if (olderThere) writeBytes(path, older);
      {
        // The writer lives in this inner block so that its destructor has run before the directory
        // is checked.
        auto writer = CoefficientWriter::open(path, olderThere ? OpenMode::createOrReplace : OpenMode::createNew);
        ASSERT_NE(writer, nullptr);
        if (end != End::closedWithoutRecords) {
          ASSERT_TRUE(writer->writeRecord({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}));
        }
        if (end == End::abandonedAfterRecord1) writer->abandon();
        if (end == End::closedWithoutRecords) {
          // Closing without records still reports success, although no file appears at the path.
          EXPECT_TRUE(writer->close());
        }
      }
      EXPECT_EQ(std::filesystem::exists(path), olderThere);
      if (olderThere) {
        EXPECT_EQ(readBytes(path), older);
      }
      // Counting entries also catches a leftover under another name, which the check of the path
      // alone would miss.
      std::size_t entries = 0;
      for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        (void)entry;
        ++entries;
      }
      EXPECT_EQ(entries, olderThere ? 1u : 0u) << "a file left beside";
    }
  }
}

}  // namespace
}  // namespace mx
