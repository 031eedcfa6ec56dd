// SPDX-License-Identifier: GPL-3.0-or-later
// Programs run as children of this process and waited for, each for at most
// a bound: a child of our own rather than a QProcess, so that one past its
// bound can be left running (a QProcess kills its program when it goes).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/cancel.h"
#include "common/problem.h"

namespace tolvane {

class TWaitedPrograms {
 public:
  // Starts argv[0] (looked up in PATH, never through a shell) with standard
  // input from /dev/null and its output where this program's goes, and
  // waits for it: Ok with `exitStatus` set when it exited; NotStarted when
  // it cannot be started, NotFinished when it ended by a signal or could not
  // be followed, StillRunning when it outlasts `bound` and Cancelled when
  // `cancel` (which may be null) is set first: then it is left running, and
  // reaped by a later call once it ends. argv must name a program.
  TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound, const TCancelFlag* cancel,
                       int& exitStatus);

 private:
  // Reaps the programs left running that have ended since.
  void ReapLeftRunning();

  std::vector<int> LeftRunning_;  // process ids
};

}  // namespace tolvane
