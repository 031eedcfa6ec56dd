// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/indexed_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/file_io.h"

namespace tolvane {
namespace {

constexpr std::uint64_t kTail = 4096;

// FNV-1a over the last kTail bytes of the first `extent` bytes of the file;
// nothing when they cannot all be read.
std::optional<std::uint64_t> TailHash(int fd, std::uint64_t extent) {
  const std::uint64_t start = extent - std::min(extent, kTail);
  char bytes[kTail];
  const auto wanted = static_cast<std::size_t>(extent - start);
  if (ReadAt(fd, bytes, wanted, start) != static_cast<std::int64_t>(wanted)) return std::nullopt;
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < wanted; ++i) {
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::optional<TIndexedFile> NoteIndexedFile(int fd, std::uint64_t extent) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  const std::optional<std::uint64_t> hash = TailHash(fd, extent);
  if (!hash) return std::nullopt;
  return TIndexedFile{static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino),
                      extent,
                      st.st_mtim.tv_sec,
                      st.st_mtim.tv_nsec,
                      *hash};
}

bool IsIndexedFile(int fd, const TIndexedFile& noted) {
  if (noted.Unnoted) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (static_cast<std::uint64_t>(st.st_dev) != noted.Device || static_cast<std::uint64_t>(st.st_ino) != noted.Inode) {
    return false;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Indexing read to the end of a file that may have grown meanwhile:
  // the modification time only counts for a file of the noted size.
  if (size == noted.Size && st.st_mtim.tv_sec == noted.ModifiedSeconds &&
      st.st_mtim.tv_nsec == noted.ModifiedNanoseconds) {
    return true;
  }
  return size >= noted.Size && TailHash(fd, noted.Size) == noted.TailHash;
}

}  // namespace tolvane
