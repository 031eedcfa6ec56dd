// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-level file I/O shared by every part of the core: whole-file reads,
// reading "as text" (carriage returns dropped, Ctrl-Z ends the text),
// buffered writes and replacing a file atomically. Appending to a shared
// file is in append_file.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "common/problem.h"

namespace tolvane {

// The whole file's bytes, unchanged.
TResultOf<std::string> ReadFileBytes(const std::string& path);

// The first `limit` bytes of the file (all of a shorter one).
TResultOf<std::string> ReadFileStart(const std::string& path, std::size_t limit);

// The whole file's bytes like ReadFileBytes, in one look: a file that is not
// there is no problem and gives nothing, while one that is there but cannot
// be read is.
TResultOf<std::optional<std::string>> ReadFileIfPresent(const std::string& path);

// The text of raw file bytes as a text-mode read gives it: every CR dropped,
// and the text ends at the first Ctrl-Z.
[[nodiscard]] std::string AsText(std::string_view raw);

// Creates or truncates `path` and writes `bytes` to it.
TResult WriteFileBytes(const std::string& path, std::string_view bytes);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`, so a crash leaves either the old file or the new one.
TResult ReplaceFileAtomically(const std::string& path, std::string_view bytes);

class TFileWriter;

// Whether WriteFileAtomically may put its file over one already there.
enum class TExisting { Replace, Keep };

// Writes what `write` gives (a writer on a temporary file beside `path`) and
// puts it in place as ReplaceFileAtomically does. With TExisting::Keep a
// file already at `path` is never replaced, not even one made meanwhile: the
// problem then has the SystemError EEXIST. When `write` or any step fails,
// the temporary file is removed and `path` is as it was.
TResult WriteFileAtomically(const std::string& path, const std::function<TResult(TFileWriter&)>& write,
                            TExisting existing = TExisting::Replace);

// The file a write to `path` reaches: while `path` is a symbolic link, the
// path it points to (a relative one counted from the link's directory). A
// link to a file not made yet gives that file's path. Replacing the result
// instead of `path` keeps the links. A problem for a link that cannot be
// read and for a loop of links.
TResultOf<std::string> FollowLinks(const std::string& path);

// True if the file can be opened for reading: the one test of whether a
// file is there.
[[nodiscard]] bool FileExists(const std::string& path);

// Opens `path` with `flags` (and `mode` when it creates) only if it is a
// regular file: a FIFO or a device is refused at once instead of blocking
// in open() or reading without end. The descriptor, or a problem of kind
// CannotOpen whose text starts with `what` (what was being done); its
// SystemError is open()'s errno, or 0 when the file is not a regular one.
TResultOf<TDescriptor> OpenRegularFile(const std::string& path, int flags, TProblemWording what, unsigned mode = 0644);

// True when `path` is a symbolic link (or a chain of them) that leads to
// nothing: the link is there, the file it names is not.
[[nodiscard]] bool IsDanglingLink(const std::string& path);

// The size of the file in bytes, or nothing when it cannot be looked at.
[[nodiscard]] std::optional<std::uint64_t> FileSize(const std::string& path);

// True when both paths reach one file (the same device and inode, links
// followed); false when either is not there.
[[nodiscard]] bool IsSameFile(const std::string& a, const std::string& b);

// Reads `count` bytes at `offset` of the open file `fd` into `into`, going
// on after short reads and interruptions: the bytes read, fewer only at the
// end of the file, or -1 with errno set.
[[nodiscard]] std::int64_t ReadAt(int fd, char* into, std::size_t count, std::uint64_t offset);

// Buffered writing to a file descriptor that keeps the first failure, so a
// caller can write many pieces and look at the outcome once.
class TFileWriter {
 public:
  TFileWriter() = default;
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  // Creates or truncates `path` for writing: a file of the program's own
  // (the display file, the edit file), so a FIFO or a device there is
  // refused instead of blocking, and a symbolic link there is replaced by
  // the file rather than followed.
  TResult Create(const std::string& path);
  // Writes to a descriptor the caller owns (standard output, say); `name`
  // names it in problems.
  void Attach(int fd, std::string name);

  // Buffers and writes; after the first failure later writes do nothing.
  void Write(std::string_view bytes);

  // Flushes what is buffered and closes a file this writer opened.
  TResult Finish();

  // The bytes write() has taken since the writer was started, the part of
  // a failed write that reached the file included.
  [[nodiscard]] std::uint64_t Written() const { return Written_; }

 private:
  // Starts over on `fd`, owned when `owned` holds it (-1 and nothing after
  // a failed open).
  void Reset(std::string path, int fd, TDescriptor owned);
  void Flush();
  void Fail(TProblemWording what, int error);
  // The failure of a writer that is not open: its first failure, or that.
  [[nodiscard]] TResult NotOpen() const;

  std::string Path_;
  int Fd_ = -1;        // where writes go
  TDescriptor Owned_;  // Fd_ when this writer opened it
  std::string Buffer_;
  std::uint64_t Written_ = 0;
  std::optional<TProblem> Failure_;
};

}  // namespace tolvane
