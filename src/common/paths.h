// SPDX-License-Identifier: GPL-3.0-or-later
// Joining and splitting file paths the way every part of the program does it.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The platform's directory separator.
inline constexpr char kPathSeparator = '/';

// `dir` and `name` joined with the separator. An empty `dir` means the
// current directory, so the result is the bare name, never a root path.
[[nodiscard]] std::string JoinPath(std::string_view dir, std::string_view name);

// The directory part of `path`: everything up to and including its last
// separator, or empty when it has none.
[[nodiscard]] std::string DirectoryPart(std::string_view path);

// The file name part of `path`: everything after its last separator.
[[nodiscard]] std::string FileNamePart(std::string_view path);

}  // namespace tolvane
