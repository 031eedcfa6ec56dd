// SPDX-License-Identifier: GPL-3.0-or-later
// The name, version, desktop entry and icon the desktop knows the program
// by, and the command line of the desktop program.
#pragma once

#include <optional>
#include <string>

namespace tolvane {

// Gives the running QCoreApplication the program's name and version.
void SetApplicationNames();

// Gives the QApplication the names, the desktop entry "tolvane" (so the
// window class matches tolvane.desktop) and the icon of every window: the
// installed theme icon "tolvane", else the same picture built into the
// program.
void SetApplicationIdentity();

// What the command line "tolvane [--help] [--version] [PATH]" asks for.
struct TCommandLine {
  std::optional<int> ExitStatus;  // set when the program ends at once: help, version, wrong usage
  std::string Path;               // PATH made absolute, or "" without one
};

// Reads the command line inside a QCoreApplication of its own, before any
// display is needed: --help and --version are answered on standard output
// (exit status 0), a wrong command line with the usage on standard error
// (exit status 2).
[[nodiscard]] TCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace tolvane
