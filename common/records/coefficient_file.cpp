/*
 * Writes and reads polynomial coefficient records as little-endian bytes in a block-framed file: a
 * marker, records cut into blocks with their length before and after the data, and an end marker.
 * Going out, a record is encoded, split and framed; close must follow the last one, since it
 * writes the end marker and the destructor otherwise abandons the file. Coming in, the framing is
 * checked before the fields are decoded and tested. Both sides remember failure: the writer
 * refuses further records, the reader repeats its framing fault or end of file.
 */
#include "coefficient_file.hpp"

#include <bit>
#include <cerrno>
#include <cmath>
#include <utility>

#include "code_page.hpp"

namespace mx::inline records {

namespace {

constexpr std::uint8_t kFileMarker = 0x4B;
constexpr std::uint8_t kEndMarker = 0x82;
constexpr std::uint8_t kFullBlock = 0x81;      // 128 data bytes, the record goes on
constexpr std::size_t kFullBlockBytes = 128;
// A last block's length byte is its data count, 0 to 128, so it cannot be confused with kFullBlock
// (129) or kEndMarker (130).
constexpr std::size_t kMaxLastBlockBytes = 128;

// Field offsets of a PolyCoefficients record.
constexpr std::size_t kOffsetNc = 0;
// The fields are packed: YS starts right after the four bytes of NC, with no alignment gap. That
// is why records are coded field by field and not copied as a struct.
constexpr std::size_t kOffsetYs = 4;
constexpr std::size_t kOffsetXs = 12;
constexpr std::size_t kOffsetA = 20;
constexpr std::size_t kOffsetB = kOffsetA + 8 * PolyCoefficients::maxTerms;
static_assert(kOffsetB + 8 * PolyCoefficients::maxTerms == polyRecordBytes);

using RecordBytes = std::array<std::uint8_t, polyRecordBytes>;

// Little-endian, lowest byte first, whatever the machine's own order.
void putUint(RecordBytes& bytes, std::size_t offset, std::uint64_t value, int size) {
  // An NC of 11 in four bytes becomes 0B 00 00 00.
  for (int i = 0; i < size; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t getUint(const RecordBytes& bytes, std::size_t offset, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    // Widened to 64 bits before the shift, because a byte promoted to int could not be shifted by
    // up to 56.
    value |= static_cast<std::uint64_t>(bytes[offset + static_cast<std::size_t>(i)]) << (8 * i);
  }
  return value;
}

void putInt32(RecordBytes& bytes, std::size_t offset, std::int32_t value) {
  putUint(bytes, offset, static_cast<std::uint32_t>(value), 4);
}

void putDouble(RecordBytes& bytes, std::size_t offset, double value) {
  putUint(bytes, offset, std::bit_cast<std::uint64_t>(value), 8);
}

std::int32_t getInt32(const RecordBytes& bytes, std::size_t offset) {
  // Narrowed to 32 bits first, so that FF FF FF FF comes back as −1 and fails the NC check in
  // read.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(getUint(bytes, offset, 4)));
}

double getDouble(const RecordBytes& bytes, std::size_t offset) {
  return std::bit_cast<double>(getUint(bytes, offset, 8));
}

RecordBytes encode(const PolyCoefficients& record) {
  RecordBytes bytes{};
  putInt32(bytes, kOffsetNc, record.nc);
  putDouble(bytes, kOffsetYs, record.ys);
  putDouble(bytes, kOffsetXs, record.xs);
  // Every slot is written, so the record length does not depend on NC. Slots past NC go out as
  // zero, which keeps leftover values of the caller's arrays out of the file.
  for (int k = 0; k < PolyCoefficients::maxTerms; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool used = k < record.nc;
    putDouble(bytes, kOffsetA + 8 * i, used ? record.a[i] : 0.0);
    putDouble(bytes, kOffsetB + 8 * i, used ? record.b[i] : 0.0);
  }
  return bytes;
}

// The centroid and the terms up to NC: what a polynomial step computes with.
bool usedFieldsFinite(const PolyCoefficients& record) {
  if (!std::isfinite(record.ys) || !std::isfinite(record.xs)) return false;
  // NC must already be known to be at most maxTerms, as it bounds the indexing here. Slots past NC
  // may hold anything and do not reject the record.
  for (int k = 0; k < record.nc; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (!std::isfinite(record.a[i]) || !std::isfinite(record.b[i])) return false;
  }
  return true;
}

// Takes the bytes as they are, all slots included; read does the checking.
PolyCoefficients decode(const RecordBytes& bytes) {
  PolyCoefficients record;
  record.nc = getInt32(bytes, kOffsetNc);
  record.ys = getDouble(bytes, kOffsetYs);
  record.xs = getDouble(bytes, kOffsetXs);
  for (std::size_t i = 0; i < record.a.size(); ++i) {
    record.a[i] = getDouble(bytes, kOffsetA + 8 * i);
    record.b[i] = getDouble(bytes, kOffsetB + 8 * i);
  }
  return record;
}

bool writeBlock(DiskFile& file, std::uint8_t length, std::span<const std::uint8_t> data) {
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  // Evaluated in order, each only after the one before succeeded.
  return file.writeByte(length) && file.write(bytes) && file.writeByte(length);
}

}  // namespace

// Fault texts, in the console code page.
constexpr auto kFaultOk = codeText("rendben");
constexpr auto kFaultEndOfFile = codeText("nincs több rekord");
constexpr auto kFaultMarker = codeText("hiányzik a fájljel");
constexpr auto kFaultLength = codeText("hibás blokkhossz");
constexpr auto kFaultMismatch = codeText("eltér a blokk záró hosszbájtja");
constexpr auto kFaultTruncated = codeText("csonka fájl");
constexpr auto kFaultShort = codeText("rövid rekord");
constexpr auto kFaultTerms = codeText("az NC nincs 1 és 11 között");
constexpr auto kFaultNonFinite = codeText("nem véges szám a rekordban");
constexpr auto kFaultIo = codeText("olvasási hiba");
constexpr auto kFaultNotPlain = codeText("nem közönséges fájl");

// The views point into constants of static lifetime, so callers may keep them.
std::string_view describe(CoefficientRead fault) {
  switch (fault) {
    case CoefficientRead::ok: return kFaultOk;
    case CoefficientRead::endOfFile: return kFaultEndOfFile;
    case CoefficientRead::badMarker: return kFaultMarker;
    case CoefficientRead::badLength: return kFaultLength;
    case CoefficientRead::lengthMismatch: return kFaultMismatch;
    case CoefficientRead::truncated: return kFaultTruncated;
    case CoefficientRead::shortRecord: return kFaultShort;
    case CoefficientRead::badTermCount: return kFaultTerms;
    case CoefficientRead::nonFinite: return kFaultNonFinite;
    case CoefficientRead::ioError: return kFaultIo;
    case CoefficientRead::notAPlainFile: return kFaultNotPlain;
  }
  // Reached only by a value outside the enumeration.
  return kFaultIo;
}

Fault damagedCoefficientFile(std::string_view fileName, CoefficientRead fault) {
  return Fault(FaultKind::damagedCoefficientFile, std::string(fileName), 0, 0, describe(fault));
}

// Writer ------------------------------------------------------------------

CoefficientWriter::CoefficientWriter(std::unique_ptr<DiskFile> file, std::string fileName)
    : file_(std::move(file)), fileName_(std::move(fileName)) {}

// Does nothing after close; a writer dropped before it, on an early return for example, leaves no
// finished file.
CoefficientWriter::~CoefficientWriter() { abandon(); }

std::unique_ptr<CoefficientWriter> CoefficientWriter::open(const std::string& path, OpenMode mode,
                                                           int* error) {
  // A writer needs a mode that writes, so this one is refused before the disk is touched.
  if (mode == OpenMode::readExisting) {
    if (error) *error = EINVAL;
    return nullptr;
  }
  std::unique_ptr<DiskFile> file = DiskFile::open(path, mode, error);
  if (!file) return nullptr;
  return std::unique_ptr<CoefficientWriter>(new CoefficientWriter(std::move(file), path));
}

bool CoefficientWriter::writeRecord(std::span<const std::uint8_t> data) {
  if (closed_ || failed_) return false;
  if (!started_) {
    // Set before the marker is written: if that write fails, close still takes the path of a
    // started file and reports the failure.
    started_ = true;
    if (!file_->writeByte(kFileMarker)) {
      failed_ = true;
      return false;
    }
  }
  // Strictly greater, so exactly 128 bytes go out as one last block of length 128. A 196-byte
  // record becomes a full block of 128 and a last block of 68, 200 bytes on disk with the four
  // length bytes.
  while (data.size() > kMaxLastBlockBytes) {
    if (!writeBlock(*file_, kFullBlock, data.first(kFullBlockBytes))) {
      failed_ = true;
      return false;
    }
    data = data.subspan(kFullBlockBytes);
  }
  if (!writeBlock(*file_, static_cast<std::uint8_t>(data.size()), data)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool CoefficientWriter::write(const PolyCoefficients& record) {
  const RecordBytes bytes = encode(record);
  return writeRecord(bytes);
}

bool CoefficientWriter::close() {
  if (closed_) return closeResult_;
  if (!started_) {
    // No record: nothing to put in the older file's place.
    abandon();
    return closeResult_;
  }
  // Set before the outcome is known, so a second close or the destructor cannot finish the file
  // again; later calls get the stored result.
  closed_ = true;
  // After a failed record no end marker is written and the file is abandoned.
  bool ok = !failed_ && file_->writeByte(kEndMarker);
  if (ok) ok = file_->close();
  else file_->abandon();
  closeResult_ = ok;
  return ok;
}

void CoefficientWriter::abandon() {
  if (closed_) return;
  closed_ = true;
  closeResult_ = !failed();
  file_->abandon();
}

// Reader ------------------------------------------------------------------

CoefficientReader::CoefficientReader(std::unique_ptr<DiskFile> file, std::string fileName)
    : file_(std::move(file)), fileName_(std::move(fileName)) {}

std::unique_ptr<CoefficientReader> CoefficientReader::open(const std::string& path, int* error) {
  std::unique_ptr<DiskFile> file = DiskFile::open(path, OpenMode::readExisting, error);
  if (!file) return nullptr;
  return std::unique_ptr<CoefficientReader>(new CoefficientReader(std::move(file), path));
}

// Makes a status permanent. After a framing fault the position within the blocks is no longer
// known, so later reads must not go on from there.
CoefficientRead CoefficientReader::stay(CoefficientRead fault) {
  stuck_ = fault;
  return fault;
}

// A byte was asked for and none came: the end of the file, or the system
// failed to read it.
CoefficientRead CoefficientReader::atFileEnd(CoefficientRead fault) const {
  return file_->readFailed() ? CoefficientRead::ioError : fault;
}

CoefficientRead CoefficientReader::readRecord(std::span<std::uint8_t> fields) {
  if (stuck_ != CoefficientRead::ok) return stuck_;
  if (!markerRead_) {
    const int marker = file_->readByte();
    // A missing byte also differs from the marker; atFileEnd then tells a system read error from a
    // wrong or empty file.
    if (marker != kFileMarker) return stay(atFileEnd(CoefficientRead::badMarker));
    markerRead_ = true;
  }
  std::size_t filled = 0;
  for (bool firstBlock = true;; firstBlock = false) {
    const int length = file_->readByte();
    if (length < 0) return stay(atFileEnd(CoefficientRead::truncated));
    // The end marker counts only where a record would begin. Between the blocks of one record the
    // same byte is over 128 and gives badLength.
    if (length == kEndMarker && firstBlock) return stay(CoefficientRead::endOfFile);
    const bool lastBlock = length != kFullBlock;
    if (lastBlock && static_cast<std::size_t>(length) > kMaxLastBlockBytes) {
      return stay(CoefficientRead::badLength);
    }
    const std::size_t count = lastBlock ? static_cast<std::size_t>(length) : kFullBlockBytes;
    for (std::size_t i = 0; i < count; ++i) {
      const int byte = file_->readByte();
      if (byte < 0) return stay(atFileEnd(CoefficientRead::truncated));
      // Bytes beyond the caller's fields are still read but dropped, so the trailer and the next
      // record are found in their places.
      if (filled < fields.size()) fields[filled++] = static_cast<std::uint8_t>(byte);
    }
    const int trailer = file_->readByte();
    if (trailer < 0) return stay(atFileEnd(CoefficientRead::truncated));
    if (trailer != length) return stay(CoefficientRead::lengthMismatch);
    if (lastBlock) break;
  }
  // A short record is not made permanent: its blocks were read whole, and the next call starts
  // cleanly at the following record.
  return filled < fields.size() ? CoefficientRead::shortRecord : CoefficientRead::ok;
}

CoefficientRead CoefficientReader::readToEnd() {
  for (;;) {
    // With no fields to fill, a record of any length passes, so this checks the framing of the
    // remaining records and not their contents.
    const CoefficientRead status = readRecord({});
    if (status == CoefficientRead::endOfFile) return CoefficientRead::ok;
    if (status != CoefficientRead::ok) return status;
  }
}

CoefficientRead CoefficientReader::read(PolyCoefficients& record) {
  RecordBytes bytes{};
  const CoefficientRead status = readRecord(bytes);
  if (status != CoefficientRead::ok) return status;
  const PolyCoefficients decoded = decode(bytes);
  // The steps index A and B by NC.
  if (decoded.nc < 1 || decoded.nc > PolyCoefficients::maxTerms) return CoefficientRead::badTermCount;
  // A NaN or an infinity would run through every point of the job unseen.
  if (!usedFieldsFinite(decoded)) return CoefficientRead::nonFinite;
  // Assigned only once all checks have passed; on any other status the caller's record is
  // unchanged.
  record = decoded;
  return CoefficientRead::ok;
}

}  // namespace mx::records
