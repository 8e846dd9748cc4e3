#include <string_view>
#include <vector>

#include "dialogue.hpp"
#include "filter/filter_run.hpp"

// Without arguments the dialogue; with them the filter.
int main(int argc, char** argv) {
  if (argc <= 1) return mx::runMeridax();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return mx::filter::runCommandLine(args);
}
