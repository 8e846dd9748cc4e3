#include <algorithm>
#include <string_view>
#include <vector>

#include "console_encoding.hpp"
#include "disk_file.hpp"
#include "dialogue.hpp"
#include "filter/filter_run.hpp"
#include "layers/layer_dispatch.hpp"

// Without arguments (other than the console's --utf8) the dialogue; with
// --layers the layer program; with other arguments the filter.
int main(int argc, char** argv) {
  mx::startConsole(argc, argv);
  mx::removeTemporaryFilesOnSignals();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::erase(args, std::string_view("--utf8"));
  if (args.empty()) return mx::runMeridax();
  if (mx::layers::requested(args)) return mx::layers::runLayerProgram(args);
  return mx::filter::runCommandLine(args);
}
