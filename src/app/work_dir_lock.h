// SPDX-License-Identifier: GPL-3.0-or-later
// One program per working directory: the lock a run holds on its working
// directory, and where a second program finds the first to hand it its
// command line.
#pragma once

#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "common/problem.h"

namespace tolvane {

// The lock file "tolvane.lock" in a working directory.
[[nodiscard]] std::string WorkDirLockPath(std::string_view workDir);

// An exclusive lock (flock) on the working directory's lock file, held from
// Take to the end of the run; the system lets it go when the program ends
// in any way, a crash included. Only the lock decides which program is the
// first.
class TWorkDirLock {
 public:
  // Takes the lock without waiting, making the lock file (mode 0600) when
  // it is missing. Busy when another program holds it; another problem
  // when the file cannot be made or locked (the run then goes on unlocked,
  // which the caller tells).
  TResult Take(std::string_view workDir);
  [[nodiscard]] bool Held() const { return File_.IsOpen(); }
  void Release() { File_.Reset(); }

 private:
  TDescriptor File_;
};

// The local socket on which the first program listens for the command
// lines of later ones: "tolvane-HASH.socket" in `runtimeDir` (the user's
// $XDG_RUNTIME_DIR, when it is an absolute path), HASH naming the working
// directory's absolute path; else "tolvane.socket" in the working
// directory itself.
[[nodiscard]] std::string HandOverSocketPath(std::string_view workDir, std::string_view runtimeDir);

// The text a second program sends: its PATH ("" for none) on one line.
[[nodiscard]] std::string HandOverRequest(std::string_view path);
// The PATH of a request, or nothing when `line` is not one (without its
// line end).
[[nodiscard]] bool ReadHandOverRequest(std::string_view line, std::string& path);
// What the first answers once it has taken a request.
inline constexpr std::string_view kHandOverTaken = "TAKEN\n";

}  // namespace tolvane
