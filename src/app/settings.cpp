// Loading and saving the settings record through the INI file beside the
// program.
#include "app/settings.h"

#include <utility>

#include "app/ini_file.h"
#include "common/paths.h"

namespace tolvane {
namespace {

constexpr std::string_view kSection = "Preferences";

}  // namespace

std::string DisplayFilePath(const Settings& settings) { return JoinPath(settings.WorkDir, "message.tmp"); }

void SetIniPath(Settings& settings, std::string_view programPath) {
  const std::string name = FileNamePart(programPath);
  const auto dot = name.rfind('.');
  // A leading dot marks a hidden file, not an extension.
  const std::size_t baseSize = dot == std::string::npos || dot == 0 ? name.size() : dot;
  settings.IniPath = DirectoryPart(programPath) + name.substr(0, baseSize) + ".ini";
}

TResult LoadSettings(Settings& settings) {
  TIniFile ini;
  // On failure `ini` is empty, so every field below becomes "".
  TResult loaded = ini.Load(settings.IniPath);
  settings.StartupDir = ini.Get(kSection, "StartupDir");
  settings.Signature = ini.Get(kSection, "Signature");
  settings.DefaultSaveDir = ini.Get(kSection, "DefaultSaveDir");
  settings.CompressCommand = ini.Get(kSection, "CompressCommand");
  settings.WorkDir = ini.Get(kSection, "WorkDir");
  settings.Editor = ini.Get(kSection, "Editor");
  settings.Viewer = ini.Get(kSection, "Viewer");
  settings.ReplyDir = ini.Get(kSection, "ReplyDir");
  settings.QuoteString = ini.Get(kSection, "QuoteString");
  settings.NextWorkDir = settings.WorkDir;
  return loaded;
}

TResult SaveSettings(const Settings& settings) {
  TIniFile ini;
  // Writing over a file we could not read would lose everything else in it.
  if (TResult loaded = ini.Load(settings.IniPath); loaded.Failed()) return loaded;
  const std::pair<std::string_view, const std::string*> keys[] = {
      {"StartupDir", &settings.StartupDir}, {"Signature", &settings.Signature},
      {"CompressCommand", &settings.CompressCommand}, {"WorkDir", &settings.NextWorkDir},
      {"Editor", &settings.Editor}, {"Viewer", &settings.Viewer},
      {"ReplyDir", &settings.ReplyDir}, {"QuoteString", &settings.QuoteString},
  };
  for (const auto& [key, value] : keys) {
    if (TResult set = ini.Set(kSection, key, *value); set.Failed()) {
      set.Problem().File = settings.IniPath;
      return set;
    }
  }
  return ini.Save(settings.IniPath);
}

}  // namespace tolvane
