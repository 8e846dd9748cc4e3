// The coefficient file shared by koefax (writer) and meridax (reader): a
// sequential file of raw byte records in length-marked blocks.
//
//   4B | 81 <128 bytes> 81 | 44 <68 bytes> 44 | ... next record ... | 82
//
// A block is a length byte, its data bytes and the same length byte again:
// 81 for 128 bytes with the record going on in the next block, 1..128 for
// the record's last block (0 only for a record of no bytes at all).  Blocks
// are a byte stream and know nothing of the fields: in a PolyCoefficients
// record the first boundary falls inside B(3).
// The file that koefax writes holds two records, 402 bytes in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "conformal_polynomial.hpp"
#include "disk_file.hpp"
#include "run_fault.hpp"

namespace mx::inline records {

// The three coefficient files, by their fixed names in the current
// directory: koefax writes them, meridax's polynomial steps read them.
namespace coefficient_files {
inline constexpr std::string_view eovSzt = "EOV_SZT.POL";  // EOV and SZT
inline constexpr std::string_view eovGak = "EOV_GAK.POL";  // EOV and Gauss-Krüger, 21° zone
inline constexpr std::string_view eovWgs = "EOV_WGS.POL";  // EOV and the WGS plane values
}  // namespace coefficient_files

// A PolyCoefficients record on disk: NC, YS, XS, A[11], B[11], little-endian.
inline constexpr std::size_t polyRecordBytes = 196;

enum class CoefficientRead {
  ok,
  endOfFile,       // the end marker stands where the next record would begin
  badMarker,       // the file does not begin with 4B (an empty file included)
  badLength,       // a length byte that no block has (the end marker inside a record included)
  lengthMismatch,  // the trailing length byte differs from the leading one
  truncated,       // the file ends inside a block or before its end marker
  shortRecord,     // the record ends before the requested fields are filled
  badTermCount,    // NC outside 1..11
  nonFinite,       // YS, XS or one of A(1..NC), B(1..NC) is not a finite number
  ioError,         // the system failed to read the file
  notAPlainFile,   // the name is a directory, a pipe, a socket or a device file
};

// The fault in a few words, for the run's one-line report.
std::string_view describe(CoefficientRead fault);

// The fault of a coefficient file that opened but cannot be used, for the
// run's report: "*** Hibás együtthatófájl: EOV_SZT.POL (csonka fájl) ***".
Fault damagedCoefficientFile(std::string_view fileName, CoefficientRead fault);

// Writer.  The file is written whole (see DiskFile): an older file stays
// as it was until close() puts the complete new one, end marker and all,
// in its place.  A writer that gets no record, is abandoned, or is
// destroyed without close() replaces nothing and leaves no file behind.
class CoefficientWriter {
 public:
  // mode is OpenMode::createNew (fails when the name exists) or
  // OpenMode::createOrReplace.  On failure returns null and leaves the
  // system's error number in *error.
  static std::unique_ptr<CoefficientWriter> open(const std::string& path, OpenMode mode,
                                                 int* error = nullptr);
  CoefficientWriter(const CoefficientWriter&) = delete;
  CoefficientWriter& operator=(const CoefficientWriter&) = delete;
  ~CoefficientWriter();

  // Appends one record.  Terms beyond NC are written as 0.0 whatever the
  // arrays hold.  False once any write has failed.
  bool write(const PolyCoefficients& record);
  // Appends one record of raw bytes, of any length, in blocks.
  bool writeRecord(std::span<const std::uint8_t> data);
  // A write has failed so far.
  bool failed() const { return failed_ || file_->writeFailed(); }
  // Completes the file with its end marker and puts it in place; false
  // when any write or the replacing failed, the older file then kept.
  bool close();
  // For a run that cannot finish its records: nothing of them is kept.
  void abandon();

  const std::string& fileName() const { return fileName_; }

 private:
  CoefficientWriter(std::unique_ptr<DiskFile> file, std::string fileName);

  std::unique_ptr<DiskFile> file_;
  std::string fileName_;
  bool started_ = false;  // marker written, at least one record begun
  bool failed_ = false;
  bool closed_ = false;
  bool closeResult_ = true;
};

// Reader: records in order; record 2 is reached by reading record 1.
class CoefficientReader {
 public:
  // The file must exist and be a plain file.  On failure returns null and
  // leaves the system's error number, or kErrorNotAPlainFile, in *error.
  static std::unique_ptr<CoefficientReader> open(const std::string& path, int* error = nullptr);

  CoefficientReader(const CoefficientReader&) = delete;
  CoefficientReader& operator=(const CoefficientReader&) = delete;

  // Reads the next record: NC in 1..11 and the fields a step uses (YS, XS,
  // A(1..NC), B(1..NC)) finite numbers.  On any fault `record` is left as
  // it was; a bad NC or a value that is not finite leaves the reader at
  // the next record.
  CoefficientRead read(PolyCoefficients& record);
  // Fills `fields` from the next record of raw bytes and passes over what
  // the record holds beyond them.  A short record (shortRecord) or a bad
  // NC leaves the reader at the next record; after any other fault, and at
  // the end marker, every later read gives the same answer.
  CoefficientRead readRecord(std::span<std::uint8_t> fields);

  // Passes over the records that remain up to the end marker: ok when the
  // file is whole from here on, otherwise the fault that breaks it off.
  CoefficientRead readToEnd();

  const std::string& fileName() const { return fileName_; }

 private:
  CoefficientReader(std::unique_ptr<DiskFile> file, std::string fileName);
  CoefficientRead stay(CoefficientRead fault);
  CoefficientRead atFileEnd(CoefficientRead fault) const;

  std::unique_ptr<DiskFile> file_;
  std::string fileName_;
  bool markerRead_ = false;
  CoefficientRead stuck_ = CoefficientRead::ok;
};

}  // namespace mx::records
