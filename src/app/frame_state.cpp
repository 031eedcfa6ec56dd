// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame_state.h"

#include "app/ini_file.h"
#include "common/directories.h"
#include "common/paths.h"

namespace tolvane {
namespace {

constexpr std::string_view kSection = "Frame";
constexpr std::string_view kGeometry = "Geometry";

}  // namespace

std::string FrameStatePath(const Settings& settings) {
  return settings.StateDir.empty() ? std::string() : JoinPath(settings.StateDir, "state.ini");
}

std::string LoadFrameGeometry(const std::string& path) {
  if (path.empty()) return {};
  TIniFile ini;
  // A missing file is no failure here: it loads as an empty profile, and Get then gives "".
  if (ini.Load(path).Failed()) return {};
  return ini.Get(kSection, kGeometry);
}

TResult SaveFrameGeometry(const std::string& path, std::string_view geometry) {
  // The empty path from FrameStatePath counts as success, so running without a state directory
  // reports no problem.
  if (path.empty()) return {};
  if (TResult made =
          MakeDirectories(DirectoryPart(path), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the state directory"));
      made.Failed()) {
    return made;
  }
  TIniFile ini;
  // A damaged file is replaced: it only ever holds what this writes.
  (void)ini.Load(path);
  // A geometry holding a line break is refused here, before Save, so the file on disk stays as it
  // was.
  if (TResult set = ini.Set(kSection, kGeometry, geometry); set.Failed()) return set;
  // After a failed Load the profile was empty, so this writes the Frame section alone.
  return ini.Save(path);
}

}  // namespace tolvane
