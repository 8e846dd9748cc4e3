/*
 * Counts the cores in the calling thread's affinity mask; if that yields nothing, takes the
 * library's count, with unknown (0) becoming 1.
 */
#include "usable_cores.hpp"

#include <sched.h>

#include <thread>

namespace mx::inline platform {

unsigned usableCores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace mx::platform
