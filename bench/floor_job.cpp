// The floor of a meridax file job: the program's input and output alone,
// nothing computed.  It reads what the job reads (the answers on standard
// input to their end, the point file and any coefficient file, each whole)
// and writes exactly the bytes the job writes: the screen's bytes to
// standard output and the output file's bytes to the output file, both
// taken from files that a run of meridax made once before the timing.
// What is left of a whole job's time above this program's is meridax's
// own work: the dialogue, the records read and written, the steps.
//
//   mx_floor_job [durable] SCREEN OUTPUT_BYTES OUTPUT [READ]...
//
// With `durable` the output file is put in place as meridax puts it: written
// under a temporary name, forced to the disk, renamed over the target and
// the directory forced out after it; without it the file is written plainly.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr const char* kTemporarySuffix = ".tmp";

// The whole content of an open descriptor.
bool readAll(int fd, std::string& into) {
  char chunk[kChunk];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) return true;
    into.append(chunk, static_cast<std::size_t>(got));
  }
}

bool readFile(const char* name, std::string& into) {
  const int fd = ::open(name, O_RDONLY);
  if (fd < 0) return false;
  const bool ok = readAll(fd, into);
  return ::close(fd) == 0 && ok;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool writePlainly(const char* name, std::string_view bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = writeAll(fd, bytes);
  return ::close(fd) == 0 && ok;
}

// Under a temporary name, forced to the disk, renamed over the target, the
// directory's entry forced out after it.
bool writeDurably(const char* name, std::string_view bytes) {
  const std::string temporary = std::string(name).append(kTemporarySuffix);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok && ::rename(temporary.c_str(), name) == 0;
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    ok = ::fsync(directory) == 0 && ok;
    ::close(directory);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool durable = argc > 1 && std::strcmp(argv[1], "durable") == 0;
  if (durable) ++first;
  if (argc - first < 3) {
    std::fputs("usage: mx_floor_job [durable] SCREEN OUTPUT_BYTES OUTPUT [READ]...\n", stderr);
    return 2;
  }
  std::string answers;
  std::string screen;
  std::string output;
  std::string read;
  if (!readAll(STDIN_FILENO, answers)) return 1;
  for (int i = first + 3; i < argc; ++i) {
    if (!readFile(argv[i], read)) return 1;
  }
  if (!readFile(argv[first], screen) || !readFile(argv[first + 1], output)) return 1;
  if (!writeAll(STDOUT_FILENO, screen)) return 1;
  const char* target = argv[first + 2];
  return (durable ? writeDurably(target, output) : writePlainly(target, output)) ? 0 : 1;
}
