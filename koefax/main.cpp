#include <string_view>
#include <vector>

#include "command_line.hpp"
#include "console_encoding.hpp"
#include "disk_file.hpp"
#include "fit_dialogue.hpp"

// Without arguments (other than the console's --utf8) the dialogue; with
// them one job without a question.
int main(int argc, char** argv) {
  mx::startConsole(argc, argv);
  mx::removeTemporaryFilesOnSignals();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::erase(arguments, std::string_view("--utf8"));
  if (arguments.empty()) return mx::runFitting();
  return mx::runCommandLine(arguments);
}
