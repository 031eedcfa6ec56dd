// SPDX-License-Identifier: GPL-3.0-or-later
// Appending one entry to a file that other programs share: a mailbox folder
// (another Tolvane, the user's mail client) or a reply batch (a packer).
// The entry is written under the file's locks and goes in whole or not at
// all, and a failure takes back only this entry's bytes.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "common/file_io.h"
#include "common/problem.h"

namespace tolvane {

// How long a lock that another program holds is waited for.
inline constexpr std::chrono::milliseconds kAppendLockWait{10000};

// Appends to a file as one unit. Open() takes a whole-file fcntl write
// lock and then flock (mail programs honour one or the other) and holds
// both until the entry is committed or rolled back; writes go with
// O_APPEND. Commit() keeps what was written; if a write fails, or the
// object dies without Commit(), the file is cut back to where this entry
// started, but only when its size is exactly that plus what this entry
// wrote (so bytes of a program that ignored the locks are never cut), and a
// file that Open() created is removed again.
class TAppendFile {
 public:
  TAppendFile() = default;
  ~TAppendFile();
  TAppendFile(const TAppendFile&) = delete;
  TAppendFile& operator=(const TAppendFile&) = delete;

  // Opens `path` (creating it if missing) and takes its locks, waiting up
  // to `wait` for a lock another program holds. A lock still held then is
  // a problem of kind Busy whose text is `inUse` ("The folder is in use:
  // ..."), and nothing is written. A file replaced (renamed over) while
  // its lock was waited for is opened again.
  TResult Open(const std::string& path, TProblemWording inUse, std::chrono::milliseconds wait = kAppendLockWait);

  // Under the locks: where this entry starts, the file's size at first.
  [[nodiscard]] std::uint64_t Start() const { return Start_; }
  // Under the locks: up to `count` bytes of the file from `offset`.
  TResultOf<std::string> ReadAt(std::uint64_t offset, std::size_t count) const;
  // Under the locks, readable: for a walk over the file before appending.
  [[nodiscard]] int Descriptor() const { return File_.Get(); }
  // Under the locks and before any write: cuts the file to `size` (below
  // Start()), which is then where this entry starts; for mending a cut
  // last entry that the caller has kept elsewhere.
  TResult CutTo(std::uint64_t size);

  // Buffers and writes; after the first failure later writes do nothing.
  void Write(std::string_view bytes);
  // Flushes the buffer (with `sync` also the file's data to disk), lets
  // the locks go and closes. On any failure the entry is taken back; a
  // roll-back that cannot be done is told in the problem.
  TResult Commit(bool sync);
  // Takes the entry back and closes; what is still buffered is dropped.
  void Rollback();

  // For several entries under one open: flushes what was written and
  // keeps it, the file still open and locked; the next entry starts here,
  // and a later failure or roll-back takes back only what follows. On a
  // failure the bytes since the last Keep are taken back and the file is
  // closed.
  TResult Keep();
  // Whether another program waits for one of the file's locks.
  [[nodiscard]] bool OthersWait() const;
  // Right after Keep: lets the locks go so a program that waits gets its
  // turn, then takes them again (waiting up to `wait`); a file renamed over
  // the path meanwhile is opened anew, and the next entry starts at the
  // file's end as it is then. A problem of kind Busy when the locks do not
  // come back; the file is closed then.
  TResult LetOthersIn(TProblemWording inUse, std::chrono::milliseconds wait = kAppendLockWait);

 private:
  // Takes the entry back; the problem of a roll-back that could not be
  // done, or nothing.
  std::optional<TProblemText> TakeBack();
  // After a failure: removes the file again when Open() made it.
  void RemoveIfCreated();
  // `problem` with what the roll-back did added.
  TProblem WithTakeBack(TProblem problem);

  // Takes both locks on `fd` by `deadline`.
  static bool TakeLocks(int fd, std::chrono::steady_clock::time_point deadline);

  std::string Path_;
  TDescriptor File_;  // the writer only writes to it
  std::uint64_t Start_ = 0;
  bool Created_ = false;  // Open() made the file
  TFileWriter Writer_;
};

}  // namespace tolvane
