// The program's settings: directories, the external programs and the
// signature file, loaded once at start-up from the INI file beside the
// program and written back only by Save Settings.
#pragma once

#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

struct Settings {
  std::string IniPath;          // the INI file beside the program
  std::string StartupDir;       // made the current directory at start-up
  std::string ReplyDir;         // receives the reply packet REPLY.ZIP
  std::string WorkDir;          // working directory of this run (never changes during it)
  std::string NextWorkDir;      // working directory for the next start; saved as WorkDir
  std::string Signature;        // signature file added to finished messages
  std::string DefaultSaveDir;   // read, never used, never written
  std::string Editor;           // command of the external editor
  std::string Viewer;           // command of the external viewer
  std::string QuoteString;      // read and written back unchanged
  std::string CompressCommand;  // command that packs the reply packet
};

// The display file "message.tmp" in the working directory, into which the
// article windows extract the article they show.
[[nodiscard]] std::string DisplayFilePath(const Settings& settings);

// Sets IniPath to the file beside the program with the program file's base
// name and the extension "ini": "/opt/a.b/tolvane" gives "/opt/a.b/tolvane.ini",
// "/x/prog.exe" gives "/x/prog.ini". Only the last dot of the file name
// counts; a name without one, or whose only dot is its first character (a
// hidden file), gets ".ini" added.
void SetIniPath(Settings& settings, std::string_view programPath);

// Fills every field but IniPath from section "Preferences" of the INI file,
// values held whole; a missing file, section or key gives "". NextWorkDir
// starts as a copy of WorkDir. A problem only when the file exists but cannot
// be read (the fields are then all "").
TResult LoadSettings(Settings& settings);

// Writes section "Preferences" of the INI file: StartupDir, Signature,
// CompressCommand, WorkDir (from NextWorkDir), Editor, Viewer, ReplyDir and
// QuoteString, in that order when the keys are new. DefaultSaveDir is never
// written, and the rest of the file stays as it was. A file that exists but
// cannot be read is left alone and reported, as is one that cannot be written.
TResult SaveSettings(const Settings& settings);

}  // namespace tolvane
