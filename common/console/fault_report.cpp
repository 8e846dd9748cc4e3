#include "fault_report.hpp"

#include <cstdio>

#include "console_channel.hpp"

namespace mx {

int reportFault(const Fault& fault) {
  std::fflush(stdout);  // the console's screen first
  const std::string message = faultMessage(fault);
  putErrorOutput(message);
  putErrorOutput("\r\n");
  std::fflush(stderr);
  return fault.status();
}

}  // namespace mx
