#include "console_encoding.hpp"
#include "fit_dialogue.hpp"

int main(int argc, char** argv) {
  mx::startConsole(argc, argv);
  return mx::runFitting();
}
