// Disk files as the operating system gives them: the one place where the
// programs open, read, write, cut and close files on disk.  Text records
// (CR LF lines) and the block-framed coefficient file both sit on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mx {

enum class OpenMode {
  readExisting,     // the file must exist; read only
  createOrReplace,  // created when missing; an existing file is opened uncut at its start
  createNew,        // must not exist yet: fails (atomically) when the name is taken
};

enum class LineRead { line, endOfFile, error };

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

// Removes `path` when it is a plain file (not a device, a folder or a link
// that leads elsewhere); false when nothing was removed.
bool removePlainFile(const std::string& path);

class DiskFile {
 public:
  // Opens `path` (taken as given, relative to the current directory).
  // On failure returns null and leaves the system's error number in *error.
  static std::unique_ptr<DiskFile> open(const std::string& path, OpenMode mode, int* error = nullptr);

  // Opens a device file (a serial port) for reading or for writing, without
  // creating or cutting anything.
  static std::unique_ptr<DiskFile> openDevice(const std::string& path, bool forReading, int* error = nullptr);

  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  // Reading.  A line ends with LF; a CR in front of the LF is dropped.  The
  // last line of a file needs no LF.  A line that begins with the DOS end
  // mark (1A) ends the file, as on the machines the old files come from.
  LineRead readLine(std::string& line);
  // Next raw byte, or -1 at the end of the file (or on a read error, which
  // readFailed() then reports).
  int readByte();
  bool readFailed() const { return readFailed_; }

  // Writing, buffered.  A failing write (full disk, closed device) makes
  // this and every later write return false; close() reports it too.
  bool write(std::string_view bytes);
  bool writeByte(unsigned char byte);
  bool writeFailed() const { return writeFailed_; }

  // Cuts the file at the current write position, dropping the rest of an
  // older, longer file.
  bool cutHere();

  // Writes out what is held and releases the file; false when any write,
  // the cut or the close itself failed.
  bool close();
  // Releases the file without writing out what the buffer holds.
  void abandon();

 private:
  explicit DiskFile(int fd) : fd_(fd) {}
  bool flushOut();
  bool fillIn();

  int fd_ = -1;
  std::string out_;
  static constexpr std::size_t kBufferSize = 1 << 16;
  std::unique_ptr<char[]> in_;
  std::size_t inPos_ = 0;
  std::size_t inEnd_ = 0;
  bool atEnd_ = false;
  bool readFailed_ = false;
  bool writeFailed_ = false;
};

}  // namespace mx
