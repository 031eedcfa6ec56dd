// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an attachment with the desktop's program for its type: only
// passive kinds (pictures, PDF, plain text, sound and video) whose content
// and name agree, written into a private folder that is emptied when the
// program ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

struct TArticle;
struct TAttachment;
class TGroup;

// The folder attachments are opened from: "tolvane-open" in
// `runtimeDir` ($XDG_RUNTIME_DIR) when that is an absolute path, else in
// `cacheHome` ($XDG_CACHE_HOME), else in "$HOME/.cache"; "" when none is.
[[nodiscard]] std::string OpenFolderPath(std::string_view runtimeDir, std::string_view cacheHome,
                                         std::string_view home);
// The same for this process's environment.
[[nodiscard]] std::string ProcessOpenFolderPath();

// Whether a file named `fileName` whose content is of media type
// `contentType` may be handed to the desktop: the type is on the list of
// passive types and the name's extension is one of that type's. Refused
// with a sentence saying why ("HTML can run scripts in a browser") when not.
TResult CheckOpenable(std::string_view fileName, std::string_view contentType);

// Writes attachment `attachment` of the article into `folder` (made with
// mode 0700 when missing; refused when it is not a folder of this user's
// that only this user may enter), as a file of mode 0600 under a safe
// name, and checks it with CheckOpenable by its content. Gives the file's
// path; a file that may not be opened is removed again and the problem
// says why.
TResultOf<std::string> WriteAttachmentToOpen(const TGroup& area, const TArticle& article, const TAttachment& attachment,
                                             const std::string& folder);

// Removes every file in `folder` and the folder itself; a folder that is
// not there is no problem.
void EmptyOpenFolder(const std::string& folder);

}  // namespace tolvane
