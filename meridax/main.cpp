#include "console_encoding.hpp"
#include "dialogue.hpp"

int main(int argc, char** argv) {
  mx::startConsole(argc, argv);
  return mx::runMeridax();
}
