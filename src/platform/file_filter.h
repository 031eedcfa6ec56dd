// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs' rules that do not depend on the toolkit: which names a
// filter pattern shows, and the default extension of a chosen name.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// True if `fileName` (a name without its directory) matches `pattern`: "*"
// stands for any run of characters, "?" for one character, and ASCII
// letters match in either case. Several patterns may be given separated by
// ";". A pattern that ends in ".*" also matches names that have no dot, so
// "AREAS*.*" shows "AREAS", "areas" and "AREAS.PKT", and "*.*" shows
// every name.
[[nodiscard]] bool MatchesFilter(std::string_view fileName, std::string_view pattern);

// `path` with "." and `extension` added when its file-name part has no dot.
// An empty extension or "*" adds nothing, and so does a path that names no
// file (empty, or ending in a separator).
[[nodiscard]] std::string WithDefaultExtension(std::string path, std::string_view extension);

}  // namespace tolvane
