#include <algorithm>
#include <string_view>
#include <vector>

#include "console_encoding.hpp"
#include "disk_file.hpp"
#include "dialogue.hpp"
#include "filter/filter_run.hpp"

// Without arguments (other than the console's --utf8) the dialogue; with
// them the filter.
int main(int argc, char** argv) {
  mx::startConsole(argc, argv);
  mx::removeTemporaryFilesOnSignals();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::erase(args, std::string_view("--utf8"));
  if (args.empty()) return mx::runMeridax();
  return mx::filter::runCommandLine(args);
}
