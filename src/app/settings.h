// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings: directories, the external programs and the
// signature file, loaded once at start-up from the INI file beside the
// program, or from the configuration directory when none stands there, and
// written back only by Save Settings.
#pragma once

#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

struct Settings {
  std::string IniPath;              // the INI file, beside the program or in the configuration directory
  std::string StartupDir;           // made the current directory at start-up
  std::string ReplyDir;             // receives the reply packet REPLY.ZIP
  std::string WorkDir;              // working directory of this run (never changes during it)
  std::string NextWorkDir;          // working directory for the next start; saved as WorkDir
  std::string Signature;            // signature file added to finished messages
  std::string DefaultSaveDir;       // read, never used, never written
  std::string Editor;               // command of the external editor
  std::string Viewer;               // command of the external viewer
  std::string QuoteString;          // read and written back unchanged
  std::string CompressCommand;      // command that packs the reply packet
  std::string ReadOnToUnread = {};  // "0": Space at an article's end reads the next of the selection
  std::string KeepReadDays = {};    // days a read mark is kept after its article was last seen
  // The user's identity, for the From and Organization of every message
  // and the domain of its Message-ID; all empty by default.
  std::string Name = {};
  std::string Address = {};
  std::string Organization = {};
  // IniPath is in the configuration directory, which SaveSettings makes when
  // it is missing; the directory beside the program is never made.
  bool IniInConfigDir = false;
  // The program's data directory (DataDirectory), the home of the default
  // working and reply directories and of unpacked packets; and its state
  // directory (StateDirectory). Not settings: set from the environment.
  std::string DataDir = {};
  std::string StateDir = {};
  // The private folder attachments are opened from, emptied at exit; set
  // at start-up from the environment (ProcessOpenFolderPath).
  std::string OpenDir = {};
  // How many sent folders are kept, newest first; "" or 0 keeps them all.
  std::string KeepSentFolders = {};
  // "1": the article windows show every header line; else the short list.
  std::string AllHeaders = {};
  // "0": long lines of an article scroll; else they wrap at the window's width.
  std::string WrapLongLines = {};
  // How a new group window lists its articles: "1" as threads, else flat;
  // sorted by "Date", "Author" or "Lines", else by subject; "1": only the
  // unread articles, else all.
  std::string Threads = {};
  std::string SortBy = {};
  std::string UnreadOnly = {};
};

// The environment values that say where the user's configuration, data and
// state directories are, passed in so that choosing them does not depend on
// the process.
struct TXdgEnvironment {
  std::string XdgConfigHome;       // $XDG_CONFIG_HOME; "" when unset
  std::string Home;                // $HOME; "" when unset
  std::string XdgDataHome = {};    // $XDG_DATA_HOME; "" when unset
  std::string XdgStateHome = {};   // $XDG_STATE_HOME; "" when unset
  std::string XdgRuntimeDir = {};  // $XDG_RUNTIME_DIR; "" when unset
};

// The values of this process's environment.
[[nodiscard]] TXdgEnvironment ProcessXdgEnvironment();

// The program's data directory, "$XDG_DATA_HOME/tolvane" (or
// "$HOME/.local/share/tolvane"), and its state directory, "$XDG_STATE_HOME/
// tolvane" (or "$HOME/.local/state/tolvane"); a variable that is not an
// absolute path counts as unset. "" when HOME is needed and is empty or
// relative too.
[[nodiscard]] std::string DataDirectory(const TXdgEnvironment& env);
[[nodiscard]] std::string StateDirectory(const TXdgEnvironment& env);

// What an empty Editor, Viewer and CompressCommand mean: Debian's choices
// of terminal, editor and pager, which honour $VISUAL, $EDITOR and $PAGER.
inline constexpr std::string_view kDefaultEditor = "x-terminal-emulator -e sensible-editor";
inline constexpr std::string_view kDefaultViewer = "x-terminal-emulator -e sensible-pager";
inline constexpr std::string_view kDefaultCompressCommand = "zip -j";

// What an empty WorkDir and ReplyDir mean: "work" and "replies" in the data
// directory ("" without one: the current directory). "." is the current
// directory as written.
[[nodiscard]] std::string DefaultWorkDir(const Settings& settings);
[[nodiscard]] std::string DefaultReplyDir(const Settings& settings);

// The commands and the reply directory a run uses: each setting as written,
// or its default when it is empty.
[[nodiscard]] std::string EditorCommand(const Settings& settings);
[[nodiscard]] std::string ViewerCommand(const Settings& settings);
[[nodiscard]] std::string CompressCommandLine(const Settings& settings);
[[nodiscard]] std::string ReplyDirectory(const Settings& settings);

// KeepSentFolders as a number: 0 (keep all) when it is empty or not a
// whole number from 0 up, so a typing error never removes a folder.
[[nodiscard]] int SentFoldersToKeep(const Settings& settings);
// Whether Space at the end of an article reads on to the next unread
// article (the default) rather than the next of the selection.
[[nodiscard]] bool ReadsOnToUnread(const Settings& settings);
// The days a read mark is kept after its article was last seen: the
// setting when it is a number from 0 (kept for ever) up, else 180.
[[nodiscard]] int KeepReadMarkDays(const Settings& settings);
// The article window's two view choices, as the settings hold them, and
// the values that keep them.
[[nodiscard]] bool ShowsAllHeaders(const Settings& settings);
[[nodiscard]] bool WrapsLongLines(const Settings& settings);
void SetViewChoice(std::string& setting, bool on);

// Where zipped packets are unpacked: "packets" in the data directory.
[[nodiscard]] std::string PacketsDirectory(const Settings& settings);

// The display file "message.tmp" in the working directory, into which the
// article windows extract the article they show.
[[nodiscard]] std::string DisplayFilePath(const Settings& settings);

// Sets IniPath to the file beside the program with the program file's base
// name and the extension "ini": "/opt/a.b/tolvane" gives "/opt/a.b/tolvane.ini",
// "/x/prog.exe" gives "/x/prog.ini". Only the last dot of the file name
// counts; a name without one, or whose only dot is its first character (a
// hidden file), gets ".ini" added.
// This is the rule of a program run in its build tree; it never uses the
// configuration directory.
void SetIniPath(Settings& settings, std::string_view programPath);

// The INI file in the configuration directory: "$XDG_CONFIG_HOME/tolvane/
// tolvane.ini", or "$HOME/.config/tolvane/tolvane.ini" when XDG_CONFIG_HOME
// is empty or not an absolute path (as the XDG base directories ask). ""
// when HOME is needed and is empty or relative too: a relative place would
// move with the current directory, which start-up changes.
[[nodiscard]] std::string ConfigIniPath(const TXdgEnvironment& env);

// The INI file beside the program (SetIniPath's rule) when a file stands
// there: a build tree, a starter INI, a copy the user keeps beside the
// program. Otherwise the one in the configuration directory, so that an
// installed program can save its settings; beside the program again when
// there is no configuration directory.
[[nodiscard]] std::string ChooseIniPath(std::string_view programPath, const TXdgEnvironment& env);

// Sets IniPath to ChooseIniPath's file, and IniInConfigDir to whether that is
// the one in the configuration directory.
void SetIniPath(Settings& settings, std::string_view programPath, const TXdgEnvironment& env);

// Sets DataDir and StateDir from the environment.
void SetUserDirectories(Settings& settings, const TXdgEnvironment& env);

// Whether `value` may be the setting `key`: refused (kind Refused, the key
// named) when it holds a NUL or another control character, which would cut
// a path short or break a command into other words unseen.
TResult CheckSettingValue(std::string_view key, std::string_view value);

// Fills every field but IniPath, DataDir and StateDir from section
// "Preferences" of the INI file, values held whole; a missing file, section
// or key gives "". A value that CheckSettingValue refuses is not used (its
// field stays "", the default) and is reported, every such key named, in
// a problem of kind Refused; the other settings are loaded. NextWorkDir is WorkDir as written; WorkDir itself, the
// one this run uses, is DefaultWorkDir when the file leaves it empty. A problem only when the file exists but cannot
// be read (the fields are then all "").
TResult LoadSettings(Settings& settings);

// Writes section "Preferences" of the INI file: StartupDir, Signature,
// CompressCommand, WorkDir (from NextWorkDir), Editor, Viewer, ReplyDir,
// QuoteString, KeepSentFolders, ReadOnToUnread, KeepReadDays, Name, Address,
// Organization, AllHeaders, WrapLongLines, Threads, SortBy and UnreadOnly, in that order when the keys
// are new. DefaultSaveDir is never
// written, and the rest of the file stays as it was. A file that exists but
// cannot be read is left alone and reported, as is one that cannot be written.
// With IniInConfigDir, a missing configuration directory is made first (mode
// 0700), with its parent ("~/.config") when that is missing too; one that
// cannot be made is reported.
TResult SaveSettings(const Settings& settings);

// Writes the one key ReadOnToUnread into section "Preferences" at once, as
// its menu item is checked or cleared, the rest of the file as it was.
TResult SaveReadOnToUnread(const Settings& settings);
// Writes only the view choices AllHeaders and WrapLongLines into the INI
// file, as SaveSettings would: a choice made in the menu is kept at once,
// while the rest waits for Save Settings.
TResult SaveViewChoices(const Settings& settings);
// Writes only the group windows' list choices, Threads, SortBy and UnreadOnly, the
// same way, as the View menu sets them.
TResult SaveListChoices(const Settings& settings);

}  // namespace tolvane
