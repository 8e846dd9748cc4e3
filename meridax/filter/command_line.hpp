// The command line of meridax: the filter's options, or a request for the
// help, the version or the list of systems.  No arguments at all run the
// dialogue and never come here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "filter_options.hpp"

namespace mx::filter {

enum class Request { help, version, list };

struct UsageError {
  std::string message;  // one line, without the program's name
};

using CommandLine = std::variant<FilterOptions, Request, UsageError>;

CommandLine parseCommandLine(std::span<const std::string_view> args);

}  // namespace mx::filter
