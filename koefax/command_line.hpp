// koefax started with arguments: one fitting job without a question (see
// command_line_options.hpp for the options).  The same files as the
// dialogue writes for the same common points, byte for byte; the
// coefficient file into the directory of --coefficients, an existing one
// replaced whole (or kept with --no-clobber); a summary line on the
// standard output; every fault one line on the error output, in the
// console code page as the programs' other fault reports.
#pragma once

#include <span>
#include <string_view>

namespace mx::inline koefax {

// The arguments after the program's name, at least one.  Returns the exit
// status: exitNormal when the coefficients were written, exitNothingWritten
// when the job ran its course without writing them (the header refused, an
// existing file kept by --no-clobber), exitFault for a file that cannot be
// read, opened or written, a documentation name refused or a fit that
// cannot be trusted, exitUsage for a command line that cannot be run.
int runCommandLine(std::span<const std::string_view> arguments);

}  // namespace mx::koefax
