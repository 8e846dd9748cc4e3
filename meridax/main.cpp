#include "dialogue.hpp"

int main() { return mx::runMeridax(); }
