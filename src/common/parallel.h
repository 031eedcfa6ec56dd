// SPDX-License-Identifier: GPL-3.0-or-later
// Work shared out over the processors the process may use.
#pragma once

#include <cstddef>
#include <functional>

namespace tolvane {

// How many processors this process may run on (its affinity mask); at
// least 1.
[[nodiscard]] std::size_t UsableProcessors();

// Runs part(k) for every k in [0, parts) and returns when all are done:
// part 0 on the calling thread, each other part on a thread of its own,
// kept off the calling thread's processor (a new thread starts beside its
// parent, and on work of a few tens of milliseconds the balancer moves it
// too late, so the two would share one processor). A part whose thread
// cannot be started runs on the calling thread. When parts throw, every
// part still runs to its end, and then the exception of the lowest part
// that threw is thrown again on the calling thread.
void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& part);

}  // namespace tolvane
