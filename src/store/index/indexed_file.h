// SPDX-License-Identifier: GPL-3.0-or-later
// What an area's message file was when it was indexed, so that reading an
// article at an indexed offset can tell a file that changed since (the next
// packet unzipped over the open one) from the one indexed.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

inline constexpr TProblemWording kMessageFileChanged =
    TOLVANE_PROBLEM_TEXT("Problem", "The message file has changed since the area was opened.");

// The file as indexing left it: its identity, its modification and change
// times, and a hash of the last 4 KiB of the bytes indexed.
struct TIndexedFile {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;  // the bytes indexed
  std::int64_t ModifiedSeconds = 0;
  std::int64_t ModifiedNanoseconds = 0;
  std::int64_t ChangedSeconds = 0;  // of the inode (ctime): any write, truncate or utime moves it
  std::int64_t ChangedNanoseconds = 0;
  std::uint64_t TailHash = 0;
  // The note could not be made (the file could not be looked at, or its
  // tail read): no file is taken for the one indexed, so every check
  // refuses rather than passes.
  bool Unnoted = false;
};

// Notes the file open on `fd` whose first `extent` bytes were indexed; an
// Unnoted note when it cannot be looked at or its tail cannot be read.
[[nodiscard]] TIndexedFile NoteIndexedFile(int fd, std::uint64_t extent);

// True when the file open on `fd` is the one noted: the same device and
// inode, and either the same size with the same modification and change
// times to the nanosecond (a rewrite in place that keeps the size and the
// last bytes still moves them), or grown (a folder open as an area grows
// when articles are saved into it) with the last 4 KiB of the indexed
// bytes as they were.
[[nodiscard]] bool IsIndexedFile(int fd, const TIndexedFile& noted);

}  // namespace tolvane
