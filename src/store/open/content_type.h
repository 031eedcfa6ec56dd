// SPDX-License-Identifier: GPL-3.0-or-later
// The media type of a file by its content, as libmagic tells it; the rest
// of the program sees only this.
#pragma once

#include <string>

namespace tolvane {

// The media type libmagic gives for the file at `path` ("image/png",
// "text/x-shellscript"), or "" when it cannot tell or cannot read it. A
// symbolic link is not followed.
[[nodiscard]] std::string ContentMediaType(const std::string& path);

}  // namespace tolvane
