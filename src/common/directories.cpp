// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/directories.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "common/file_io.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// Why `level`, which mkdir() could not make for `error`, is not a
// directory to use; nothing when it is a directory after all (another
// program made it, or it answered EACCES or EROFS first).
std::optional<TProblemText> LevelProblem(const std::string& level, int error) {
  if (IsDirectory(level)) return std::nullopt;
  if (error != EEXIST) return SystemErrorText(error);
  if (IsDanglingLink(level)) return TOLVANE_PROBLEM_TEXT("Problem", "a link to something that is not there");
  return TOLVANE_PROBLEM_TEXT("Problem", "not a directory");
}

}  // namespace

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TResult ListDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) {
    return MakeProblem(TProblemKind::CannotRead, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the directory: %1"), SystemErrorText(errno)});
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) {
    return MakeProblem(TProblemKind::CannotRead, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the directory: %1"), SystemErrorText(error)});
  }
  return {};
}

TResult MakeDirectory(const std::string& path, TProblemWording what, unsigned mode) {
  if (path.empty() || ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return {};
  if (const auto cause = LevelProblem(path, errno)) {
    return MakeProblem(TProblemKind::CannotWrite, path, 0, {kTextWithCause, what, *cause});
  }
  return {};
}

TResult MakeDirectories(const std::string& path, TProblemWording what, unsigned mode) {
  if (path.empty()) return {};
  // Each prefix that ends before a separator, then the whole path; the root
  // itself is never made.
  for (std::size_t end = path.find(kPathSeparator, 1);; end = path.find(kPathSeparator, end + 1)) {
    const std::string level = path.substr(0, end);
    if (::mkdir(level.c_str(), static_cast<mode_t>(mode)) != 0) {
      if (const auto cause = LevelProblem(level, errno)) {
        const TProblemText where = level == path ? *cause : TProblemText(kTextWithCause, level, *cause);
        return MakeProblem(TProblemKind::CannotWrite, path, 0, {kTextWithCause, what, where});
      }
    }
    if (end == std::string::npos) return {};
  }
}

}  // namespace tolvane
