// The texts of --help, --version and --list.
#pragma once

#include <string>

namespace mx::filter {

std::string helpText();
std::string versionText();
std::string listText();

}  // namespace mx::filter
