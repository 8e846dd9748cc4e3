#include <string_view>
#include <vector>

#include "command_line.hpp"
#include "fit_dialogue.hpp"

// Without arguments the dialogue; with them one job without a question.
int main(int argc, char** argv) {
  if (argc <= 1) return mx::runFitting();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return mx::runCommandLine(arguments);
}
