// The meridax run: banner and date, then jobs until the operator leaves.
#pragma once

namespace mx::inline dialogue {

// Runs the whole dialogue on the console; returns the exit status.
int runMeridax();

}  // namespace mx::dialogue
