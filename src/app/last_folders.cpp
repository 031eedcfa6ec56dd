// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/last_folders.h"

#include <cstdlib>

#include "app/ini_file.h"
#include "common/directories.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// Reads and writes one folder per dialog in the state file, with `use` as the key. Neither
// function keeps anything in memory: each call loads the file afresh, and RememberFolder changes
// one key of what it loaded before saving the whole.
constexpr std::string_view kSection = "Folders";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string StartFolder(const std::string& statePath, std::string_view use) {
  if (!statePath.empty()) {
    TIniFile ini;
    if (ini.Load(statePath).Ok()) {
      const std::string remembered = ini.Get(kSection, use);
      // A remembered folder that has since been removed falls through to the environment below.
      if (!remembered.empty() && IsDirectory(remembered)) return remembered;
    }
  }
  for (const char* variable : {"XDG_DOCUMENTS_DIR", "HOME"}) {
    const std::string folder = Environment(variable);
    if (!folder.empty() && IsDirectory(folder)) return folder;
  }
  return {};
}

TResult RememberFolder(const std::string& statePath, std::string_view use, const std::string& folder) {
  // Having nothing to store counts as success, and a folder remembered earlier stays as it is.
  if (statePath.empty() || folder.empty()) return {};
  if (TResult made =
          MakeDirectories(DirectoryPart(statePath), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the state directory"));
      made.Failed()) {
    return made;
  }
  TIniFile ini;
  // A damaged file is replaced: it only ever holds what the program writes.
  (void)ini.Load(statePath);
  if (TResult set = ini.Set(kSection, use, folder); set.Failed()) return set;
  return ini.Save(statePath);
}

}  // namespace tolvane
