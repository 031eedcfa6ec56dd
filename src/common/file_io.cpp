#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace tolvane {
namespace {

constexpr std::size_t kWriteBufferSize = 256 * 1024;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

TProblem SystemProblem(TProblemKind kind, const std::string& path, const std::string& what, int error) {
  return TProblem{kind, path, 0, what + ": " + SystemErrorText(error)};
}

// Writes all of `bytes`, retrying short writes; returns errno or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, std::string_view what, TProblem& problem, unsigned mode) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  struct stat st {};
  if (fd < 0) {
    const int error = errno;
    // A FIFO without a reader refuses a non-blocking writer: say what it is.
    problem = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
                  ? TProblem{TProblemKind::CannotOpen, path, 0, std::string(what) + ": not a regular file"}
                  : SystemProblem(TProblemKind::CannotOpen, path, std::string(what), error);
    errno = error;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    problem = TProblem{TProblemKind::CannotOpen, path, 0, std::string(what) + ": not a regular file"};
    return -1;
  }
  // Reads and writes of a regular file block as they always do.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

namespace {

// Reads the file into `bytes`, at most `limit` bytes of it; on failure
// `openError` is the errno of an open that failed (0 when the open worked
// and a read failed).
TResult ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, int& openError) {
  bytes.clear();
  openError = 0;
  TProblem refused;
  errno = 0;
  const int fd = OpenRegularFile(path, O_RDONLY, "Cannot open the file", refused);
  if (fd < 0) {
    openError = errno != 0 ? errno : EINVAL;
    return refused;
  }
  char chunk[64 * 1024];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return SystemProblem(TProblemKind::CannotRead, path, "Cannot read the file", error);
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

}  // namespace

TResult ReadFileBytes(const std::string& path, std::string& bytes) {
  int openError = 0;
  return ReadWholeFile(path, std::string::npos, bytes, openError);
}

TResult ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
  int openError = 0;
  return ReadWholeFile(path, limit, bytes, openError);
}

TResult ReadFileIfPresent(const std::string& path, std::optional<std::string>& bytes) {
  bytes.emplace();
  int openError = 0;
  TResult read = ReadWholeFile(path, std::string::npos, *bytes, openError);
  if (read.Ok()) return read;
  bytes.reset();
  // A missing file, or a directory on the way that is a file: not there.
  if (openError == ENOENT || openError == ENOTDIR) return {};
  return read;
}

std::string AsText(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (const char c : raw) {
    if (c == '\x1a') break;
    if (c != '\r') text += c;
  }
  return text;
}

TResult WriteFileBytes(const std::string& path, std::string_view bytes) {
  TFileWriter file;
  if (TResult created = file.Create(path); created.Failed()) return created;
  file.Write(bytes);
  return file.Finish();
}

TResult ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  // The temporary name sits in the same directory, so rename() stays atomic.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return SystemProblem(TProblemKind::CannotWrite, path, "Cannot create a temporary file beside the file", errno);
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Keep the old file's permission bits; a new file gets the usual ones.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return SystemProblem(TProblemKind::CannotWrite, path, "Cannot write the file", error);
  }
  return {};
}

TResult FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return {};
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return SystemProblem(TProblemKind::CannotOpen, target, "Cannot read the symbolic link", error.value());
    target = next.is_absolute() ? next.string() : JoinPath(DirectoryPart(target), next.string());
  }
  return SystemProblem(TProblemKind::CannotWrite, path, "Cannot follow the symbolic link", ELOOP);
}

bool FileExists(const std::string& path) {
  TProblem ignored;
  const int fd = OpenRegularFile(path, O_RDONLY, "", ignored);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool IsDanglingLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

TFileWriter::~TFileWriter() { CloseQuietly(); }

TResult TFileWriter::NotOpen() const {
  if (Failure_) return *Failure_;
  return TProblem{TProblemKind::CannotWrite, Path_, 0, "The file is not open"};
}

void TFileWriter::Reset(std::string path, int fd, bool owns) {
  CloseQuietly();
  Path_ = std::move(path);
  Fd_ = fd;
  OwnsFd_ = owns && fd >= 0;
  Failure_.reset();
  Buffer_.clear();
}

TResult TFileWriter::Create(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int error = errno;
  Reset(path, fd, true);
  if (fd < 0) return SystemProblem(TProblemKind::CannotWrite, path, "Cannot create the file", error);
  return {};
}

void TFileWriter::Attach(int fd, std::string name) { Reset(std::move(name), fd, false); }

void TFileWriter::Write(std::string_view bytes) {
  if (Failure_ || Fd_ < 0) return;
  if (Buffer_.size() + bytes.size() > kWriteBufferSize) {
    Flush();
    if (bytes.size() >= kWriteBufferSize) {
      if (!Failure_) {
        if (const int error = WriteAll(Fd_, bytes)) Fail("Cannot write the file", error);
      }
      return;
    }
  }
  Buffer_.append(bytes);
}

void TFileWriter::Flush() {
  if (Failure_ || Buffer_.empty()) return;
  if (const int error = WriteAll(Fd_, Buffer_)) Fail("Cannot write the file", error);
  Buffer_.clear();
}

void TFileWriter::Fail(const char* what, int error) {
  if (!Failure_) Failure_ = SystemProblem(TProblemKind::CannotWrite, Path_, what, error);
}

void TFileWriter::CloseQuietly() {
  if (Fd_ >= 0 && OwnsFd_) ::close(Fd_);
  Fd_ = -1;
  OwnsFd_ = false;
}

TResult TFileWriter::Finish() {
  if (Fd_ < 0) return NotOpen();
  Flush();
  if (OwnsFd_) {
    if (::close(Fd_) != 0) Fail("Cannot write the file", errno);
    OwnsFd_ = false;
  }
  Fd_ = -1;
  return Failure_ ? TResult(*Failure_) : TResult();
}

TAppendFile::~TAppendFile() { Rollback(); }

TResult TAppendFile::Open(const std::string& path) {
  Rollback();
  Path_ = path;
  Created_ = false;
  constexpr std::string_view kWhat = "Cannot open the file for appending";
  TProblem refused;
  int fd = OpenRegularFile(path, O_WRONLY | O_APPEND, kWhat, refused);
  if (fd < 0 && errno == ENOENT) {
    // Made here, so a first append that fails can take the file away again.
    fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, kWhat, refused);
    Created_ = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = OpenRegularFile(path, O_WRONLY | O_APPEND, kWhat, refused);
  }
  if (fd < 0) return refused;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    RemoveIfCreated();
    return SystemProblem(TProblemKind::CannotOpen, path, std::string(kWhat), error);
  }
  Fd_ = fd;
  OldSize_ = static_cast<std::uint64_t>(st.st_size);
  Writer_.Attach(fd, path);
  return {};
}

void TAppendFile::Write(std::string_view bytes) {
  if (Fd_ >= 0) Writer_.Write(bytes);
}

TResult TAppendFile::Commit(bool sync) {
  if (Fd_ < 0) return TProblem{TProblemKind::CannotWrite, Path_, 0, "The file is not open"};
  // The writer only flushes: the descriptor is ours to sync and close.
  TResult flushed = Writer_.Finish();
  if (flushed.Ok() && sync && ::fsync(Fd_) != 0) {
    flushed = SystemProblem(TProblemKind::CannotWrite, Path_, "Cannot flush the file to disk", errno);
  }
  if (flushed.Failed()) {
    Rollback();
    return flushed;
  }
  const int closed = ::close(Fd_);
  Fd_ = -1;
  if (closed != 0) {
    // The data may not all have reached the file; cut it back by path.
    const int error = errno;
    [[maybe_unused]] const int cut = ::truncate(Path_.c_str(), static_cast<off_t>(OldSize_));
    RemoveIfCreated();
    return SystemProblem(TProblemKind::CannotWrite, Path_, "Cannot write the file", error);
  }
  Created_ = false;  // kept: it is the caller's file now
  return {};
}

void TAppendFile::Rollback() {
  if (Fd_ < 0) return;
  // Let the writer go first, dropping what it still buffers.
  Writer_.Attach(-1, Path_);
  if (::ftruncate(Fd_, static_cast<off_t>(OldSize_)) == 0) ::fsync(Fd_);
  ::close(Fd_);
  Fd_ = -1;
  RemoveIfCreated();
}

void TAppendFile::RemoveIfCreated() {
  if (!Created_) return;
  Created_ = false;
  // Through a link to a file that was not there, the file goes and the link stays.
  std::string target;
  if (FollowLinks(Path_, target).Failed()) return;
  if (FileSize(target) == 0) ::unlink(target.c_str());
}

}  // namespace tolvane
