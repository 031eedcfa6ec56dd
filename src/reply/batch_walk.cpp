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

// True when `head` is all there is of a count line cut short: "#! rn",
// "#! rnews 12" (a prefix of the prefix, or the prefix and digits).
bool IsCutCountLine(std::string_view head) {
  if (head.size() <= kCountPrefix.size()) return kCountPrefix.starts_with(head);
  if (!head.starts_with(kCountPrefix) || head.size() >= kCountLineMax) return false;
  const std::string_view digits = head.substr(kCountPrefix.size());
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether a whole count line starts right after some LF in `bytes`.
bool HoldsCountLine(std::string_view bytes) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    std::size_t lineLength = 0;
    std::uint64_t count = 0;
    if (ParseCountLine(bytes.substr(at + 1, kCountLineMax), lineLength, count)) return true;
  }
  return false;
}

// How much of the tail is read at a time when it is searched for count lines.
constexpr std::size_t kSearchPiece = 1 << 20;

// The walk over a batch of `size` bytes whose bytes `readAt(offset, count,
// into)` gives (at most `count` of them); `readAt` returns false on a read
// error, which ends the walk with that error.
template <typename ReadAt>
bool Walk(std::uint64_t size, ReadAt readAt, const TBatchVisitor& visit, TBatchWalk& walk) {
  walk = TBatchWalk{};
  walk.Size = size;
  std::string head;
  while (walk.WholeEnd < size) {
    if (!readAt(walk.WholeEnd, kCountLineMax, head)) return false;
    std::size_t lineLength = 0;
    std::uint64_t count = 0;
    if (!ParseCountLine(head, lineLength, count)) {
      walk.Damaged = !IsCutCountLine(head.substr(0, static_cast<std::size_t>(size - walk.WholeEnd)));
      return true;
    }
    const std::uint64_t textStart = walk.WholeEnd + lineLength;
    if (count > size - textStart) {
      // Cut at the end, unless whole count lines follow: then the count is
      // wrong and the messages behind it are whole. The count line's own LF
      // starts the search, so a text that begins with a count line counts.
      for (std::uint64_t at = textStart - 1; at < size; at += kSearchPiece) {
        std::string piece;
        if (!readAt(at, kSearchPiece + kCountLineMax, piece)) return false;
        if (HoldsCountLine(piece)) {
          walk.Damaged = true;
          break;
        }
      }
      return true;
    }
    if (visit) visit(TBatchEntry{walk.WholeEnd, textStart, count});
    ++walk.Messages;
    walk.LastStart = walk.WholeEnd;
    walk.WholeEnd = textStart + count;
  }
  return true;
}

}  // namespace

TBatchWalk WalkBatchBytes(std::string_view batch, const TBatchVisitor& visit) {
  TBatchWalk walk;
  Walk(
      batch.size(),
      [batch](std::uint64_t at, std::size_t count, std::string& into) {
        into.assign(batch.substr(static_cast<std::size_t>(at), count));
        return true;
      },
      visit, walk);
  return walk;
}

TResultOf<TBatchWalk> WalkBatchDescriptor(int fd, const std::string& path, const TBatchVisitor& visit) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return MakeProblem(TProblemKind::CannotRead, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot look at the batch: %1"), SystemErrorText(errno)});
  }
  int readError = 0;
  TBatchWalk walk;
  const bool read = Walk(
      static_cast<std::uint64_t>(st.st_size),
      [fd, &readError](std::uint64_t at, std::size_t count, std::string& into) {
        into.resize(count);
        const std::int64_t n = ReadAt(fd, into.data(), into.size(), at);
        if (n < 0) {
          readError = errno;
          return false;
        }
        into.resize(static_cast<std::size_t>(n));
        return true;
      },
      visit, walk);
  if (!read)
    return MakeProblem(TProblemKind::CannotRead, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the batch: %1"), SystemErrorText(readError)});
  return walk;
}

TResultOf<TBatchWalk> WalkBatch(const std::string& path, const TBatchVisitor& visit) {
  const TResultOf<TDescriptor> fd =
      OpenRegularFile(path, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the batch"));
  if (fd.Failed()) {
    if (fd.Problem().SystemError == ENOENT) return TBatchWalk{};
    return fd.Problem();
  }
  return WalkBatchDescriptor(fd.Value().Get(), path, visit);
}

}  // namespace tolvane
