// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/work_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// Keeps two running programs from sharing a working directory and settles how one can pass a path
// to the other. Take holds an exclusive lock on a file in that directory and reports Busy when
// another holder has it. HandOverSocketPath derives a socket path that both sides can work out for
// themselves, and the two request functions write and parse the line that carries the path.
constexpr std::string_view kRequestWord = "OPEN ";

// The working directory as one absolute path, so that "work" and
// "/home/u/work" name the same socket.
std::string AbsoluteDirectory(std::string_view workDir) {
  std::error_code error;
  const std::filesystem::path path = workDir.empty() ? std::filesystem::path(".") : std::filesystem::path(workDir);
  // Resolves links in the part that exists, so a directory not yet made still gets a path.
  std::filesystem::path absolute = std::filesystem::weakly_canonical(path, error);
  if (error) absolute = std::filesystem::absolute(path, error);
  return absolute.lexically_normal().string();
}

// FNV-1a, 64 bits: short, stable names for a path of any length.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    // Without the cast, a signed char above 0x7f would sign-extend and change the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace

std::string WorkDirLockPath(std::string_view workDir) { return JoinPath(workDir, "tolvane.lock"); }

TResult TWorkDirLock::Take(std::string_view workDir) {
  const std::string path = WorkDirLockPath(workDir);
  // A file left from an earlier run is no obstacle: the lock counts, not the file. Close-on-exec
  // matters because a started program inheriting the descriptor could hold the lock after this one
  // ends.
  TDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.IsOpen()) {
    const int error = errno;
    return MakeProblem(TProblemKind::CannotOpen, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "The lock file cannot be made: %1"), SystemErrorText(error)});
  }
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      return MakeProblem(TProblemKind::Busy, path, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "Another Tolvane holds the lock of this working directory"));
    }
    return MakeProblem(TProblemKind::CannotWrite, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "The lock file cannot be locked: %1"), SystemErrorText(error)});
  }
  // The lock lasts only while the descriptor is open, so the object takes it over.
  File_ = std::move(file);
  return {};
}

std::string HandOverSocketPath(std::string_view workDir, std::string_view runtimeDir) {
  const std::string absolute = AbsoluteDirectory(workDir);
  if (!runtimeDir.empty() && runtimeDir.front() == kPathSeparator) {
    char name[48];
    // Sixteen padded hex digits make the name 31 characters for any directory, within the buffer.
    std::snprintf(name, sizeof name, "tolvane-%016llx.socket", static_cast<unsigned long long>(Fnv1a(absolute)));
    return JoinPath(runtimeDir, name);
  }
  return JoinPath(absolute, "tolvane.socket");
}

std::string HandOverRequest(std::string_view path) { return std::string(kRequestWord) + std::string(path) + "\n"; }

bool ReadHandOverRequest(std::string_view line, std::string& path) {
  // The line must come without its newline: "OPEN /a/b" gives "/a/b". On refusal `path` is left
  // untouched.
  if (!line.starts_with(kRequestWord) || line.find_first_of("\n\r") != std::string_view::npos) return false;
  path.assign(line.substr(kRequestWord.size()));
  return true;
}

}  // namespace tolvane
