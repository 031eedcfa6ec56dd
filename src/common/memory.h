// How much more memory the process may take, for work that grows with its
// input (an index of many records) and must stop before the system stops it.
#pragma once

#include <cstdint>
#include <optional>

namespace tolvane {

// The bytes the process may still take: the smaller of what its
// address-space limit (RLIMIT_AS) leaves and the memory the machine has
// available; nothing when neither can be told.
[[nodiscard]] std::optional<std::uint64_t> MemoryLeftToUse();

}  // namespace tolvane
