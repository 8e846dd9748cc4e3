// The processor cores the running program may use: those of its affinity
// mask (taskset, a container's share), else all the machine has.
#pragma once

namespace mx::inline platform {

// At least 1.
unsigned usableCores();

}  // namespace mx::platform
