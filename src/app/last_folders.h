// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file dialog starts: the folder that dialog used last, kept in
// "state.ini" (section "Folders") beside the frame's place, else the
// user's documents folder ($XDG_DOCUMENTS_DIR), else the home folder; never
// the packet's folder or the current directory.
#pragma once

#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// The dialogs that remember their folder, by their key in the state file.
inline constexpr std::string_view kSaveFolderUse = "Save";
inline constexpr std::string_view kAttachmentsFolderUse = "Attachments";
inline constexpr std::string_view kOpenFolderUse = "OpenFolder";

// The folder the dialog of `use` starts in, by the state file at
// `statePath`: the one remembered when it is still a folder, else
// $XDG_DOCUMENTS_DIR when that is one, else $HOME ("" when none of these is
// a folder).
[[nodiscard]] std::string StartFolder(const std::string& statePath, std::string_view use);

// Remembers `folder` for the dialog of `use`, keeping the rest of the file.
TResult RememberFolder(const std::string& statePath, std::string_view use, const std::string& folder);

}  // namespace tolvane
