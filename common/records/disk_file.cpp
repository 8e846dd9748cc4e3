#include "disk_file.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mx {

namespace {

constexpr char kDosEndOfFile = '\x1a';
constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask

int openFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::readExisting: return O_RDONLY;
    case OpenMode::createOrReplace: return O_WRONLY | O_CREAT;
    case OpenMode::createNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

FileType typeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::regular;
  if (S_ISDIR(mode)) return FileType::directory;
  if (S_ISFIFO(mode)) return FileType::fifo;
  if (S_ISSOCK(mode)) return FileType::socket;
  if (S_ISCHR(mode)) return FileType::characterDevice;
  if (S_ISBLK(mode)) return FileType::blockDevice;
  return FileType::other;
}

FileFacts factsOf(const struct stat& info) {
  return {{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}, typeOf(info.st_mode)};
}

}  // namespace

std::optional<FileFacts> fileFacts(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return factsOf(info);
}

std::optional<FileFacts> standardStreamFacts(StandardStream stream) {
  struct stat info {};
  if (::fstat(stream == StandardStream::input ? STDIN_FILENO : STDOUT_FILENO, &info) != 0) return std::nullopt;
  return factsOf(info);
}

std::string currentDirectory() {
  std::error_code fault;
  const std::filesystem::path here = std::filesystem::current_path(fault);
  return fault ? std::string() : here.string();
}

bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code fault;
  if (fs::equivalent(a, b, fault)) return true;
  const fs::path whereA = fs::weakly_canonical(a, fault);
  if (fault) return false;
  const fs::path whereB = fs::weakly_canonical(b, fault);
  return !fault && whereA == whereB;
}

bool removePlainFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code fault;
  if (fs::symlink_status(path, fault).type() != fs::file_type::regular) return false;
  return fs::remove(path, fault);
}

std::unique_ptr<DiskFile> DiskFile::open(const std::string& path, OpenMode mode, int* error) {
  int fd;
  do {
    fd = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC, kNewFileMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error) *error = errno;
    return nullptr;
  }
  // A directory opens for reading on POSIX but holds no lines.
  struct stat info {};
  if (mode == OpenMode::readExisting && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    if (error) *error = EISDIR;
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd));
}

std::unique_ptr<DiskFile> DiskFile::openDevice(const std::string& path, bool forReading, int* error) {
  int fd;
  do {
    fd = ::open(path.c_str(), (forReading ? O_RDONLY : O_WRONLY) | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error) *error = errno;
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd));
}

DiskFile::~DiskFile() { close(); }

bool DiskFile::fillIn() {
  if (atEnd_ || readFailed_ || fd_ < 0) return false;
  if (!in_) in_ = std::make_unique<char[]>(kBufferSize);
  ssize_t got;
  do {
    got = ::read(fd_, in_.get(), kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    readFailed_ = true;
    return false;
  }
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  inPos_ = 0;
  inEnd_ = static_cast<std::size_t>(got);
  return true;
}

int DiskFile::readByte() {
  if (inPos_ == inEnd_ && !fillIn()) return -1;
  return static_cast<unsigned char>(in_[inPos_++]);
}

LineRead DiskFile::readLine(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (inPos_ == inEnd_ && !fillIn()) break;
    any = true;
    const char* begin = in_.get() + inPos_;
    const char* end = in_.get() + inEnd_;
    const char* stop = begin;
    while (stop != end && *stop != '\n') ++stop;
    line.append(begin, stop);
    inPos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      ++inPos_;  // the LF
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == kDosEndOfFile) break;
      return LineRead::line;
    }
  }
  if (readFailed_) return LineRead::error;
  if (!any || (!line.empty() && line.front() == kDosEndOfFile)) {
    atEnd_ = true;
    inPos_ = inEnd_;
    line.clear();
    return LineRead::endOfFile;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::line;
}

bool DiskFile::flushOut() {
  if (writeFailed_) return false;
  std::size_t done = 0;
  while (done < out_.size()) {
    ssize_t put = ::write(fd_, out_.data() + done, out_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      writeFailed_ = true;
      out_.clear();
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  out_.clear();
  return true;
}

bool DiskFile::write(std::string_view bytes) {
  if (writeFailed_ || fd_ < 0) return false;
  out_.append(bytes);
  if (out_.size() >= kBufferSize) return flushOut();
  return true;
}

bool DiskFile::writeByte(unsigned char byte) {
  return write(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

bool DiskFile::cutHere() {
  if (fd_ < 0 || !flushOut()) return false;
  off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0 || ::ftruncate(fd_, here) != 0) {
    // Devices and pipes cannot be cut and have nothing to cut.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && !S_ISREG(info.st_mode)) return true;
    writeFailed_ = true;
    return false;
  }
  return true;
}

void DiskFile::abandon() {
  out_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DiskFile::close() {
  if (fd_ < 0) return !writeFailed_;
  bool ok = flushOut();
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  if (!ok) writeFailed_ = true;
  return ok;
}

}  // namespace mx
