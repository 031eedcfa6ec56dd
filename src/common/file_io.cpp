// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/directories.h"
#include "common/paths.h"

namespace tolvane {
namespace {

constexpr std::size_t kWriteBufferSize = 256 * 1024;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

TProblem SystemProblem(TProblemKind kind, const std::string& path, TProblemWording what, int error) {
  return MakeProblem(kind, path, 0, {kTextWithCause, what, SystemErrorText(error)}, error);
}

// Writes all of `bytes`, retrying short writes; returns errno or 0. The
// bytes write() took, a failure's part-way ones among them, are added to
// `written` when it is given.
int WriteAll(int fd, std::string_view bytes, std::uint64_t* written = nullptr) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    if (written != nullptr) *written += static_cast<std::uint64_t>(n);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

TResultOf<TDescriptor> OpenRegularFile(const std::string& path, int flags, TProblemWording what, unsigned mode) {
  const TProblem notRegular = MakeProblem(
      TProblemKind::CannotOpen, path, 0, {kTextWithCause, what, TOLVANE_PROBLEM_TEXT("Problem", "not a regular file")});
  TDescriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode)));
  struct stat st {};
  if (!fd.IsOpen()) {
    const int error = errno;
    // A FIFO without a reader refuses a non-blocking writer: say what it is.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notRegular;
    return SystemProblem(TProblemKind::CannotOpen, path, what, error);
  }
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return notRegular;
  // Reads and writes of a regular file block as they always do.
  const int status = ::fcntl(fd.Get(), F_GETFL);
  if (status >= 0) ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

TResultOf<std::string> ReadFileStart(const std::string& path, std::size_t limit) {
  TResultOf<TDescriptor> fd = OpenRegularFile(path, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file"));
  if (fd.Failed()) return fd.Problem();
  std::string bytes;
  char chunk[64 * 1024];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd.Value().Get(), chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemProblem(TProblemKind::CannotRead, path, TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the file"),
                           errno);
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

TResultOf<std::string> ReadFileBytes(const std::string& path) { return ReadFileStart(path, std::string::npos); }

std::int64_t ReadAt(int fd, char* into, std::size_t count, std::uint64_t offset) {
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, into + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(got);
}

TResultOf<std::optional<std::string>> ReadFileIfPresent(const std::string& path) {
  TResultOf<std::string> read = ReadFileBytes(path);
  if (read.Ok()) return std::optional<std::string>(std::move(read).Value());
  // A missing file, or a directory on the way that is a file: not there.
  // Only a failed open tells so; a read error is a problem.
  const TProblem& problem = read.Problem();
  if (problem.Kind == TProblemKind::CannotOpen && (problem.SystemError == ENOENT || problem.SystemError == ENOTDIR)) {
    return std::optional<std::string>();
  }
  return problem;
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
  return WriteFileAtomically(path, [bytes](TFileWriter& out) {
    out.Write(bytes);
    return TResult();
  });
}

namespace {

// Leftovers of replaces of `path` that never finished (the program was
// killed between mkstemp and rename) are removed once they are this old, so
// a replace going on now in another program keeps its file.
constexpr std::time_t kLeftoverAge = 10 * 60;

// Removes the temporary files of earlier replaces of `path` older than
// kLeftoverAge: regular files named `path` + ".tmp-" and six characters of
// mkstemp's, nothing else. A directory that cannot be listed is left as it
// is; the replace itself does not need this.
void RemoveLeftovers(const std::string& path) {
  const std::string prefix = FileNamePart(path) + ".tmp-";
  const std::string dir = DirectoryPart(path);
  std::vector<std::string> names;
  static_cast<void>(ListDirectory(dir, names));
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : names) {
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    const std::string_view suffix = std::string_view(name).substr(prefix.size());
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
      continue;
    }
    const std::string leftover = JoinPath(dir, name);
    struct stat st {};
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kLeftoverAge) {
      ::unlink(leftover.c_str());
    }
  }
}

}  // namespace

TResult WriteFileAtomically(const std::string& path, const std::function<TResult(TFileWriter&)>& write,
                            TExisting existing) {
  RemoveLeftovers(path);
  // The temporary name sits in the same directory, so rename() stays atomic.
  std::string temp = path + ".tmp-XXXXXX";
  TDescriptor fd(::mkstemp(temp.data()));
  if (!fd.IsOpen())
    return SystemProblem(TProblemKind::CannotWrite, path,
                         TOLVANE_PROBLEM_TEXT("Problem", "Cannot create a temporary file beside the file"), errno);
  const auto fail = [&temp](TProblem problem) {
    ::unlink(temp.c_str());
    return problem;
  };
  TFileWriter out;
  out.Attach(fd.Get(), path);
  const TResult written = write(out);
  const TResult flushed = out.Finish();
  if (written.Failed()) return fail(written.Problem());
  if (flushed.Failed()) return fail(flushed.Problem());
  int error = ::fsync(fd.Get()) != 0 ? errno : 0;
  // Keep the old file's permission bits; a new file gets the usual ones.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (error == 0 && ::fchmod(fd.Get(), mode) != 0) error = errno;
  if (const int closed = fd.Close(); closed != 0 && error == 0) error = closed;
  if (error == 0 && existing == TExisting::Replace && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0 && existing == TExisting::Keep &&
      ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    error = errno;
    // A file system without the flag: a hard link fails the same way on a
    // name that is taken.
    if ((error == EINVAL || error == ENOSYS) && ::link(temp.c_str(), path.c_str()) == 0) {
      error = 0;
      ::unlink(temp.c_str());
    }
  }
  if (error != 0)
    return fail(SystemProblem(TProblemKind::CannotWrite, path, TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file"),
                              error));
  return {};
}

TResultOf<std::string> FollowLinks(const std::string& path) {
  std::string target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error)
      return SystemProblem(TProblemKind::CannotOpen, target,
                           TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the symbolic link"), error.value());
    target = next.is_absolute() ? next.string() : JoinPath(DirectoryPart(target), next.string());
  }
  return SystemProblem(TProblemKind::CannotWrite, path,
                       TOLVANE_PROBLEM_TEXT("Problem", "Cannot follow the symbolic link"), ELOOP);
}

bool FileExists(const std::string& path) {
  return OpenRegularFile(path, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file")).Ok();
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

TFileWriter::~TFileWriter() = default;

TResult TFileWriter::NotOpen() const {
  if (Failure_) return *Failure_;
  return MakeProblem(TProblemKind::CannotWrite, Path_, 0, TOLVANE_PROBLEM_TEXT("Problem", "The file is not open"));
}

void TFileWriter::Reset(std::string path, int fd, TDescriptor owned) {
  Owned_ = std::move(owned);
  Path_ = std::move(path);
  Fd_ = fd;
  Written_ = 0;
  Failure_.reset();
  Buffer_.clear();
}

TResult TFileWriter::Create(const std::string& path) {
  Reset(path, -1, TDescriptor());
  // The program's own files: a link standing there is replaced, not
  // followed into a file of someone else's.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(path.c_str()) != 0) {
    return SystemProblem(TProblemKind::CannotWrite, path, TOLVANE_PROBLEM_TEXT("Problem", "Cannot replace the link"),
                         errno);
  }
  // Opened without O_TRUNC and cut once it is known to be a regular file.
  TResultOf<TDescriptor> fd =
      OpenRegularFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, TOLVANE_PROBLEM_TEXT("Problem", "Cannot create the file"));
  if (fd.Failed()) {
    TProblem problem = fd.Problem();
    problem.Kind = TProblemKind::CannotWrite;
    return problem;
  }
  if (::ftruncate(fd.Value().Get(), 0) != 0) {
    return SystemProblem(TProblemKind::CannotWrite, path, TOLVANE_PROBLEM_TEXT("Problem", "Cannot create the file"),
                         errno);
  }
  const int written = fd.Value().Get();
  Reset(path, written, std::move(fd).Value());
  return {};
}

void TFileWriter::Attach(int fd, std::string name) { Reset(std::move(name), fd, TDescriptor()); }

void TFileWriter::Write(std::string_view bytes) {
  if (Failure_ || Fd_ < 0) return;
  if (Buffer_.size() + bytes.size() > kWriteBufferSize) {
    Flush();
    if (bytes.size() >= kWriteBufferSize) {
      if (!Failure_) {
        if (const int error = WriteAll(Fd_, bytes, &Written_))
          Fail(TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file"), error);
      }
      return;
    }
  }
  Buffer_.append(bytes);
}

void TFileWriter::Flush() {
  if (Failure_ || Buffer_.empty()) return;
  if (const int error = WriteAll(Fd_, Buffer_, &Written_))
    Fail(TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file"), error);
  Buffer_.clear();
}

void TFileWriter::Fail(TProblemWording what, int error) {
  if (!Failure_) Failure_ = SystemProblem(TProblemKind::CannotWrite, Path_, what, error);
}

TResult TFileWriter::Finish() {
  if (Fd_ < 0) return NotOpen();
  Flush();
  if (const int error = Owned_.Close()) Fail(TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file"), error);
  Fd_ = -1;
  return Failure_ ? TResult(*Failure_) : TResult();
}

}  // namespace tolvane
