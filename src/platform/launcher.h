// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher seam: starting an external program (the editor, the viewer,
// the compress command), without waiting for it or waiting a bounded time
// for its exit status. The desktop program supplies the real one; tests
// supply fakes that record or run what they are given. Callers start
// programs from a setting through StartCommand and RunCommand
// (platform/start_command.h), which make sure argv[0] names a program.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/cancel.h"
#include "common/problem.h"

namespace tolvane {

class TLauncher {
 public:
  virtual ~TLauncher() = default;

  // Starts argv[0] with the rest of argv as its arguments, each one whole and
  // passed without a shell, and returns at once. A problem only when the
  // program could not be started; what it does afterwards is not followed.
  virtual TResult Start(const std::vector<std::string>& argv) = 0;

  // Starts argv as Start does, with standard input from /dev/null, and waits
  // for it to end, at most `bound`, or until `cancel` (which may be null)
  // is set; `exitStatus` is then its exit status. A problem when it could
  // not be started (NotStarted), when it was ended by a signal
  // (NotFinished), when it did not end within the bound (StillRunning) and
  // when the wait was cancelled (Cancelled); in the last two it is left
  // running, since stopping a packer half-way would leave its work in
  // pieces, and `exitStatus` is left alone. It may be called on any thread.
  virtual TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                               const TCancelFlag* cancel, int& exitStatus) = 0;
};

}  // namespace tolvane
