// SPDX-License-Identifier: GPL-3.0-or-later
// What a path given to the program names: an areas file, a packet folder,
// a zipped packet or a mailbox folder, told by its name and kind.
#pragma once

#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// True for a file name that starts with "AREAS", in any letter case.
[[nodiscard]] bool IsAreasFileName(std::string_view name);

// The first areas file of the directory `dir` by name (a regular file whose
// name IsAreasFileName), or "" when it holds none.
[[nodiscard]] std::string FindAreasFileIn(const std::string& dir);

// The name a packet goes by: the name of the folder its areas file stands
// in ("comp-20240304" for "/p/comp-20240304/AREAS"); "" for an areas file
// in the file system's root or given without a folder.
[[nodiscard]] std::string PacketName(std::string_view areasFilePath);

enum class TPathKind { AreasFile, ZippedPacket, Folder };

struct TPathToOpen {
  TPathKind Kind = TPathKind::AreasFile;
  std::string Path;  // the file to open: a directory's areas file in its place
};

// Tells what `path` names: a directory opens its areas file, a name
// starting with "AREAS" is an areas file, a name ending in ".zip", ".tar.gz"
// or ".tgz" a zipped packet, and anything else a mailbox folder. A path that
// is not there, and a directory without an areas file, are problems.
TResult ResolvePathToOpen(const std::string& path, TPathToOpen& resolved);

}  // namespace tolvane
