// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a file named in a packet's directory stays in the packet. A packet
// is an archive the user unpacked, and archives keep symbolic links, so a
// file of the packet may be a link to a file of the user's elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/problem.h"

namespace tolvane {

// Tells a file of the packet that leads out of the packet's directory. Such
// a file's name is one name in that directory, so only a symbolic link can
// lead elsewhere; the link and the directory are both resolved, the
// directory once, on the first link met, so a packet reached through a
// linked directory still opens and a link to another file of the packet
// (or of a folder inside it) is followed.
class TPacketBounds {
 public:
  explicit TPacketBounds(std::string directory) : Directory_(std::move(directory)) {}

  // Why the file at `path` is not to be read, or nothing. The texts speak
  // of the message file, the one file of a packet whose refusal is shown.
  std::optional<TProblemText> Problem(const std::string& path);

 private:
  std::string Directory_;
  std::optional<std::filesystem::path> Resolved_;  // empty when it cannot be resolved
  std::string DirectoryError_;
};

}  // namespace tolvane
