// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/paths.h"

namespace tolvane {

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string path(dir);
  // The empty case has returned above, so back() has a character to read; a `dir` ending in the
  // separator gets no second one.
  if (path.back() != kPathSeparator) path += kPathSeparator;
  path += name;
  return path;
}

std::string DirectoryPart(std::string_view path) {
  const auto slash = path.rfind(kPathSeparator);
  // Keeping the separator lets JoinPath put this and FileNamePart together into the same path
  // again.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
  const auto slash = path.rfind(kPathSeparator);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tolvane
