// SPDX-License-Identifier: GPL-3.0-or-later
// The batch walker: one count line after another, stepping over the texts.
#include "reply/batch_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_io.h"

namespace tolvane {
namespace {

constexpr std::string_view kCountPrefix = "#! rnews ";
// "#! rnews ", up to 19 digits (any count a file can hold) and the LF.
constexpr std::size_t kCountLineMax = kCountPrefix.size() + 19 + 1;

// The count line at the start of `head`: its length (LF included) and the
// count it gives, or false when `head` does not start with a whole one.
bool ParseCountLine(std::string_view head, std::size_t& lineLength, std::uint64_t& count) {
  if (!head.starts_with(kCountPrefix)) return false;
  std::size_t at = kCountPrefix.size();
  count = 0;
  const std::size_t firstDigit = at;
  while (at < head.size() && head[at] >= '0' && head[at] <= '9' && at - firstDigit < 19) {
    count = count * 10 + static_cast<std::uint64_t>(head[at] - '0');
    ++at;
  }
  if (at == firstDigit || at >= head.size() || head[at] != '\n') return false;
  lineLength = at + 1;
  return true;
}

// The walk over a batch of `size` bytes whose bytes at an offset `readAt`
// gives (at most kCountLineMax of them); `readAt` returns false on a read
// error, which ends the walk with that error.
template <typename ReadAt>
bool Walk(std::uint64_t size, ReadAt readAt, const TBatchVisitor& visit, TBatchWalk& walk) {
  walk = TBatchWalk{};
  walk.Size = size;
  std::string head;
  while (walk.WholeEnd < size) {
    if (!readAt(walk.WholeEnd, head)) return false;
    std::size_t lineLength = 0;
    std::uint64_t count = 0;
    if (!ParseCountLine(head, lineLength, count)) break;
    const std::uint64_t textStart = walk.WholeEnd + lineLength;
    if (count > size - textStart) break;  // the last message is cut
    if (visit) visit(TBatchEntry{walk.WholeEnd, textStart, count});
    ++walk.Messages;
    walk.WholeEnd = textStart + count;
  }
  return true;
}

}  // namespace

TBatchWalk WalkBatchBytes(std::string_view batch, const TBatchVisitor& visit) {
  TBatchWalk walk;
  Walk(
      batch.size(),
      [batch](std::uint64_t at, std::string& head) {
        head.assign(batch.substr(static_cast<std::size_t>(at), kCountLineMax));
        return true;
      },
      visit, walk);
  return walk;
}

TResultOf<TBatchWalk> WalkBatchDescriptor(int fd, const std::string& path, const TBatchVisitor& visit) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return TProblem{TProblemKind::CannotRead, path, 0, "Cannot look at the batch: " + SystemErrorText(errno)};
  }
  int readError = 0;
  TBatchWalk walk;
  const bool read = Walk(
      static_cast<std::uint64_t>(st.st_size),
      [fd, &readError](std::uint64_t at, std::string& head) {
        head.resize(kCountLineMax);
        const std::int64_t n = ReadAt(fd, head.data(), head.size(), at);
        if (n < 0) {
          readError = errno;
          return false;
        }
        head.resize(static_cast<std::size_t>(n));
        return true;
      },
      visit, walk);
  if (!read) return TProblem{TProblemKind::CannotRead, path, 0, "Cannot read the batch: " + SystemErrorText(readError)};
  return walk;
}

TResultOf<TBatchWalk> WalkBatch(const std::string& path, const TBatchVisitor& visit) {
  const TResultOf<TDescriptor> fd = OpenRegularFile(path, O_RDONLY, "Cannot open the batch");
  if (fd.Failed()) {
    if (fd.Problem().SystemError == ENOENT) return TBatchWalk{};
    return fd.Problem();
  }
  return WalkBatchDescriptor(fd.Value().Get(), path, visit);
}

}  // namespace tolvane
