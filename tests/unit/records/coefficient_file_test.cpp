/*
 * Checks coefficient files from both ends: the exact bytes the writer leaves on disk, and what the
 * reader answers to them or to damaged files put together by hand. Expected records start as bit
 * patterns, are laid out as 196 bytes and framed into blocks, and then compared with the file or
 * with the fields read back. Each test opens its files in its scratch directory, except the one
 * that needs a full device. A writer has to be closed before its file is compared as finished, and
 * the last tests pin down what an older or half-made file looks like before that close.
 */
#include "coefficient_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "coefficient_file_bytes.hpp"
#include "run_fault.hpp"
#include "scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using mx::CoefficientRead;
using mx::CoefficientReader;
using mx::CoefficientWriter;
using mx::OpenMode;
using mx::PolyCoefficients;

// Each test works in a scratch directory of its own.
class CoefficientFileTest : public mx::testing::ScratchTest {
 protected:
  std::string path(const std::string& name = "EOV_SZT.POL") const { return (dir_ / name).string(); }
};

// A file that cannot be opened gives an empty vector, just as an empty file does, so a missing
// file shows up as a failed comparison.
Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops any earlier content, which the fault cases rely on because they all write to one path. The
// stream closes on return, so the bytes are in the file before a reader opens it.
void writeAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The two arguments must be different vectors: inserting a vector's own range into itself is
// undefined.
Bytes& operator+=(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
  return to;
}

// There is no bounds check: from + count must not exceed the size of bytes.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Byte i is seed + 7i modulo 256. As 7 is odd, values repeat only after 256 bytes, so a shifted or
// swapped block is noticed: with seed 3 the first block starts with 3 and the second with 3 + 896
// = 899, which is 131.
Bytes pattern(std::size_t count, unsigned seed) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return bytes;
}

// Converting char to an unsigned byte keeps the bit pattern even where char is signed: -127
// becomes 0x81.
Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

double fromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
// Comparing bits instead of values tells -0.0 from 0.0, which == would call equal; B(4) of
// kEovToSzt is a -0.0 for this reason.
std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// A record with its fields given as bit patterns, so that every expected
// byte can be read off the pattern.
struct RecordBits {
  // The number of terms in use, which the reader accepts from 1 to 11.
  std::int32_t nc;
  std::uint64_t ys, xs;
  // All eleven slots are given, also those past nc, so that a test can leave values there that
  // must not reach the file.
  std::array<std::uint64_t, 11> a, b;

  // Copies all eleven terms whatever nc says. The writer therefore receives the leftovers and has
  // to clear them itself.
  PolyCoefficients record() const {
    PolyCoefficients r;
    r.nc = nc;
    r.ys = fromBits(ys);
    r.xs = fromBits(xs);
    for (std::size_t i = 0; i < 11; ++i) {
      r.a[i] = fromBits(a[i]);
      r.b[i] = fromBits(b[i]);
    }
    return r;
  }
  // The 196 bytes as they stand in the file; terms beyond NC are zero.
  Bytes bytes() const {
    mx::testing::Record laid{nc, fromBits(ys), fromBits(xs), {}, {}};
    // The second condition keeps k inside the arrays: a negative nc turns into a huge unsigned
    // number and would not stop the loop.
    for (std::size_t k = 0; k < static_cast<std::size_t>(nc) && k < 11; ++k) {
      laid.a.push_back(fromBits(a[k]));
      laid.b.push_back(fromBits(b[k]));
    }
    return asBytes(mx::testing::recordBytes(laid));
  }
};

// Neither filler is zero, and the A and B sides have different ones, so a term copied instead of
// cleared shows up together with the side it came from.
constexpr std::uint64_t kNinetyNine = 0x4058C00000000000;  // 99.0, left in unused terms
constexpr std::uint64_t kMinusSeven = 0xC01C000000000000;  // -7.0, likewise

// A degree-3 fit: NC = 4.  B(3) straddles the first block boundary.
const RecordBits kEovToSzt{
    4,
    0x4123D62000000000,  // 650000.0
    0x41086A0000000000,  // 200000.0
    {0x3FF1223344556677, 0xBFE0000000000000, 0x0123456789ABCDEF, 0x3FF0000000000000,
     kNinetyNine, kNinetyNine, kNinetyNine, kNinetyNine, kNinetyNine, kNinetyNine, kNinetyNine},
    {0x0000000000000000, 0x4000000000000000, 0x4008AABBCCDDEEFF, 0x8000000000000000,
     kMinusSeven, kMinusSeven, kMinusSeven, kMinusSeven, kMinusSeven, kMinusSeven, kMinusSeven}};

// A degree-10 fit: every term used, the largest finite values last (the
// reader refuses infinities).
const RecordBits kSztToEov{
    11,
    0xC0F86A0000000000,  // -100000.0
    0x0000000000000001,  // smallest subnormal
    {0x3FF0000000000011, 0x3FF0000000000022, 0x3FF0000000000033, 0x3FF0000000000044,
     0x3FF0000000000055, 0x3FF0000000000066, 0x3FF0000000000077, 0x3FF0000000000088,
     0x3FF0000000000099, 0x3FF00000000000AA, 0x7FEFFFFFFFFFFFFF},
    {0xBF10000000000001, 0xBF20000000000002, 0xBF30000000000003, 0xBF40000000000004,
     0xBF50000000000005, 0xBF60000000000006, 0xBF70000000000007, 0xBF80000000000008,
     0xBF90000000000009, 0xBFA000000000000A, 0xFFEFFFFFFFFFFFFF}};

// One 196-byte record in its two blocks.
Bytes framed196(const Bytes& record) { return asBytes(mx::testing::framedRecord(std::string(record.begin(), record.end()))); }

// A record of zeros but for NC.
Bytes recordWithNc(std::int32_t nc) { return asBytes(mx::testing::recordBytes({nc, 0.0, 0.0, {}, {}})); }

// A record of the given fields in its two blocks.
Bytes framedFields(const mx::testing::Record& record) { return framed196(asBytes(mx::testing::recordBytes(record))); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Compares a record after its trip through the file, not with everything that was handed to the
// writer: terms past NC have to come back as zero. With NC = 4, A(5) is expected as 0 although the
// source holds 99.0 there.
void expectSameRecord(const RecordBits& expected, const PolyCoefficients& got) {
  EXPECT_EQ(got.nc, expected.nc);
  EXPECT_EQ(bitsOf(got.ys), expected.ys);
  EXPECT_EQ(bitsOf(got.xs), expected.xs);
  for (std::size_t i = 0; i < 11; ++i) {
    const bool used = static_cast<int>(i) < expected.nc;
    EXPECT_EQ(bitsOf(got.a[i]), used ? expected.a[i] : 0) << "A(" << i + 1 << ")";
    EXPECT_EQ(bitsOf(got.b[i]), used ? expected.b[i] : 0) << "B(" << i + 1 << ")";
  }
}

// The order is part of the expectation, as the tests look for the NC = 4 record first and the NC =
// 11 record second. A failing ASSERT here leaves only this helper, not the test that called it.
void writeTwoRecords(const std::string& path) {
  auto writer = CoefficientWriter::open(path, OpenMode::createNew);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->write(kEovToSzt.record()));
  ASSERT_TRUE(writer->write(kSztToEov.record()));
  ASSERT_TRUE(writer->close());
}

TEST_F(CoefficientFileTest, TwoRecordFileLayout) {
  writeTwoRecords(path());
  const Bytes file = readAll(path());
  // One start marker, two records of (128 + 2) + (68 + 2) = 200 bytes and one end marker make 402.
  // The size is asserted first because the offsets below are used without a bounds check.
  ASSERT_EQ(file.size(), 402u);

  // A length byte stands on both sides of its block. 0x81 marks 128 bytes with more of the record
  // to follow, 0x44 the last 196 - 128 = 68 bytes. The second record repeats the framing of the
  // first 200 bytes further on.
  const std::pair<std::size_t, std::uint8_t> framing[] = {
      {0, 0x4B},   {1, 0x81},   {130, 0x81}, {131, 0x44}, {200, 0x44},
      {201, 0x81}, {330, 0x81}, {331, 0x44}, {400, 0x44}, {401, 0x82}};
  for (const auto& [offset, byte] : framing) EXPECT_EQ(file[offset], byte) << "offset " << offset;

  const Bytes record1 = kEovToSzt.bytes();
  const Bytes record2 = kSztToEov.bytes();
  EXPECT_EQ(slice(file, 2, 128), slice(record1, 0, 128));
  EXPECT_EQ(slice(file, 132, 68), slice(record1, 128, 68));
  EXPECT_EQ(slice(file, 202, 128), slice(record2, 0, 128));
  EXPECT_EQ(slice(file, 332, 68), slice(record2, 128, 68));

  // Fields at their offsets: NC, A(1) low byte first, and B(3) cut by the
  // block boundary after its fourth byte.
  EXPECT_EQ(slice(file, 2, 4), (Bytes{0x04, 0x00, 0x00, 0x00}));
  // A(1) follows NC (4 bytes), YS and XS (8 each), so it starts at byte 20 of the record; the 2
  // skips the start marker and the first length byte.
  EXPECT_EQ(slice(file, 2 + 20, 8), (Bytes{0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0xF1, 0x3F}));
  // B starts at 20 + 11 * 8 = 108, so B(3) takes bytes 124 to 131 of the record. Its low four
  // bytes end the first block; the high four start at file offset 132, after the trailing byte at
  // 130 and the next length byte at 131.
  EXPECT_EQ(slice(file, 2 + 124, 4), (Bytes{0xFF, 0xEE, 0xDD, 0xCC}));
  EXPECT_EQ(slice(file, 132, 4), (Bytes{0xBB, 0xAA, 0x08, 0x40}));
}

TEST_F(CoefficientFileTest, UnusedTermsAreWrittenAsZero) {
  writeTwoRecords(path());
  const Bytes file = readAll(path());
  // Joins the two blocks without their length bytes, so that the offsets below count from the
  // start of the record.
  Bytes record1 = slice(file, 2, 128);
  record1 += slice(file, 132, 68);
  // NC = 4: A(5..11) at 52..107 and B(5..11) at 140..195, every byte zero.
  EXPECT_EQ(slice(record1, 52, 56), Bytes(56, 0));
  EXPECT_EQ(slice(record1, 140, 56), Bytes(56, 0));
  // A(1..4) must not be zero, or a writer that cleared every term would pass the two checks above.
  EXPECT_NE(slice(record1, 20, 32), Bytes(32, 0));
}

TEST_F(CoefficientFileTest, RecordsReadBackBitForBit) {
  writeTwoRecords(path());
  auto reader = CoefficientReader::open(path());
  ASSERT_TRUE(reader);
  PolyCoefficients got;
  ASSERT_EQ(reader->read(got), CoefficientRead::ok);
  expectSameRecord(kEovToSzt, got);
  ASSERT_EQ(reader->read(got), CoefficientRead::ok);
  expectSameRecord(kSztToEov, got);
  // The end marker after the last record is an orderly end, distinct from a file that merely
  // stops, which reads as truncated.
  EXPECT_EQ(reader->read(got), CoefficientRead::endOfFile);
}

// Raw records of any length: the blocks each is written in, by hand.
TEST_F(CoefficientFileTest, BlocksOfRecordsOfAnyLength) {
  // The length byte and the number of data bytes are kept apart because they differ for a full
  // block that continues: 0x81 stands for 128 bytes. A record of exactly 128 bytes ends with 0x80
  // and needs no empty block after it, while an empty record still takes one block of length 0.
  struct Block {
    std::uint8_t length;
    std::size_t count;
  };
  const struct {
    std::size_t size;
    std::vector<Block> blocks;
  } cases[] = {
      {0, {{0x00, 0}}},
      {1, {{0x01, 1}}},
      {68, {{0x44, 68}}},
      {127, {{0x7F, 127}}},
      {128, {{0x80, 128}}},
      {129, {{0x81, 128}, {0x01, 1}}},
      {256, {{0x81, 128}, {0x80, 128}}},
      {257, {{0x81, 128}, {0x81, 128}, {0x01, 1}}},
  };
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.size);
    SCOPED_TRACE("record of " + size + " bytes");
    // Each size gets its own file, since createNew refuses a name that exists.
    const std::string file = path(size + ".POL");
    const Bytes data = pattern(c.size, 3);
    {
      auto writer = CoefficientWriter::open(file, OpenMode::createNew);
      ASSERT_TRUE(writer);
      ASSERT_TRUE(writer->writeRecord(data));
      ASSERT_TRUE(writer->close());
    }
    Bytes expected{0x4B};
    std::size_t done = 0;
    // The counts of a case must add up to its size, or slice would run past the data. For 257
    // bytes, done goes 0, 128, 256, 257.
    for (const Block& block : c.blocks) {
      expected.push_back(block.length);
      expected += slice(data, done, block.count);
      expected.push_back(block.length);
      done += block.count;
    }
    expected.push_back(0x82);
    EXPECT_EQ(readAll(file), expected);

    auto reader = CoefficientReader::open(file);
    ASSERT_TRUE(reader);
    // The filler differs from the data, so a read that reports ok without filling the buffer is
    // caught.
    Bytes back(c.size, 0xEE);
    EXPECT_EQ(reader->readRecord(back), CoefficientRead::ok);
    EXPECT_EQ(back, data);
    EXPECT_EQ(reader->readRecord(back), CoefficientRead::endOfFile);

    // A fresh reader is needed because the first one has reached the end marker. Asking for one
    // byte more than the record holds must give shortRecord, even for the empty record.
    auto again = CoefficientReader::open(file);
    Bytes tooMany(c.size + 1);
    EXPECT_EQ(again->readRecord(tooMany), CoefficientRead::shortRecord);
  }
}

// A reader asking for fewer bytes than the record holds passes over the
// rest and meets the next record.
TEST_F(CoefficientFileTest, LongerRecordIsPassedOver) {
  Bytes longRecord = recordWithNc(2);
  // 196 bytes of fields and 104 of pattern make blocks of 128, 128 and 44. The fields end 68 bytes
  // into the second block, so the reader has to skip the rest of that block and the whole third
  // one.
  longRecord += pattern(300 - longRecord.size(), 5);
  {
    auto writer = CoefficientWriter::open(path(), OpenMode::createNew);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->writeRecord(longRecord));
    ASSERT_TRUE(writer->write(kSztToEov.record()));
    ASSERT_TRUE(writer->close());
  }
  auto reader = CoefficientReader::open(path());
  ASSERT_TRUE(reader);
  PolyCoefficients got;
  ASSERT_EQ(reader->read(got), CoefficientRead::ok);
  EXPECT_EQ(got.nc, 2);
  ASSERT_EQ(reader->read(got), CoefficientRead::ok);
  expectSameRecord(kSztToEov, got);
}

// Damaged files made by hand; the answers of the first and second read.
TEST_F(CoefficientFileTest, ReadFaults) {
  // Placed behind a damaged record, this sound one shows whether the reader can still go on.
  const Bytes good = framed196(recordWithNc(3));
  // Read as a little-endian NC, its first bytes 01 08 0F 16 would be far out of range. The cases
  // using it still expect a framing fault, so the framing is judged before the contents.
  const Bytes block128 = pattern(128, 1);
  // Parts in braces are literal bytes, as {0x81, 0x44}, whereas Bytes(68, 0) in parentheses is a
  // run of 68 zeros.
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out += part;
    return out;
  };
  using R = CoefficientRead;
  // Two kinds of fault show in the answers. If the blocks themselves are broken, the reader no
  // longer knows where a record starts and the second read repeats the fault. If the blocks are
  // sound but the record is short, has a bad NC or holds a non-finite used term, the second read
  // gets the next record. The byte 0x82 ends the file only between records; where a further block
  // is due it is a badLength.
  const struct {
    const char* what;
    Bytes file;
    CoefficientRead first;
    CoefficientRead second;
  } cases[] = {
      {"empty file", {}, R::badMarker, R::badMarker},
      {"wrong marker", join({{0x4C}, good, {0x82}}), R::badMarker, R::badMarker},
      {"end marker in place of record 1", {0x4B, 0x82}, R::endOfFile, R::endOfFile},
      {"marker only", {0x4B}, R::truncated, R::truncated},
      {"no end marker", join({{0x4B}, good}), R::ok, R::truncated},
      {"trailing byte of a full block differs", join({{0x4B, 0x81}, block128, {0x80}, good, {0x82}}),
       R::lengthMismatch, R::lengthMismatch},
      {"trailing byte of the last block differs",
       join({{0x4B, 0x81}, block128, {0x81, 0x44}, Bytes(68, 0), {0x45}, good, {0x82}}),
       R::lengthMismatch, R::lengthMismatch},
      {"file ends inside a block", join({{0x4B, 0x81}, pattern(100, 1)}), R::truncated, R::truncated},
      {"file ends before a trailing byte", join({{0x4B, 0x81}, block128}), R::truncated, R::truncated},
      {"file ends between blocks", join({{0x4B, 0x81}, block128, {0x81}}), R::truncated, R::truncated},
      {"end marker in place of the second block", join({{0x4B, 0x81}, block128, {0x81, 0x82}}),
       R::badLength, R::badLength},
      {"length byte 83", join({{0x4B, 0x83}, pattern(0x83, 1), {0x83, 0x82}}), R::badLength, R::badLength},
      {"length byte FF", join({{0x4B, 0xFF}, good}), R::badLength, R::badLength},
      {"record of 68 bytes", join({{0x4B, 0x44}, slice(recordWithNc(3), 0, 68), {0x44}, good, {0x82}}),
       R::shortRecord, R::ok},
      {"record of 195 bytes",
       join({{0x4B, 0x81}, slice(recordWithNc(3), 0, 128), {0x81, 0x43}, Bytes(67, 0), {0x43}, good,
             {0x82}}),
       R::shortRecord, R::ok},
      {"NC 0", join({{0x4B}, framed196(recordWithNc(0)), good, {0x82}}), R::badTermCount, R::ok},
      {"NC 12", join({{0x4B}, framed196(recordWithNc(12)), good, {0x82}}), R::badTermCount, R::ok},
      {"NC -1", join({{0x4B}, framed196(recordWithNc(-1)), good, {0x82}}), R::badTermCount, R::ok},
      {"NC 1 and NC 11", join({{0x4B}, framed196(recordWithNc(1)), framed196(recordWithNc(11)), {0x82}}),
       R::ok, R::ok},
      {"NaN in YS", join({{0x4B}, framedFields({2, kNaN, 0.0, {}, {}}), good, {0x82}}), R::nonFinite, R::ok},
      {"minus infinity in XS", join({{0x4B}, framedFields({2, 0.0, -kInfinity, {}, {}}), good, {0x82}}),
       R::nonFinite, R::ok},
      {"NaN in B(1)", join({{0x4B}, framedFields({3, 0.0, 0.0, {}, {kNaN}}), good, {0x82}}), R::nonFinite, R::ok},
      {"infinity in A(NC)", join({{0x4B}, framedFields({3, 0.0, 0.0, {0.0, 0.0, kInfinity}, {}}), good, {0x82}}),
       R::nonFinite, R::ok},
      {"NaN in A(11) of NC 11",
       join({{0x4B}, framedFields({11, 0.0, 0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNaN}, {}}), good, {0x82}}),
       R::nonFinite, R::ok},
      {"NaN beyond NC, where no step looks",
       join({{0x4B}, framedFields({2, 0.0, 0.0, {0.0, 0.0, kNaN}, {0.0, 0.0, 0.0, kInfinity}}), good, {0x82}}), R::ok,
       R::ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(path(), c.file);
    // Opening succeeds even for an empty file or a wrong marker; the fault is reported by the
    // first read.
    auto reader = CoefficientReader::open(path());
    ASSERT_TRUE(reader);
    PolyCoefficients got;
    // No case holds an NC of 77, so finding it afterwards shows that the failed read left the
    // record alone.
    got.nc = 77;
    EXPECT_EQ(reader->read(got), c.first);
    if (c.first != R::ok) {
      EXPECT_EQ(got.nc, 77) << "record changed by a failed read";
    }
    EXPECT_EQ(reader->read(got), c.second);
  }
}

TEST_F(CoefficientFileTest, FileWithOnlyRecordOne) {
  {
    auto writer = CoefficientWriter::open(path(), OpenMode::createNew);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->write(kEovToSzt.record()));
    ASSERT_TRUE(writer->close());
  }
  Bytes expected{0x4B};
  expected += framed196(kEovToSzt.bytes());
  expected.push_back(0x82);
  EXPECT_EQ(readAll(path()), expected);

  // Enough for the steps that use record 1 ...
  auto reader = CoefficientReader::open(path());
  ASSERT_TRUE(reader);
  PolyCoefficients record;
  ASSERT_EQ(reader->read(record), CoefficientRead::ok);
  expectSameRecord(kEovToSzt, record);
  // ... while a step that needs record 2 meets the end marker.
  EXPECT_EQ(reader->read(record), CoefficientRead::endOfFile);
  // The literals are split because a hex escape takes in every hex digit after it: without the
  // break, the f after \xA2 would become part of the escape. The same holds for the b after \x94.
  EXPECT_EQ(mx::faultMessage(mx::damagedCoefficientFile("EOV_SZT.POL", CoefficientRead::endOfFile)),
            "*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_SZT.POL (nincs t\x94" "bb rekord) ***");
}

TEST_F(CoefficientFileTest, DamagedFileFaultNamesTheFault) {
  writeAll(path("EOV_GAK.POL"), {});
  auto reader = CoefficientReader::open(path("EOV_GAK.POL"));
  ASSERT_TRUE(reader);
  PolyCoefficients record;
  const CoefficientRead status = reader->read(record);
  // Asserted, because the message compared below is the one for this status.
  ASSERT_EQ(status, CoefficientRead::badMarker);
  const mx::Fault fault = mx::damagedCoefficientFile("EOV_GAK.POL", status);
  EXPECT_EQ(fault.status(), mx::exitFault);
  EXPECT_EQ(mx::faultMessage(fault),
            "*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_GAK.POL (hi\xA0nyzik a f\xA0jljel) ***");
}

TEST_F(CoefficientFileTest, FaultMessagesAreOneLineNamingTheFile) {
  using R = CoefficientRead;
  // None of the hand-made files leads to ioError, so its text is covered only here.
  const R faults[] = {R::endOfFile,   R::badMarker,   R::badLength,    R::lengthMismatch,
                      R::truncated,   R::shortRecord, R::badTermCount, R::nonFinite, R::ioError};
  std::set<std::string> seen;
  for (R fault : faults) {
    const std::string message = mx::faultMessage(mx::damagedCoefficientFile("EOV_WGS.POL", fault));
    SCOPED_TRACE(message);
    EXPECT_TRUE(message.starts_with("*** Hib\xA0s egy\x81tthat\xA2" "f\xA0jl: EOV_WGS.POL ("));
    EXPECT_TRUE(message.ends_with(") ***"));
    // The cast matters where char is signed: \xA0 would be -96 there and count as a control
    // character.
    EXPECT_TRUE(std::all_of(message.begin(), message.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) >= 0x20; }));
    // insert returns false in second if the text is already in the set, that is, if an earlier
    // fault had the same description.
    EXPECT_TRUE(seen.insert(std::string(mx::describe(fault))).second) << "two faults read alike";
  }
}

// Until the new file is whole an older file stays as it was.
TEST_F(CoefficientFileTest, ReplaceThenStopKeepsOldFile) {
  // The old content is no coefficient file, as it starts with 11 instead of 0x4B; replacing must
  // not depend on what was there.
  const Bytes old = pattern(500, 11);
  writeAll(path(), old);
  {
    auto writer = CoefficientWriter::open(path(), OpenMode::createOrReplace);
    ASSERT_TRUE(writer);
    // Read while the writer is open, to show that opening alone does not empty the old file.
    EXPECT_EQ(readAll(path()), old);
    // Closing without a record succeeds and still replaces nothing.
    EXPECT_TRUE(writer->close());
  }
  EXPECT_EQ(readAll(path()), old);
  {
    // Left without a close, as by a run that stops early.
    auto writer = CoefficientWriter::open(path(), OpenMode::createOrReplace);
    // The writer is destroyed at the end of this scope, and that must not touch the old file
    // either.
    ASSERT_TRUE(writer);
  }
  EXPECT_EQ(readAll(path()), old);
}

TEST_F(CoefficientFileTest, ReplaceGivesTheNewFileWholeAtTheClose) {
  const Bytes old = pattern(500, 11);
  writeAll(path(), old);
  {
    auto writer = CoefficientWriter::open(path(), OpenMode::createOrReplace);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->write(kEovToSzt.record()));
    EXPECT_EQ(readAll(path()), old) << "replaced before the close";
    ASSERT_TRUE(writer->close());
  }
  // The new file has 1 + 200 + 1 = 202 bytes against the old 500, so a leftover tail of the old
  // one would show.
  Bytes expected{0x4B};
  expected += framed196(kEovToSzt.bytes());
  expected.push_back(0x82);
  EXPECT_EQ(readAll(path()), expected);
}

TEST_F(CoefficientFileTest, NewFileOpens) {
  // A new file holds its name while it is written, so that a second new
  // file under it is refused; one that gets no record is not left behind.
  {
    auto writer = CoefficientWriter::open(path(), OpenMode::createNew);
    ASSERT_TRUE(writer);
    // Starts at 0 so that EEXIST can only have come from the refused open.
    int taken = 0;
    EXPECT_FALSE(CoefficientWriter::open(path(), OpenMode::createNew, &taken));
    EXPECT_EQ(taken, EEXIST);
    EXPECT_TRUE(writer->close());
  }
  EXPECT_FALSE(fs::exists(path()));

  // An existing name is refused and left alone.
  const Bytes old = pattern(40, 2);
  writeAll(path(), old);
  int error = 0;
  EXPECT_FALSE(CoefficientWriter::open(path(), OpenMode::createNew, &error));
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(readAll(path()), old);

  // Cleared so that the earlier EEXIST cannot be mistaken for the answer of this call.
  error = 0;
  EXPECT_FALSE(CoefficientReader::open(path("EOV_WGS.POL"), &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(CoefficientFileTest, FailingWriteIsReported) {
  // A Linux device that can be opened but fails every write for lack of space.
  const std::string full = "/dev/full";
  if (!fs::exists(full)) GTEST_SKIP() << "no /dev/full";
  {
    // The device already exists, so createNew would refuse it.
    auto writer = CoefficientWriter::open(full, OpenMode::createOrReplace);
    ASSERT_TRUE(writer);
    // The result is left unchecked, as buffered bytes may fail only when they are flushed; the
    // close has to report the failure at the latest.
    writer->write(kEovToSzt.record());
    EXPECT_FALSE(writer->close());
    // A writer that has been closed takes no further records.
    EXPECT_FALSE(writer->write(kEovToSzt.record()));
  }
}

}  // namespace
