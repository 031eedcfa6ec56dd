// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's place, size and maximized state between runs: kept in
// "state.ini" in the program's state directory, never in the settings
// file, which only Save Settings writes.
#pragma once

#include <string>
#include <string_view>

#include "app/settings.h"
#include "common/problem.h"

namespace tolvane {

// "state.ini" in the state directory; "" without one.
[[nodiscard]] std::string FrameStatePath(const Settings& settings);

// The frame geometry saved last (the toolkit's own form, as text), or ""
// when there is none: no file, no key, or a file that cannot be read.
[[nodiscard]] std::string LoadFrameGeometry(const std::string& path);

// Saves the frame geometry, keeping the rest of the file; the state
// directory is made first (every level, mode 0700).
TResult SaveFrameGeometry(const std::string& path, std::string_view geometry);

}  // namespace tolvane
