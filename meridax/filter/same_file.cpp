/*
 * Tells files apart by the device and inode from stat, so links and differently spelled paths to
 * one file still match.
 */
#include "same_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace mx::filter {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<std::string> inputThatIsTheOutput(const std::vector<std::string>& files) {
  struct stat output {};
  // A standard output that is a terminal or a pipe, or that cannot be asked, matches no input.
  if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode)) return std::nullopt;
  const std::vector<std::string> standardInputOnly{"-"};
  for (const std::string& name : files.empty() ? standardInputOnly : files) {
    struct stat input {};
    const int got = name == "-" ? ::fstat(STDIN_FILENO, &input) : ::stat(name.c_str(), &input);
    // An input that stat cannot reach is passed over here, not reported.
    if (got == 0 && sameFile(input, output)) return name == "-" ? std::string("the standard input") : name;
  }
  return std::nullopt;
}

bool intoOneFile(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0) return true;
  return sameFile(a, b);
}

}  // namespace mx::filter
