// The launcher of the desktop program: starts programs with QProcess.
#pragma once

#include "platform/launcher.h"

namespace tolvane {

// Starts a program detached from this one, from its argument vector, never
// through a shell.
class TQtLauncher : public TLauncher {
 public:
  // A failure naming the program when it cannot be started (not found, not
  // executable), of kind NotStarted; of kind NotSet when argv names no
  // program.
  TResult Start(const std::vector<std::string>& argv) override;
};

}  // namespace tolvane
