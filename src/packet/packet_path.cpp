// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/packet_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "packet/zipped_packet.h"

namespace tolvane {

// Sorts a given path into one of three kinds and names the packet an areas file belongs to.
// ResolvePathToOpen asks the file system whether the path is a directory; if so, FindAreasFileIn
// supplies the file to open, and if not, the name alone decides the kind.
bool IsAreasFileName(std::string_view name) { return StartsWithIgnoringAsciiCase(name, "AREAS"); }

std::string FindAreasFileIn(const std::string& dir) {
  std::vector<std::string> names;
  // What could be read is looked through; a listing cut short finds less.
  (void)ListDirectory(dir, names);
  // Sorting makes the choice independent of the listing's order; in byte order "AREAS" comes
  // before "areas".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (IsAreasFileName(name) && FileExists(JoinPath(dir, name))) return JoinPath(dir, name);
  }
  return {};
}

TResult ResolvePathToOpen(const std::string& path, TPathToOpen& resolved) {
  struct stat info {};
  // Links are followed here, so a link to a directory is handled as a directory. On failure
  // `resolved` is left as the caller passed it.
  if (::stat(path.c_str(), &info) != 0) {
    return MakeProblem(TProblemKind::CannotOpen, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot open it: %1"), SystemErrorText(errno)});
  }
  if (S_ISDIR(info.st_mode)) {
    std::string areas = FindAreasFileIn(path);
    if (areas.empty()) {
      return MakeProblem(TProblemKind::NotFound, path, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "The folder holds no areas file (AREAS)."));
    }
    resolved = {TPathKind::AreasFile, std::move(areas)};
    return {};
  }
  const std::string name = FileNamePart(path);
  // The areas name is tested first, so "AREAS.zip" counts as an areas file, not a zipped packet.
  const TPathKind kind = IsAreasFileName(name)      ? TPathKind::AreasFile
                         : IsZippedPacketName(name) ? TPathKind::ZippedPacket
                                                    : TPathKind::Folder;
  resolved = {kind, path};
  return {};
}

std::string PacketName(std::string_view areasFilePath) {
  const std::size_t slash = areasFilePath.rfind('/');
  if (slash == std::string_view::npos) return {};
  // For "/p/comp//AREAS" this leaves "/p/comp/", whose trailing slash has to go or the name would
  // come out empty. For "/AREAS" nothing is left, and the result is "".
  std::string_view dir = areasFilePath.substr(0, slash);
  while (dir.ends_with('/')) dir.remove_suffix(1);
  const std::size_t start = dir.rfind('/');
  return std::string(start == std::string_view::npos ? dir : dir.substr(start + 1));
}

}  // namespace tolvane
