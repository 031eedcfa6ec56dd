// SPDX-License-Identifier: GPL-3.0-or-later
// The directories a run works in, entered and made once at start-up.
#pragma once

#include "app/settings.h"
#include "common/problem.h"

namespace tolvane {

// Makes the start-up directory the current directory, then makes the
// working directory and the reply directory (ReplyDirectory: the default
// one when the setting is empty) with every missing level (mode 0700), so
// that relative ones are made where the batches, temporary files and reply
// packet are written later. An empty directory leaves its step out. Each
// step is taken even when one before it failed; the problem then names
// every failure, one line each. The caller tells the problem and goes on: the run works in the
// current directory instead.
TResult EnterRunDirectories(const Settings& settings);

}  // namespace tolvane
