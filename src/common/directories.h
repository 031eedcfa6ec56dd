// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at and making directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace tolvane {

// True when `path` is a directory (a link to one counts).
[[nodiscard]] bool IsDirectory(const std::string& path);

// The names in the directory `path` ("" is the current directory), "." and
// ".." left out, in the order the system gives them. A directory that
// cannot be opened or read part-way is a problem (kind CannotRead, File
// `path`) and `names` holds what was read before it.
TResult ListDirectory(const std::string& path, std::vector<std::string>& names);

// Makes the one directory `path` (less the umask) unless a directory is
// there already; its parent must be there. A problem (kind CannotWrite,
// File `path`, the text after `what`) says what stands in the way: a file,
// a link to nothing, or the system's reason. "" needs nothing.
TResult MakeDirectory(const std::string& path, TProblemWording what, unsigned mode = 0755);

// Makes `path` and every missing level above it, each new one with `mode`
// (less the umask); levels that are there already are left as they are. A
// problem (kind CannotWrite, File `path`) when a level cannot be made or is
// something other than a directory: `what` says what was being made, and
// the level is named when it is not `path` itself. An empty `path` is the
// current directory and needs nothing.
TResult MakeDirectories(const std::string& path, TProblemWording what, unsigned mode = 0700);

}  // namespace tolvane
