// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the program of a command setting (the editor, the viewer, the
// compress command): the one place that splits the setting into words,
// refuses an empty one and hands the argument vector to the launcher.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "platform/launcher.h"

namespace tolvane {

// Whether `words` name a program: a NotSet problem when they are empty or
// the first word is, "No WHAT is set; choose one in Preferences" (`what`
// being "editor", "viewer", "compress command"), so that the file meant as
// an argument is never started in the program's place.
TResult CheckCommandWords(const std::vector<std::string>& words, TProblemWording what);

// CheckCommandWords on the words of `setting` (SplitCommandWords), after
// refusing (kind Refused) a setting with a quote that never closes: to find
// a setting that cannot run before any work is done for it.
TResult CheckCommandSet(std::string_view setting, TProblemWording what);

// Starts the words of `setting` followed by `arguments` (each one whole)
// without waiting: CheckCommandSet's problem, or what the launcher says.
TResult StartCommand(TLauncher& launcher, std::string_view setting, TProblemWording what,
                     const std::vector<std::string>& arguments);

// Like StartCommand, and waits for the program to end, at most `bound` or
// until `cancel` (which may be null) is set (TLauncher::StartAndWait): Ok
// with `exitStatus` set when it exited by itself, whatever the status; the
// caller judges the status.
TResult RunCommand(TLauncher& launcher, std::string_view setting, TProblemWording what,
                   const std::vector<std::string>& arguments, std::chrono::milliseconds bound,
                   const TCancelFlag* cancel, int& exitStatus);

}  // namespace tolvane
