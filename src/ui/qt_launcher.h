// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher of the desktop program: starts detached programs with
// QProcess, and waited ones as children of its own.
#pragma once

#include <vector>

#include "platform/launcher.h"
#include "platform/waited_programs.h"

namespace tolvane {

// Starts a program from its argument vector, never through a shell:
// detached from this one, or as a child waited for.
class TQtLauncher : public TLauncher {
 public:
  // A failure naming the program when it cannot be started (not found, not
  // executable), of kind NotStarted; of kind NotSet when argv names no
  // program.
  TResult Start(const std::vector<std::string>& argv) override;
  // The same failures, NotFinished for a program ended by a signal, and
  // StillRunning for one that outlasts `bound` and Cancelled when `cancel`
  // is set first; either is left running (and reaped by a later call once
  // it ends). Its output goes where this program's goes. The caller's
  // thread waits (events are not processed): the GUI runs it on a worker.
  TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound, const TCancelFlag* cancel,
                       int& exitStatus) override;

 private:
  TWaitedPrograms Waited_;
};

}  // namespace tolvane
