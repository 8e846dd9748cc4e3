// The fuzzer's inline coverage counters of the whole program, for a target
// that runs its code in a child process and hands the counts back.
#pragma once

#include <cstdint>
#include <span>

namespace mx::fuzz {

// Empty when the program was built without inline counters.
std::span<std::uint8_t> coverageCounters();

}  // namespace mx::fuzz
