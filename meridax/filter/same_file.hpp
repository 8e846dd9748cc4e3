// An input that is the standard output itself (`meridax ... f.txt >> f.txt`):
// the run would read its own output back without end.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mx::filter {

// The first of `files` ("-": the standard input) that is the same plain
// file, device and inode, as the standard output.
std::optional<std::string> inputThatIsTheOutput(const std::vector<std::string>& files);

}  // namespace mx::filter
