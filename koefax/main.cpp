#include "fit_dialogue.hpp"

int main() { return mx::runFitting(); }
