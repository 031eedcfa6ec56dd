// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the default editor command, sensible-editor in a terminal, has an
// editor to start. sensible-editor with none exits at once, and a terminal
// does not pass its program's status on, so without this check the user
// would see a terminal flash and nothing else.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

inline constexpr TProblemWording kNoEditorFound = TOLVANE_PROBLEM_TEXT(
    "Problem",
    "No text editor was found. Install one (such as nano), set VISUAL or EDITOR, or choose an editor in Preferences.");

// Looks up an environment variable: its value, or nothing when it is unset.
using TEnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Where sensible-editor finds an editor, in its order: the first word of
// $VISUAL or $EDITOR when it names a program that can be run (an absolute
// path, or a name found in $PATH), the `editor` alternative (`alternative`),
// then nano, nano-tiny and vi in $PATH. The program found, or nothing.
[[nodiscard]] std::optional<std::string> FindDefaultEditor(const TEnvironmentLookup& environment,
                                                           const std::string& alternative = "/usr/bin/editor");

// The process's own environment.
[[nodiscard]] std::optional<std::string> ProcessEnvironment(std::string_view name);

// Ok when FindDefaultEditor finds an editor in the process's environment,
// otherwise a NotSet problem saying kNoEditorFound. Asked before the
// default editor command starts, never for an editor the user has set.
[[nodiscard]] TResult CheckDefaultEditor();

}  // namespace tolvane
