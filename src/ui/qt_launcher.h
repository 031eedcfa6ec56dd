// The launcher of the desktop program: starts programs with QProcess.
#pragma once

#include "platform/launcher.h"

namespace tolvane {

// Starts a program detached from this one, from its argument vector, never
// through a shell.
class TQtLauncher : public TLauncher {
 public:
  // A problem naming the program when argv is empty or the program cannot
  // be started (not found, not executable).
  [[nodiscard]] TResult Start(const std::vector<std::string>& argv) override;
};

}  // namespace tolvane
