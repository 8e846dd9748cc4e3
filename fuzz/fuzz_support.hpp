// Pieces shared by the fuzz targets: fuzz bytes as the lines of a stream or
// as a file on disk, a console that never runs dry, and a child process
// for code that may end the run on its own.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "channel.hpp"
#include "text_stream.hpp"

namespace mx::fuzz {

// The fuzz bytes split into lines at LF, a CR before the LF dropped, as a
// disk file gives them; the last line needs no LF.
inline std::deque<std::string> splitLines(std::string_view bytes) {
  std::deque<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Lines held in memory; what is written is kept for a look afterwards.
class LineChannel final : public Channel {
 public:
  explicit LineChannel(std::deque<std::string> lines = {}) : lines_(std::move(lines)) {}
  void put(std::string_view bytes) override { out.append(bytes); }
  LineRead getLine(std::string& line) override {
    if (lines_.empty()) {
      line.clear();
      return LineRead::endOfFile;
    }
    line = std::move(lines_.front());
    lines_.pop_front();
    return LineRead::line;
  }
  CloseResult close() override { return {}; }

  std::string out;

 private:
  std::deque<std::string> lines_;
};

// A disk-file stream over lines in memory, with its channel.
struct LineStream {
  explicit LineStream(std::deque<std::string> lines = {}) {
    auto owned = std::make_unique<LineChannel>(std::move(lines));
    channel = owned.get();
    stream = std::make_unique<TextStream>("FUZZ", StreamKind::disk, std::move(owned));
  }
  LineChannel* channel;
  std::unique_ptr<TextStream> stream;
};

inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

#define MX_FUZZ_CHECK(condition) \
  do {                           \
    if (!(condition)) ::mx::fuzz::fail(#condition); \
  } while (false)

// A working directory of the process's own under TMPDIR, or else under
// `preferred` when that can be written, or else under /tmp; removed with
// everything in it when the fuzzer ends normally.
class WorkDirectory {
 public:
  explicit WorkDirectory(const char* tag, const char* preferred = "/tmp") {
    const char* base = std::getenv("TMPDIR");
    if (!base || !*base) base = ::access(preferred, W_OK | X_OK) == 0 ? preferred : "/tmp";
    path_ = std::string(base) + "/mx-" + tag + "-XXXXXX";
    if (!::mkdtemp(path_.data())) fail("no working directory");
  }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Rewrites the file at `path` with `bytes`.
inline void writeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot write a file of the working directory");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) fail("cannot write a file of the working directory");
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

// The console of an in-process target: the screen goes nowhere, and every
// wait for Enter finds its empty line, so that the code under test never
// meets the end of the console input (which would end the run).  Call
// rewindConsole() before each input.
class EndlessConsole {
 public:
  explicit EndlessConsole(const std::string& directory) {
    const std::string path = directory + "/enter.txt";
    // More empty lines than any input can ask for: a wait per point of a
    // full job and per page of its listing.
    writeFile(path, std::string(20000, '\n'));
    if (!std::freopen(path.c_str(), "r", stdin)) fail("no console input");
    if (!std::freopen("/dev/null", "w", stdout)) fail("no console output");
  }
  void rewind() const {
    std::clearerr(stdin);
    std::rewind(stdin);
  }
};

}  // namespace mx::fuzz

#include "coefficient_file.hpp"

namespace mx::fuzz {

// Coefficient files that the polynomial steps can read, in `directory`:
// links of degree 4 with small higher terms, near the relations the
// programs meet in practice.
inline void writeCoefficientFiles(const std::string& directory) {
  const auto link = [](double ys, double xs, double linear, double yOut, double xOut) {
    PolyCoefficients p;
    p.nc = 5;
    p.ys = ys;
    p.xs = xs;
    p.a = {xOut, linear + 1e-6, 1e-12, 1e-18, 1e-24};
    p.b = {-yOut, 2e-6, -1e-12, 1e-18, -1e-24};
    return p;
  };
  const auto file = [&directory](const char* name, const PolyCoefficients& fromEov, const PolyCoefficients& ontoEov) {
    auto writer = CoefficientWriter::open(directory + "/" + name, OpenMode::createOrReplace);
    if (!writer || !writer->write(fromEov) || !writer->write(ontoEov) || !writer->close()) fail("coefficient file");
  };
  file("EOV_SZT.POL", link(650684.0, 237444.0, -2.0, 0.0, 0.0), link(0.0, 0.0, -2.0, 650684.0, 237444.0));
  file("EOV_GAK.POL", link(650000.0, 200000.0, 0.0, -147700.0, 5224000.0),
       link(-147700.0, 5224000.0, 0.0, 650000.0, 200000.0));
  file("EOV_WGS.POL", link(650000.0, 200000.0, 0.0, 650000.0, 200000.0),
       link(650000.0, 200000.0, 0.0, 650000.0, 200000.0));
}

}  // namespace mx::fuzz
