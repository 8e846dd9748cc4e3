// Files told apart by their device and inode: an input that is the
// standard output itself (`meridax ... f.txt >> f.txt`), where the run
// would read its own output back without end, and the two outputs led
// into one file, device or pipe.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mx::filter {

// The first of `files` ("-": the standard input) that is the same plain
// file, device and inode, as the standard output.
std::optional<std::string> inputThatIsTheOutput(const std::vector<std::string>& files);

// Whether the two open descriptors lead into one file, device or pipe; so
// taken when either cannot be asked.
bool intoOneFile(int first, int second);

}  // namespace mx::filter
