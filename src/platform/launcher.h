// The launcher seam: starting an external program (the editor, the viewer,
// the compress command) without waiting for it. The desktop program supplies
// the real one; tests supply fakes that record or run what they are given.
#pragma once

#include <string>
#include <vector>

#include "common/problem.h"

namespace tolvane {

class TLauncher {
 public:
  virtual ~TLauncher() = default;

  // Starts argv[0] with the rest of argv as its arguments, each one whole and
  // passed without a shell, and returns at once. A problem only when the
  // program could not be started; what it does afterwards is not followed.
  virtual TResult Start(const std::vector<std::string>& argv) = 0;
};

}  // namespace tolvane
