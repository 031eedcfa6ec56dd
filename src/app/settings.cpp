// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the settings record through its INI file, and where
// that file is.
#include "app/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/ini_file.h"
#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"

namespace tolvane {
namespace {

constexpr std::string_view kSection = "Preferences";

// The keys of the section, in the order a first save writes them: the field
// each one loads into, and the field it is saved from (none for a key that
// is read and never written).
struct TSettingKey {
  std::string_view Name;
  std::string Settings::*Loaded;
  std::string Settings::*Saved;
};
constexpr TSettingKey kKeys[] = {
    {"StartupDir", &Settings::StartupDir, &Settings::StartupDir},
    {"Signature", &Settings::Signature, &Settings::Signature},
    {"DefaultSaveDir", &Settings::DefaultSaveDir, nullptr},
    {"CompressCommand", &Settings::CompressCommand, &Settings::CompressCommand},
    // The working directory of this run stays; the one chosen for the next is saved.
    {"WorkDir", &Settings::WorkDir, &Settings::NextWorkDir},
    {"Editor", &Settings::Editor, &Settings::Editor},
    {"Viewer", &Settings::Viewer, &Settings::Viewer},
    {"ReplyDir", &Settings::ReplyDir, &Settings::ReplyDir},
    {"QuoteString", &Settings::QuoteString, &Settings::QuoteString},
    {"KeepSentFolders", &Settings::KeepSentFolders, &Settings::KeepSentFolders},
    {"ReadOnToUnread", &Settings::ReadOnToUnread, &Settings::ReadOnToUnread},
    {"KeepReadDays", &Settings::KeepReadDays, &Settings::KeepReadDays},
    {"Name", &Settings::Name, &Settings::Name},
    {"Address", &Settings::Address, &Settings::Address},
    {"Organization", &Settings::Organization, &Settings::Organization},
    {"AllHeaders", &Settings::AllHeaders, &Settings::AllHeaders},
    {"WrapLongLines", &Settings::WrapLongLines, &Settings::WrapLongLines},
    {"Threads", &Settings::Threads, &Settings::Threads},
    {"SortBy", &Settings::SortBy, &Settings::SortBy},
    {"UnreadOnly", &Settings::UnreadOnly, &Settings::UnreadOnly},
};

// The keys SaveViewChoices writes.
constexpr std::string_view kViewKeys[] = {"AllHeaders", "WrapLongLines"};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == kPathSeparator; }

// `path`'s directory, without the separator at its end ("/" stays "/").
std::string DirectoryOf(std::string_view path) {
  std::string dir = DirectoryPart(path);
  while (dir.size() > 1 && dir.back() == kPathSeparator) dir.pop_back();
  return dir;
}

constexpr TProblemWording kCannotMakeConfigDirectory =
    TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the settings directory");

// The directory of the INI file and, when that is missing too, its parent:
// "~/.config" may not be there on a fresh system. Deeper levels are not
// made; a configuration directory that far from existing is likely a typing
// error.
TResult MakeConfigDirectory(const std::string& iniPath) {
  const std::string dir = DirectoryOf(iniPath);
  if (dir.empty() || IsDirectory(dir)) return {};
  if (const std::string parent = DirectoryOf(dir); !parent.empty() && !IsDirectory(parent)) {
    if (TResult made = MakeDirectory(parent, kCannotMakeConfigDirectory, 0700); made.Failed()) return made;
  }
  return MakeDirectory(dir, kCannotMakeConfigDirectory, 0700);
}

std::string IniPathBesideProgram(std::string_view programPath) {
  const std::string name = FileNamePart(programPath);
  const auto dot = name.rfind('.');
  // A leading dot marks a hidden file, not an extension.
  const std::size_t baseSize = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return JoinPath(DirectoryPart(programPath), name.substr(0, baseSize) + ".ini");
}

}  // namespace

TXdgEnvironment ProcessXdgEnvironment() {
  return {Variable("XDG_CONFIG_HOME"), Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_STATE_HOME"),
          Variable("XDG_RUNTIME_DIR")};
}

namespace {

// "$VARIABLE/tolvane", or "$HOME/FALLBACK/tolvane" when the variable is not an
// absolute path, or "" when HOME is not one either.
std::string XdgDirectory(const std::string& variable, const std::string& home, std::string_view fallback) {
  if (IsAbsolute(variable)) return JoinPath(variable, "tolvane");
  if (IsAbsolute(home)) return JoinPath(JoinPath(home, fallback), "tolvane");
  return {};
}

// A setting of nothing but blanks is as empty as one of nothing.
std::string OrDefault(const std::string& value, std::string_view fallback) {
  return TrimBlanks(value).empty() ? std::string(fallback) : value;
}

// A file or folder in the data directory; "" without one.
std::string InDataDir(const Settings& settings, std::string_view name) {
  return settings.DataDir.empty() ? std::string() : JoinPath(settings.DataDir, name);
}

}  // namespace

std::string DataDirectory(const TXdgEnvironment& env) {
  return XdgDirectory(env.XdgDataHome, env.Home, ".local/share");
}

std::string StateDirectory(const TXdgEnvironment& env) {
  return XdgDirectory(env.XdgStateHome, env.Home, ".local/state");
}

std::string DefaultWorkDir(const Settings& settings) { return InDataDir(settings, "work"); }
std::string DefaultReplyDir(const Settings& settings) { return InDataDir(settings, "replies"); }
std::string EditorCommand(const Settings& settings) { return OrDefault(settings.Editor, kDefaultEditor); }
std::string ViewerCommand(const Settings& settings) { return OrDefault(settings.Viewer, kDefaultViewer); }
std::string CompressCommandLine(const Settings& settings) {
  return OrDefault(settings.CompressCommand, kDefaultCompressCommand);
}
std::string ReplyDirectory(const Settings& settings) { return OrDefault(settings.ReplyDir, DefaultReplyDir(settings)); }
int SentFoldersToKeep(const Settings& settings) {
  const std::string_view value = TrimBlanks(settings.KeepSentFolders);
  if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return std::stoi(std::string(value));
}
std::string PacketsDirectory(const Settings& settings) { return JoinPath(settings.DataDir, "packets"); }

void SetUserDirectories(Settings& settings, const TXdgEnvironment& env) {
  settings.DataDir = DataDirectory(env);
  settings.StateDir = StateDirectory(env);
}

std::string DisplayFilePath(const Settings& settings) { return JoinPath(settings.WorkDir, "message.tmp"); }

void SetIniPath(Settings& settings, std::string_view programPath) {
  settings.IniPath = IniPathBesideProgram(programPath);
  settings.IniInConfigDir = false;
}

std::string ConfigIniPath(const TXdgEnvironment& env) {
  const std::string dir = XdgDirectory(env.XdgConfigHome, env.Home, ".config");
  return dir.empty() ? dir : JoinPath(dir, "tolvane.ini");
}

std::string ChooseIniPath(std::string_view programPath, const TXdgEnvironment& env) {
  std::string beside = IniPathBesideProgram(programPath);
  if (FileExists(beside)) return beside;
  std::string config = ConfigIniPath(env);
  return config.empty() ? beside : config;
}

void SetIniPath(Settings& settings, std::string_view programPath, const TXdgEnvironment& env) {
  settings.IniPath = ChooseIniPath(programPath, env);
  settings.IniInConfigDir = settings.IniPath == ConfigIniPath(env);
}

TResult CheckSettingValue(std::string_view key, std::string_view value) {
  const auto control = std::find_if(value.begin(), value.end(), IsAsciiControl);
  if (control == value.end()) return {};
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(*control);
  const TProblemText shown = byte == 0 ? TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "a NUL byte"))
                                       : TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "the control character %1"),
                                                      std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf]);
  return MakeProblem(
      TProblemKind::Refused, {}, 0,
      {TOLVANE_PROBLEM_TEXT(
           "Problem", "The setting %1 holds %2 at character %3, which no path or command may hold; it is not used."),
       std::string(key), shown, std::to_string(control - value.begin() + 1)});
}

TResult LoadSettings(Settings& settings) {
  TIniFile ini;
  // On failure `ini` is empty, so every field below becomes "".
  TResult loaded = ini.Load(settings.IniPath);
  TProblemText refused;
  for (const TSettingKey& key : kKeys) {
    std::string value = ini.Get(kSection, key.Name);
    if (TResult checked = CheckSettingValue(key.Name, value); checked.Failed()) {
      refused =
          refused.Empty() ? checked.Problem().Said() : TProblemText(kTextLines, refused, checked.Problem().Said());
      value.clear();
    }
    settings.*key.Loaded = std::move(value);
  }
  settings.NextWorkDir = settings.WorkDir;
  if (settings.WorkDir.empty()) settings.WorkDir = DefaultWorkDir(settings);
  if (loaded.Ok() && !refused.Empty()) {
    return MakeProblem(
        TProblemKind::Refused, settings.IniPath, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "%1\nMend it in Preferences (or in the settings file) and save the settings."),
         refused});
  }
  return loaded;
}

namespace {

// Writes the keys of section "Preferences" that `wanted` takes.
template <class TWanted>
TResult SaveKeys(const Settings& settings, TWanted wanted) {
  if (settings.IniInConfigDir) {
    if (TResult made = MakeConfigDirectory(settings.IniPath); made.Failed()) return made;
  }
  TIniFile ini;
  // Writing over a file we could not read would lose everything else in it.
  if (TResult loaded = ini.Load(settings.IniPath); loaded.Failed()) return loaded;
  for (const TSettingKey& key : kKeys) {
    if (!key.Saved || !wanted(key.Name)) continue;
    if (TResult set = ini.Set(kSection, key.Name, settings.*key.Saved); set.Failed()) {
      set.Problem().File = settings.IniPath;
      return set;
    }
  }
  return ini.Save(settings.IniPath);
}

}  // namespace

TResult SaveSettings(const Settings& settings) {
  return SaveKeys(settings, [](std::string_view) { return true; });
}

TResult SaveReadOnToUnread(const Settings& settings) {
  return SaveKeys(settings, [](std::string_view name) { return name == "ReadOnToUnread"; });
}

bool ReadsOnToUnread(const Settings& settings) { return TrimBlanks(settings.ReadOnToUnread) != "0"; }

int KeepReadMarkDays(const Settings& settings) {
  const std::string_view text = TrimBlanks(settings.KeepReadDays);
  int days = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || days < 0) return 180;
  return days;
}
TResult SaveViewChoices(const Settings& settings) {
  return SaveKeys(settings, [](std::string_view name) {
    for (const std::string_view view : kViewKeys) {
      if (name == view) return true;
    }
    return false;
  });
}

TResult SaveListChoices(const Settings& settings) {
  return SaveKeys(settings,
                  [](std::string_view name) { return name == "Threads" || name == "SortBy" || name == "UnreadOnly"; });
}

bool ShowsAllHeaders(const Settings& settings) { return TrimBlanks(settings.AllHeaders) == "1"; }
bool WrapsLongLines(const Settings& settings) { return TrimBlanks(settings.WrapLongLines) != "0"; }
void SetViewChoice(std::string& setting, bool on) { setting = on ? "1" : "0"; }

}  // namespace tolvane
