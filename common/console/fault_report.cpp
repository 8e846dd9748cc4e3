/*
 * Puts a fault's message on the error output in the console's encoding, after the pending screen
 * output, and passes back its exit status.
 */
#include "fault_report.hpp"

#include <cstdio>

#include "console_channel.hpp"
#include "text_stream.hpp"

namespace mx::inline terminal {

int reportFault(const Fault& fault) {
  std::fflush(stdout);  // the console's screen first
  const std::string message = faultMessage(fault);
  const ConsoleEncoding encoding = console().encoding();
  putErrorOutput(message, encoding);
  putErrorOutput("\r\n", encoding);
  std::fflush(stderr);
  return fault.status();
}

}  // namespace mx::terminal
