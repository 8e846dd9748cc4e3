// Disk files as the operating system gives them: the one place where the
// programs open, read, write, cut and close files on disk.  Text records
// (CR LF lines) and the block-framed coefficient file both sit on top.
//
// A file is written whole or not at all: the bytes go into a temporary
// file beside the file they replace, and only close() puts it in the
// older file's place, after everything was written and forced to the
// disk.  A full disk, a limit on file sizes, a fault of the run or a
// stopped program leave the older file as it was.  A name that is a link
// replaces the file the link leads to; the link stays.  Names of devices
// and pipes (a link to /dev/full, a FIFO) have nothing to replace and are
// written directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace mx::inline records {

enum class OpenMode {
  readExisting,     // a plain file that must exist; read only
  createOrReplace,  // written whole: created when missing, an existing file replaced by close()
  createNew,        // as createOrReplace, but the name must not exist yet: fails (atomically) when taken
};

enum class LineRead { line, endOfFile, error };

// The columns of a line that a read keeps: far more than any layout of
// either program reads (a common-point line ends in column 69, a typed
// name in column 35), so that a line of any length, or a file without any
// line end, is read in bounded memory.  The rest of such a line is read
// and dropped.
inline constexpr std::size_t kLineColumnsKept = 4096;

// The error an open leaves for a name that is a directory, a pipe, a
// socket or a device file where a file of lines or records is to be read:
// not a number of the system's, which are all positive.
inline constexpr int kErrorNotAPlainFile = -1;

// The error an open for writing leaves for a file that exists and may be
// written, in a directory that may not: the temporary file that takes the
// file's place cannot be made beside it, so the file cannot be replaced
// (and is not written in place, which would break writing it whole).
inline constexpr int kErrorDirectoryNotWritable = -2;

// From now on SIGINT, SIGTERM, SIGHUP and SIGXFSZ remove the temporary
// files of the files being written (and the empty file that holds a new
// file's name) before the program ends with the signal's usual status; the
// older files are already safe.  A signal that is ignored stays ignored.
// The programs call it once at their start; the library never does.
void removeTemporaryFilesOnSignals();

// Whether two paths denote the same file on disk: one that exists under
// both names, or the same place for a file yet to be made.
bool sameFile(const std::string& a, const std::string& b);

// Where a file is kept: the device and the file's number on it.  Two names
// with the same identity are one file, however they are spelled (./x, a
// link, a hard link).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class FileType { regular, directory, fifo, socket, characterDevice, blockDevice, other };

struct FileFacts {
  FileIdentity identity;
  FileType type = FileType::other;
};

// What `path` leads to, through links; none when nothing is there yet (a
// link that leads nowhere included: writing through it makes a new file).
std::optional<FileFacts> fileFacts(const std::string& path);

enum class StandardStream { input, output };
// What the program's standard input or output is.
std::optional<FileFacts> standardStreamFacts(StandardStream stream);

// The current directory as an absolute path; empty when it cannot be told.
std::string currentDirectory();

// A small file read whole: a plain file only (a pipe, a directory or a
// device is refused unread, and no open waits), and no larger than the
// reader's cap, so that a link to /dev/zero or a sparse file of gigabytes
// is refused instead of filling the memory.
enum class WholeRead { ok, missing, notAPlainFile, tooLarge, readError };

struct WholeFile {
  std::string bytes;
  WholeRead read = WholeRead::ok;
  int error = 0;  // the system's error number of an open that failed
};

WholeFile readWholeFile(const std::string& path, std::size_t maxBytes);

class DiskFile {
 public:
  // Opens `path` (taken as given, relative to the current directory).  No
  // open waits: a pipe without a writer or a reader, a serial line without
  // carrier, are answered at once.  On failure returns null and leaves the
  // system's error number (or kErrorNotAPlainFile) in *error.
  static std::unique_ptr<DiskFile> open(const std::string& path, OpenMode mode, int* error = nullptr);

  // The program's standard output, written directly (a copy of its
  // descriptor): a pipe, a terminal, or a file the shell opened.
  static std::unique_ptr<DiskFile> standardOutput(int* error = nullptr);

  // Opens a device file (a serial port) for reading or for writing, without
  // creating or cutting anything.
  static std::unique_ptr<DiskFile> openDevice(const std::string& path, bool forReading, int* error = nullptr);

  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  // A file being written that was not closed is given up as by abandon().
  ~DiskFile();

  // Reading.  A line ends with LF, with CR LF or with a CR alone.  The last
  // line of a file needs no line end.  A line that begins with the DOS end
  // mark (1A) ends the file, as on the machines the old files come from.
  // Only the first kLineColumnsKept columns of a line are kept.
  LineRead readLine(std::string& line);
  // Next raw byte, or -1 at the end of the file (or on a read error, which
  // readFailed() then reports).
  int readByte();
  bool readFailed() const { return readFailed_; }
  // The read ended at a line beginning with the DOS end mark that has a
  // line with something else than blanks after it: a mark in the middle
  // of a file, not at its end.
  bool dataAfterEndMark() const { return dataAfterEndMark_; }

  // Writing, buffered.  A failing write (full disk, closed device) makes
  // this and every later write return false; close() reports it too.
  bool write(std::string_view bytes);
  bool writeByte(unsigned char byte);
  bool writeFailed() const { return writeFailed_; }

  // Cuts the file at the current write position.  A file written whole
  // has nothing behind it to cut; a device has nothing to cut either.
  bool cutHere();

  // Writes out what is held and releases the file.  A file written whole
  // then takes the place of the older one.  False when any write, the cut,
  // the close or the replacing failed: the older file is then as it was.
  bool close();
  // Releases the file without writing out what the buffer holds: a file
  // being written whole is dropped, the older one stays.
  void abandon();

  // The file being written replaces a plain file that was there.
  bool replacesOlderFile() const { return replacesOlder_; }

 private:
  explicit DiskFile(int fd) : fd_(fd) {}
  static std::unique_ptr<DiskFile> openForWriting(const std::string& path, OpenMode mode, int* error);
  bool flushOut();
  bool fillIn();
  void lookPastEndMark();
  bool commit();
  void discard();

  int fd_ = -1;
  std::string out_;
  static constexpr std::size_t kBufferSize = 1 << 16;
  std::unique_ptr<char[]> in_;
  std::size_t inPos_ = 0;
  std::size_t inEnd_ = 0;
  bool atEnd_ = false;
  bool afterCr_ = false;  // the last line ended with a CR: an LF next belongs to it
  bool readFailed_ = false;
  bool writeFailed_ = false;
  bool dataAfterEndMark_ = false;

  // Writing whole: the temporary file, the file it replaces, and for a
  // new file the empty one that holds its name until then.
  std::string temporary_;
  std::string target_;
  int temporarySlot_ = -1;  // in the table the signal handler empties
  int nameSlot_ = -1;
  bool holdsName_ = false;
  dev_t nameDevice_ = 0;
  ino_t nameInode_ = 0;
  bool replacesOlder_ = false;
};

}  // namespace mx::records
