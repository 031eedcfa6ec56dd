// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace tolvane {
namespace {

constexpr std::chrono::milliseconds kLockRetry{20};
constexpr TProblemWording kNotCutBack =
    TOLVANE_PROBLEM_TEXT("Problem", "the file could not be cut back to its old length: %1");

TProblem SystemProblem(TProblemKind kind, const std::string& path, TProblemWording what, int error) {
  return MakeProblem(kind, path, 0, {kTextWithCause, what, SystemErrorText(error)}, error);
}

enum class TLockState { Taken, Busy, Unsupported };

// The whole-file write lock of fcntl: an open-file-description lock, which
// conflicts with other programs' fcntl locks as a classic one does but is
// not let go when this process closes another descriptor of the file.
TLockState TryRecordLock(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;
  int status = ::fcntl(fd, F_OFD_SETLK, &whole);
  if (status != 0 && errno == EINVAL) status = ::fcntl(fd, F_SETLK, &whole);  // a kernel without them
  if (status == 0) return TLockState::Taken;
  return errno == EAGAIN || errno == EACCES ? TLockState::Busy : TLockState::Unsupported;
}

TLockState TryFlock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return TLockState::Taken;
  return errno == EWOULDBLOCK ? TLockState::Busy : TLockState::Unsupported;
}

// Takes one lock, trying again until `deadline`. A file system that has no
// such lock is written without it, as the other programs write it too.
template <typename TryLock>
bool TakeLock(int fd, TryLock tryLock, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const TLockState state = tryLock(fd);
    if (state != TLockState::Busy) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
}

// True when `path` still names the file open on `fd`.
bool StillNamed(const std::string& path, int fd) {
  struct stat named {};
  struct stat open {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// Whether /proc/locks lists a request that waits for a lock on the file
// with `st`'s device and inode ("N: -> FLOCK ADVISORY WRITE pid MAJ:MIN:INODE ...").
bool LockWaitedFor(const struct stat& st) {
  FILE* locks = std::fopen("/proc/locks", "re");
  if (locks == nullptr) return false;
  char wanted[64];
  std::snprintf(wanted, sizeof wanted, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  char line[256];
  bool waited = false;
  while (!waited && std::fgets(line, sizeof line, locks) != nullptr) {
    waited = std::strstr(line, "->") != nullptr && std::strstr(line, wanted) != nullptr;
  }
  std::fclose(locks);
  return waited;
}

void LetLocksGo(int fd) {
  struct flock whole {};
  whole.l_type = F_UNLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) != 0 && errno == EINVAL) ::fcntl(fd, F_SETLK, &whole);
  ::flock(fd, LOCK_UN);
}

}  // namespace

TAppendFile::~TAppendFile() { Rollback(); }

bool TAppendFile::TakeLocks(int fd, std::chrono::steady_clock::time_point deadline) {
  return TakeLock(fd, TryRecordLock, deadline) && TakeLock(fd, TryFlock, deadline);
}

TResult TAppendFile::Keep() {
  if (!File_.IsOpen())
    return MakeProblem(TProblemKind::CannotWrite, Path_, 0, TOLVANE_PROBLEM_TEXT("Problem", "The file is not open"));
  if (TResult flushed = Writer_.Finish(); flushed.Failed()) return WithTakeBack(flushed.Problem());
  Start_ += Writer_.Written();
  Created_ = false;  // it holds kept entries now
  Writer_.Attach(File_.Get(), Path_);
  return {};
}

bool TAppendFile::OthersWait() const {
  struct stat st {};
  return File_.IsOpen() && ::fstat(File_.Get(), &st) == 0 && LockWaitedFor(st);
}

TResult TAppendFile::LetOthersIn(TProblemWording inUse, std::chrono::milliseconds wait) {
  if (!File_.IsOpen())
    return MakeProblem(TProblemKind::CannotWrite, Path_, 0, TOLVANE_PROBLEM_TEXT("Problem", "The file is not open"));
  if (TResult kept = Keep(); kept.Failed()) return kept;
  LetLocksGo(File_.Get());
  // The waiting program is woken as the locks go; a moment for it to take them.
  std::this_thread::sleep_for(kLockRetry);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  struct stat st {};
  if (!TakeLocks(File_.Get(), deadline) || !StillNamed(Path_, File_.Get()) || ::fstat(File_.Get(), &st) != 0) {
    // Kept entries stay; the next ones go into the file the path names now.
    Writer_.Attach(-1, Path_);
    File_.Reset();
    return Open(Path_, inUse,
                std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           deadline - std::chrono::steady_clock::now())));
  }
  Start_ = static_cast<std::uint64_t>(st.st_size);
  return {};
}

TResult TAppendFile::Open(const std::string& path, TProblemWording inUse, std::chrono::milliseconds wait) {
  Rollback();
  Path_ = path;
  Created_ = false;
  constexpr TProblemWording kWhat = TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file for appending");
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const auto failedWith = [](const TResultOf<TDescriptor>& opened, int error) {
    return opened.Failed() && opened.Problem().SystemError == error;
  };
  for (;;) {
    // Read access too, for a look at the end of the file before appending.
    TResultOf<TDescriptor> fd = OpenRegularFile(path, O_RDWR | O_APPEND, kWhat);
    if (failedWith(fd, ENOENT)) {
      // Made here, so a first append that fails can take the file away again.
      fd = OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT | O_EXCL, kWhat);
      Created_ = fd.Ok();
      if (failedWith(fd, EEXIST)) fd = OpenRegularFile(path, O_RDWR | O_APPEND, kWhat);
    }
    if (fd.Failed()) return fd.Problem();
    const int raw = fd.Value().Get();
    if (!TakeLocks(raw, deadline)) {
      fd.Value().Reset();
      RemoveIfCreated();
      return MakeProblem(TProblemKind::Busy, path, 0, inUse);
    }
    // Another program may have renamed a new file over it meanwhile; what
    // is written to the old one would be lost.
    if (!StillNamed(path, raw)) {
      Created_ = false;
      continue;
    }
    struct stat st {};
    if (::fstat(raw, &st) != 0) {
      const int error = errno;
      fd.Value().Reset();
      RemoveIfCreated();
      return SystemProblem(TProblemKind::CannotOpen, path, kWhat, error);
    }
    File_ = std::move(fd).Value();
    Start_ = static_cast<std::uint64_t>(st.st_size);
    Writer_.Attach(File_.Get(), path);
    return {};
  }
}

TResultOf<std::string> TAppendFile::ReadAt(std::uint64_t offset, std::size_t count) const {
  std::string bytes(count, '\0');
  const std::int64_t got = tolvane::ReadAt(File_.Get(), bytes.data(), count, offset);
  if (got < 0)
    return SystemProblem(TProblemKind::CannotRead, Path_, TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the file"),
                         errno);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

TResult TAppendFile::CutTo(std::uint64_t size) {
  if (!File_.IsOpen() || Writer_.Written() != 0 || size > Start_) {
    return MakeProblem(TProblemKind::CannotWrite, Path_, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "The file cannot be cut back here"));
  }
  if (::ftruncate(File_.Get(), static_cast<off_t>(size)) != 0 || ::fsync(File_.Get()) != 0) {
    return SystemProblem(TProblemKind::CannotWrite, Path_, TOLVANE_PROBLEM_TEXT("Problem", "Cannot cut the file back"),
                         errno);
  }
  Start_ = size;
  return {};
}

void TAppendFile::Write(std::string_view bytes) {
  if (File_.IsOpen()) Writer_.Write(bytes);
}

TResult TAppendFile::Commit(bool sync) {
  if (!File_.IsOpen())
    return MakeProblem(TProblemKind::CannotWrite, Path_, 0, TOLVANE_PROBLEM_TEXT("Problem", "The file is not open"));
  // The writer only flushes: the descriptor is ours to sync and close.
  TResult flushed = Writer_.Finish();
  if (flushed.Ok() && sync && ::fsync(File_.Get()) != 0) {
    flushed = SystemProblem(TProblemKind::CannotWrite, Path_,
                            TOLVANE_PROBLEM_TEXT("Problem", "Cannot flush the file to disk"), errno);
  }
  if (flushed.Failed()) return WithTakeBack(flushed.Problem());
  const std::uint64_t end = Start_ + Writer_.Written();
  if (const int error = File_.Close(); error != 0) {
    // The data may not all have reached the file (a network file system
    // tells so at the close); the locks are gone, so the entry is cut back
    // by path, and only while the file still ends where it did.
    TProblem problem = SystemProblem(TProblemKind::CannotWrite, Path_,
                                     TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file"), error);
    if (FileSize(Path_) == end && ::truncate(Path_.c_str(), static_cast<off_t>(Start_)) != 0) {
      problem.Reword({kTextThenMore, problem.Said(), TProblemText(kNotCutBack, SystemErrorText(errno))});
    }
    RemoveIfCreated();
    return problem;
  }
  Created_ = false;  // kept: it is the caller's file now
  return {};
}

TProblem TAppendFile::WithTakeBack(TProblem problem) {
  if (std::optional<TProblemText> notTaken = TakeBack()) problem.Reword({kTextThenMore, problem.Said(), *notTaken});
  return problem;
}

void TAppendFile::Rollback() { static_cast<void>(TakeBack()); }

std::optional<TProblemText> TAppendFile::TakeBack() {
  if (!File_.IsOpen()) return std::nullopt;
  const std::uint64_t written = Writer_.Written();
  // Let the writer go first, dropping what it still buffers.
  Writer_.Attach(-1, Path_);
  std::optional<TProblemText> problem;
  struct stat st {};
  if (::fstat(File_.Get(), &st) != 0) {
    problem = TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "the file could not be looked at to cut it back: %1"),
                           SystemErrorText(errno));
  } else if (static_cast<std::uint64_t>(st.st_size) == Start_ + written) {
    if (written > 0 && (::ftruncate(File_.Get(), static_cast<off_t>(Start_)) != 0 || ::fsync(File_.Get()) != 0)) {
      problem = TProblemText(kNotCutBack, SystemErrorText(errno));
    }
  } else {
    // Another program wrote beside the locks: its bytes are not ours to cut.
    problem = TOLVANE_PROBLEM_TEXT("Problem", "the file was not cut back, since another program wrote to it meanwhile");
  }
  File_.Reset();
  if (!problem) RemoveIfCreated();
  return problem;
}

void TAppendFile::RemoveIfCreated() {
  if (!Created_) return;
  Created_ = false;
  // Through a link to a file that was not there, the file goes and the link stays.
  const TResultOf<std::string> target = FollowLinks(Path_);
  if (target.Failed()) return;
  if (FileSize(target.Value()) == 0) ::unlink(target.Value().c_str());
}

}  // namespace tolvane
