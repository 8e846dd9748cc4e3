// meridax-layers: the layer front end, started by meridax for a command
// line with --layers.
#include <string_view>
#include <vector>

#include "layer_command.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return mx::layers::runCommandLine(args);
}
