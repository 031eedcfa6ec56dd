// The directories a run works in, entered and made once at start-up.
#pragma once

#include "app/settings.h"
#include "common/problem.h"

namespace tolvane {

// Makes the start-up directory the current directory, then makes the
// working directory with every missing level (mode 0700), so that a relative
// one is made where the batches and temporary files are written later. An
// empty setting leaves its step out. The working directory is made even when
// the start-up directory could not be entered; the problem then names both
// failures. The caller tells the problem and goes on: the run works in the
// current directory instead.
TResult EnterRunDirectories(const Settings& settings);

}  // namespace tolvane
