// The test of a name typed for a file that the program replaces without a
// question (meridax's output file, koefax's documentation file): the name
// must not lead to what the run still needs, nor to something that is no
// file to write.  Names are compared by the file they lead to, not by their
// spelling.  A name that leads to nothing yet is always a new file; a device
// name (NUL, PRN, CON ...) is always allowed.
#pragma once

#include <string_view>

namespace mx::inline terminal {

enum class OutputRefusal {
  none,
  inputFile,        // the job's input file
  coefficientFile,  // EOV_SZT.POL, EOV_GAK.POL or EOV_WGS.POL of the current directory
  standardStream,   // the program's own standard input or output (a captured listing)
  directory,
  pipeOrSocket,     // a FIFO or a socket: the open would wait for a reader for ever
};

struct OutputNameCheck {
  OutputRefusal refusal = OutputRefusal::none;
  std::string_view coefficientFile;  // which one, for coefficientFile
};

// `typedInput` is the input file's name as typed, blank or empty when the
// job has none.
OutputNameCheck checkOutputName(std::string_view typedOutput, std::string_view typedInput);

}  // namespace mx::terminal
