/*
 * Chooses between code page and UTF-8 for the console: startConsole gathers the evidence, and
 * consoleEncodingFrom ranks it using nothing but its parameters.
 */
#include "console_encoding.hpp"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <string_view>
#include <unistd.h>

#include "text_stream.hpp"

namespace mx::inline terminal {

namespace {

// Folds ASCII capitals in `a` only, so `b` must already be lower case: "UTF-8" matches "utf-8",
// but not the other way round.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

bool namesUtf8(std::string_view name) { return sameIgnoringCase(name, "utf-8") || sameIgnoringCase(name, "utf8"); }

}  // namespace

ConsoleEncoding consoleEncodingFrom(int argc, const char* const* argv, const char* variable, bool utf8Terminal) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::string_view(argv[i]) == kUtf8Argument) return ConsoleEncoding::utf8;
  }
  // A non-empty variable settles the matter even against the terminal: "latin2" gives the code
  // page on a UTF-8 terminal, while an empty value counts as unset.
  if (variable != nullptr && *variable != '\0') return namesUtf8(variable) ? ConsoleEncoding::utf8 : ConsoleEncoding::codePage;
  return utf8Terminal ? ConsoleEncoding::utf8 : ConsoleEncoding::codePage;
}

// The locale is taken from the environment only for the question and set
// back to "C", so that no classification or conversion of the run changes.
bool consoleIsUtf8Terminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  // Copied into a string because the next setlocale may overwrite the buffer nl_langinfo returns.
  const std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  return namesUtf8(codeset);
}

void startConsole(int argc, const char* const* argv) {
  console().setEncoding(consoleEncodingFrom(argc, argv, std::getenv(kEncodingVariable), consoleIsUtf8Terminal()));
}

}  // namespace mx::terminal
