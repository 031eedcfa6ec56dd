// SPDX-License-Identifier: GPL-3.0-or-later
// A request to stop long work, set from any thread (a window's Cancel
// button) and looked at by the threads doing the work.
#pragma once

#include <atomic>

namespace tolvane {

class TCancelFlag {
 public:
  TCancelFlag() = default;
  TCancelFlag(const TCancelFlag&) = delete;
  TCancelFlag& operator=(const TCancelFlag&) = delete;

  // Asks the work to stop; it stops at its next look, soon after.
  void Cancel() { Cancelled_.store(true, std::memory_order_relaxed); }
  // Whether Cancel has been called.
  [[nodiscard]] bool Cancelled() const { return Cancelled_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> Cancelled_{false};
};

// Whether `cancel`, which may be null (work that cannot be cancelled),
// asks the work to stop.
[[nodiscard]] inline bool IsCancelled(const TCancelFlag* cancel) { return cancel != nullptr && cancel->Cancelled(); }

}  // namespace tolvane
