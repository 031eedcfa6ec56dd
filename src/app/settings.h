// The program's settings: directories, the external programs and the
// signature file, loaded once at start-up from the INI file beside the
// program and written back only by Save Settings.
#pragma once

#include <string>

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

}  // namespace tolvane
