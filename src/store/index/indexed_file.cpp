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

TIndexedFile NoteIndexedFile(int fd, std::uint64_t extent) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return TIndexedFile{.Unnoted = true};
  const std::optional<std::uint64_t> hash = TailHash(fd, extent);
  if (!hash) return TIndexedFile{.Unnoted = true};
  return TIndexedFile{.Device = static_cast<std::uint64_t>(st.st_dev),
                      .Inode = static_cast<std::uint64_t>(st.st_ino),
                      .Size = extent,
                      .ModifiedSeconds = st.st_mtim.tv_sec,
                      .ModifiedNanoseconds = st.st_mtim.tv_nsec,
                      .ChangedSeconds = st.st_ctim.tv_sec,
                      .ChangedNanoseconds = st.st_ctim.tv_nsec,
                      .TailHash = *hash};
}

bool IsIndexedFile(int fd, const TIndexedFile& noted) {
  if (noted.Unnoted) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (static_cast<std::uint64_t>(st.st_dev) != noted.Device || static_cast<std::uint64_t>(st.st_ino) != noted.Inode) {
    return false;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // A file of the noted size is the same one only while neither time has
  // moved: a rewrite that keeps the size and the last bytes still moves
  // them, and its offsets no longer start the messages indexed.
  if (size == noted.Size) {
    return st.st_mtim.tv_sec == noted.ModifiedSeconds && st.st_mtim.tv_nsec == noted.ModifiedNanoseconds &&
           st.st_ctim.tv_sec == noted.ChangedSeconds && st.st_ctim.tv_nsec == noted.ChangedNanoseconds;
  }
  // Indexing read to the end of a file that may have grown meanwhile (or
  // grown since), so the times of a longer file say nothing: the indexed
  // bytes must end as they did.
  return size > noted.Size && TailHash(fd, noted.Size) == noted.TailHash;
}

}  // namespace tolvane
