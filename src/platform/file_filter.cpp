// SPDX-License-Identifier: GPL-3.0-or-later
// Filter patterns and default extensions of the file dialogs.
#include "platform/file_filter.h"

#include "common/ascii_text.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// One wildcard pattern against the whole name. On a mismatch, the last "*"
// seen takes one more character and the rest is tried again; earlier stars
// never need to be retried, since the last one can absorb anything they
// would have taken.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string_view::npos;  // pattern position after the last "*"
  std::size_t starName = 0;                     // name position that star has reached
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = ++p;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesOne(std::string_view name, std::string_view pattern) {
  if (MatchesWildcard(name, pattern)) return true;
  // The old dialogs' rule: "NAME.*" stands for every extension, none included.
  constexpr std::string_view kAnyExtension = ".*";
  return pattern.ends_with(kAnyExtension) && name.find('.') == std::string_view::npos &&
         MatchesWildcard(name, pattern.substr(0, pattern.size() - kAnyExtension.size()));
}

}  // namespace

bool MatchesFilter(std::string_view fileName, std::string_view pattern) {
  while (true) {
    const std::size_t end = pattern.find(';');
    const std::string_view one = pattern.substr(0, end);
    if (!one.empty() && MatchesOne(fileName, one)) return true;
    if (end == std::string_view::npos) return false;
    pattern.remove_prefix(end + 1);
  }
}

std::string WithDefaultExtension(std::string path, std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  if (extension.empty() || extension == "*") return path;
  const std::string name = FileNamePart(path);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  path += '.';
  path += extension;
  return path;
}

}  // namespace tolvane
