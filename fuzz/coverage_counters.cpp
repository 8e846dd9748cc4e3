// Built without coverage instrumentation (fuzz/CMakeLists.txt): a file that
// names the counter section's bounds while being instrumented itself would
// give the compiler's registration of the counters bounds of its own, and
// the fuzzer would see no counters at all.
#include "coverage_counters.hpp"

extern "C" {
// Set by the linker around the section that holds the counters.
extern std::uint8_t __start___sancov_cntrs __attribute__((weak, visibility("hidden")));
extern std::uint8_t __stop___sancov_cntrs __attribute__((weak, visibility("hidden")));
}

namespace mx::fuzz {

std::span<std::uint8_t> coverageCounters() {
  std::uint8_t* begin = &__start___sancov_cntrs;
  std::uint8_t* end = &__stop___sancov_cntrs;
  if (begin == nullptr || end == nullptr || end <= begin) return {};
  return {begin, end};
}

}  // namespace mx::fuzz
