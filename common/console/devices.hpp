// Device names and the channels behind them on this system.
//
//   CON, USER          the console: standard input and output, in the
//                      console's encoding
//   ERR                the error output (UTF-8 on a terminal when the
//                      console speaks UTF-8)
//   NUL                discards everything, reads nothing
//   PRN, LPT1          the printer: the bytes go to the print spooler (lp)
//   AUX, COM1, LINE    the first serial port
//
// A name is a device name when, with blanks around it and the last dot with
// everything after it dropped, it is one of these in any letter case.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "channel.hpp"

namespace mx::inline terminal {

enum class Device { console, error, null, printer, serial };

std::optional<Device> deviceNamed(std::string_view name);

// A channel for a device other than the console.  Null with *error set when
// the device cannot be opened (the serial port is missing).
// The error output shows its bytes as the console does (consoleEncoding).
std::unique_ptr<Channel> openDeviceChannel(Device device, bool forReading, int* error,
                                           ConsoleEncoding consoleEncoding = ConsoleEncoding::codePage);

// The printer spooler command and the serial port device file.
inline constexpr const char* kSpoolerCommand = "lp";
inline constexpr const char* kSerialPort = "/dev/ttyS0";

// Hands `bytes` to the print spooler; the fault text is empty on success.
std::string spoolToPrinter(std::string_view bytes, const char* command = kSpoolerCommand);

}  // namespace mx::terminal
