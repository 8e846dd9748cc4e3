#include "disk_file.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <exception>
#include <csignal>
#include <cstring>
#include <random>
#include <system_error>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mx::inline records {

namespace {

constexpr char kDosEndOfFile = '\x1a';
constexpr mode_t kNewFileMode = 0666;      // narrowed by the user's umask
constexpr mode_t kPermissionBits = 07777;  // what a replacing file takes over from the older one
constexpr int kMaxLinkHops = 40;           // as the system itself follows links
constexpr int kTemporaryNameTries = 100;
constexpr std::string_view kTemporaryMark = ".mx";

// --- the temporary files a signal removes --------------------------------
//
// The one piece of global state of the programs beside the console: a
// signal handler can reach nothing else, and may call only async-signal-
// safe functions, so the paths wait in a fixed table of plain characters
// (no allocation, no lock) that the handler reads and unlink()s.  A slot
// is taken before a temporary file is made and given back after it is
// renamed or removed; the handler only reads slots marked in use.

constexpr int kTemporarySlots = 16;  // far more files than a run writes at once
constexpr std::array kCleanedSignals{SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

struct TemporarySlot {
  volatile std::sig_atomic_t inUse = 0;
  char path[PATH_MAX] = {};
  // The empty file that holds a new file's name: removed only while it is
  // still that empty file.
  bool holdsName = false;
  dev_t device = 0;
  ino_t inode = 0;
};

TemporarySlot temporarySlots[kTemporarySlots];

int takeSlot(const std::string& path, bool holdsName, dev_t device = 0, ino_t inode = 0) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kTemporarySlots; ++i) {
    TemporarySlot& slot = temporarySlots[i];
    if (slot.inUse) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.holdsName = holdsName;
    slot.device = device;
    slot.inode = inode;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.inUse = 1;
    return i;
  }
  return -1;  // not removed on a signal, but written as ever
}

void giveBack(int& slot) {
  if (slot >= 0) temporarySlots[slot].inUse = 0;
  slot = -1;
}

// The cleaned signals held back while a file is made and its slot taken,
// so that no signal falls between the two.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : kCleanedSignals) ::sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

extern "C" void removeTemporariesAndEnd(int signal) {
  const int saved = errno;
  for (TemporarySlot& slot : temporarySlots) {
    if (!slot.inUse) continue;
    struct stat now {};
    if (slot.holdsName && !(::lstat(slot.path, &now) == 0 && now.st_dev == slot.device &&
                            now.st_ino == slot.inode && now.st_size == 0)) {
      continue;
    }
    ::unlink(slot.path);
  }
  errno = saved;
  // The handler was reset to the default action on entry: the signal,
  // raised again, ends the program once this returns.
  ::raise(signal);
}

int retryOpen(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The descriptor was opened without waiting (a pipe, a serial line); its
// reads and writes wait as usual.
bool waitAgain(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a name leads to through any links: the name itself when it is
// not a link; a link's target taken relative to the link's directory.  The
// last target need not exist yet.  Empty with *error set on a loop.
std::string followLinks(const std::string& path, int* error) {
  std::string at = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(at.c_str(), target, sizeof target - 1);
    if (length < 0) {
      if (error) *error = errno;
      return {};
    }
    const std::string leads(target, static_cast<std::size_t>(length));
    at = leads.front() == '/' || at.find('/') == std::string::npos ? leads : directoryOf(at) + "/" + leads;
  }
  if (error) *error = ELOOP;
  return {};
}

// A name of its own beside `target`, taken with O_EXCL so that it is no
// other program's file: ".KI.DAT.mx" and a few letters.
// The letters come from the clock, the process and the system's random
// source, so that no state is kept between calls.
int createTemporary(const std::string& target, std::string& name) {
  const std::string stem = directoryOf(target) + "/." + baseOf(target) + std::string(kTemporaryMark);
  unsigned long random = 0;
  try {
    random = std::random_device()();
  } catch (const std::exception&) {
    // No random source: the clock and the process number alone, the
    // O_EXCL open still keeps the name our own.
  }
  auto seed = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              (static_cast<unsigned long>(::getpid()) << 16) ^ (random << 32);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    seed = seed * 6364136223846793005ul + 1442695040888963407ul + static_cast<unsigned long>(attempt);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tail(6, 'a');
    for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = kLetters[(seed >> (8 * i + 5)) % (sizeof kLetters - 1)];
    name = stem + tail;
    const int fd = retryOpen(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The owner and group of the older file, as far as this user may give them.
bool takeOwner(int fd, const struct stat& older) {
  return ::fchown(fd, older.st_uid, older.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), older.st_gid) == 0;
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

void removeTemporaryFilesOnSignals() {
  for (const int signal : kCleanedSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndEnd;
    ::sigemptyset(&action.sa_mask);
    for (const int other : kCleanedSignals) ::sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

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

namespace {

// The place a file yet to be made takes, as a write puts it there: the
// links under the name followed (a link to a file not made yet included),
// the folders on the way resolved, from the root.  Without the root a
// relative name that leads to nothing yet would stay as spelled, and
// "./x" or "dir/../x" would not be x.  Empty when it cannot be told.
std::filesystem::path placeOf(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string leads = followLinks(name, nullptr);
  if (leads.empty()) return {};
  std::error_code fault;
  const fs::path absolute = fs::absolute(leads, fault);
  if (fault) return {};
  const fs::path place = fs::weakly_canonical(absolute, fault);
  return fault ? fs::path() : place;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code fault;
  if (std::filesystem::equivalent(a, b, fault)) return true;
  const std::filesystem::path whereA = placeOf(a);
  return !whereA.empty() && whereA == placeOf(b);
}

std::unique_ptr<DiskFile> DiskFile::open(const std::string& path, OpenMode mode, int* error) {
  if (mode != OpenMode::readExisting) return openForWriting(path, mode, error);
  // Opened without waiting, so that a pipe with no writer does not hold the
  // run; anything but a plain file is then refused.
  const int fd = retryOpen(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int cause = errno;
    struct stat info {};
    const bool notPlain = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (error) *error = notPlain ? kErrorNotAPlainFile : cause;
    return nullptr;
  }
  struct stat info {};
  int cause = 0;
  if (::fstat(fd, &info) != 0 || !waitAgain(fd)) cause = errno;
  else if (!S_ISREG(info.st_mode)) cause = kErrorNotAPlainFile;
  if (cause != 0) {
    ::close(fd);
    if (error) *error = cause;
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd));
}

WholeFile readWholeFile(const std::string& path, std::size_t maxBytes) {
  int error = 0;
  std::unique_ptr<DiskFile> file = DiskFile::open(path, OpenMode::readExisting, &error);
  if (!file) return {{}, error == kErrorNotAPlainFile ? WholeRead::notAPlainFile : WholeRead::missing, error};
  WholeFile whole;
  for (int byte = file->readByte(); byte >= 0; byte = file->readByte()) {
    if (whole.bytes.size() == maxBytes) return {{}, WholeRead::tooLarge};
    whole.bytes.push_back(static_cast<char>(byte));
  }
  if (file->readFailed()) return {{}, WholeRead::readError};
  return whole;
}

std::unique_ptr<DiskFile> DiskFile::openForWriting(const std::string& path, OpenMode mode, int* error) {
  auto fail = [error](int cause) {
    if (error) *error = cause;
    return std::unique_ptr<DiskFile>();
  };
  std::unique_ptr<DiskFile> file(new DiskFile(-1));
  struct stat older {};
  if (mode == OpenMode::createNew) {
    // The name is taken at once, by an empty file, so that a file that
    // appears under it later is refused here and not replaced unasked; a
    // link under the name counts as a file that exists.
    const SignalsHeld signalsHeld;
    const int held = retryOpen(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, kNewFileMode);
    if (held < 0) return fail(errno);
    if (::fstat(held, &older) != 0) {
      const int cause = errno;
      ::close(held);
      ::unlink(path.c_str());
      return fail(cause);
    }
    ::close(held);
    file->target_ = path;
    file->holdsName_ = true;
    file->nameSlot_ = takeSlot(path, true, older.st_dev, older.st_ino);
    file->nameDevice_ = older.st_dev;
    file->nameInode_ = older.st_ino;
  } else {
    int cause = 0;
    file->target_ = followLinks(path, &cause);
    if (file->target_.empty()) return fail(cause);
    if (::stat(file->target_.c_str(), &older) == 0) {
      if (!S_ISREG(older.st_mode)) {
        // A device or a pipe: written directly.  Without waiting, so that a
        // pipe nobody reads is refused at once.
        const int fd = retryOpen(file->target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return fail(errno);
        if (!waitAgain(fd)) {
          cause = errno;
          ::close(fd);
          return fail(cause);
        }
        file->target_.clear();
        file->fd_ = fd;
        return file;
      }
      file->replacesOlder_ = true;
    } else if (errno != ENOENT) {
      return fail(errno);
    }
  }
  {
    const SignalsHeld signalsHeld;
    file->fd_ = createTemporary(file->target_, file->temporary_);
    if (file->fd_ >= 0) file->temporarySlot_ = takeSlot(file->temporary_, false);
  }
  if (file->fd_ < 0) {
    int cause = errno;
    // A file that may be written, in a directory that may not: nothing can
    // take its place.
    if ((cause == EACCES || cause == EPERM) && file->replacesOlder_ && ::access(file->target_.c_str(), W_OK) == 0) {
      cause = kErrorDirectoryNotWritable;
    }
    file->temporary_.clear();
    file->discard();
    return fail(cause);
  }
  if (file->replacesOlder_) {
    // The owner first: changing it clears the set-id bits that the mode
    // then puts back.  Where the system allows no other, the new file is
    // this user's, in the group it may give.
    takeOwner(file->fd_, older);
    (void)::fchmod(file->fd_, older.st_mode & kPermissionBits);
  }
  return file;
}

std::unique_ptr<DiskFile> DiskFile::standardOutput(int* error) {
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = errno;
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd));
}

std::unique_ptr<DiskFile> DiskFile::openDevice(const std::string& path, bool forReading, int* error) {
  // A serial line without carrier would hold the open.
  const int fd = retryOpen(path.c_str(), (forReading ? O_RDONLY : O_WRONLY) | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 || !waitAgain(fd)) {
    if (error) *error = errno;
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd));
}

DiskFile::~DiskFile() {
  if (!temporary_.empty()) abandon();
  else close();
}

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
    if (afterCr_) {
      // The LF of a CR LF whose CR ended the last read, in this buffer or
      // at the start of the next one.
      afterCr_ = false;
      if (in_[inPos_] == '\n') {
        ++inPos_;
        continue;
      }
    }
    any = true;
    const char* begin = in_.get() + inPos_;
    const char* end = in_.get() + inEnd_;
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
    const auto length = static_cast<std::size_t>(stop - begin);
    line.append(begin, std::min(length, kLineColumnsKept - line.size()));
    inPos_ += length;
    if (stop != end) {
      afterCr_ = *stop == '\r';
      ++inPos_;
      if (!line.empty() && line.front() == kDosEndOfFile) {
        lookPastEndMark();
        break;
      }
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
  return LineRead::line;
}

// The lines after an end mark: whether any holds more than blanks, line
// ends and end marks.
void DiskFile::lookPastEndMark() {
  for (;;) {
    for (; inPos_ < inEnd_; ++inPos_) {
      const char c = in_[inPos_];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != kDosEndOfFile) {
        dataAfterEndMark_ = true;
        return;
      }
    }
    if (!fillIn()) return;
  }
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

// The temporary file, written out and on the disk, takes the older file's
// place in one step; the directory entry is forced out after it.
bool DiskFile::commit() {
  bool ok = flushOut() && ::fsync(fd_) == 0;
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) {
    discard();
    return false;
  }
  temporary_.clear();
  holdsName_ = false;
  giveBack(temporarySlot_);
  giveBack(nameSlot_);
  const int directory = retryOpen(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    (void)::fsync(directory);
    ::close(directory);
  }
  return true;
}

// Drops the temporary file, and the empty file that held a new file's
// name, unless another program has put a file of its own there since.
void DiskFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  giveBack(temporarySlot_);
  if (holdsName_) {
    struct stat now {};
    if (::lstat(target_.c_str(), &now) == 0 && now.st_dev == nameDevice_ && now.st_ino == nameInode_ &&
        now.st_size == 0) {
      ::unlink(target_.c_str());
    }
    holdsName_ = false;
  }
  giveBack(nameSlot_);
}

void DiskFile::abandon() {
  out_.clear();
  if (!temporary_.empty() || holdsName_) {
    discard();
    return;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DiskFile::close() {
  if (!temporary_.empty()) {
    const bool ok = commit();
    if (!ok) writeFailed_ = true;
    return ok;
  }
  if (fd_ < 0) return !writeFailed_;
  bool ok = flushOut();
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  if (!ok) writeFailed_ = true;
  return ok;
}

}  // namespace mx::records
