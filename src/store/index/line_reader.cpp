// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/file_io.h"
#include "common/mapped_file.h"
#include "store/index/line_scan.h"

namespace tolvane {
namespace {

// Spare bytes behind the buffer.
constexpr std::size_t kPadding = 64;
// Bytes stand in the buffer at places that agree with their file offsets in
// this many low bits: read() copies from the page cache about three times
// faster, on some machines, into a destination aligned like its source.
constexpr std::size_t kAlign = 64;
static_assert(TMappedFile::kZerosAfter >= kPadding);
// A mapped file's pages are given back in steps of this many bytes.
constexpr std::size_t kReleaseStep = 4 << 20;

char* AllocateBuffer(std::size_t capacity) {
  return static_cast<char*>(::operator new[](capacity + kPadding, std::align_val_t{kAlign}));
}

}  // namespace

void TLineReader::TFreeBuffer::operator()(char* buffer) const { ::operator delete[](buffer, std::align_val_t{kAlign}); }

TLineReader::TLineReader(std::size_t bufferSize)
    : Buffer_(AllocateBuffer(std::max<std::size_t>(bufferSize, 256))),
      Bytes_(Buffer_.get()),
      Capacity_(std::max<std::size_t>(bufferSize, 256)) {}

TLineReader::~TLineReader() = default;

TResult TLineReader::Open(const std::string& path, TReading reading) {
  Mapped_.reset();
  Bytes_ = Buffer_.get();
  Released_ = 0;
  File_.Reset();
  Path_ = path;
  Valid_ = Begin_ = End_ = 0;
  BufferOffset_ = 0;
  AtEnd_ = false;
  Error_ = TResult();
  // A FIFO or a device is refused at once, not waited on or read forever.
  TResultOf<TDescriptor> opened =
      OpenRegularFile(path, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "The file is not open"));
  if (opened.Failed()) {
    AtEnd_ = true;
    // The system's own words where open() failed, as callers quote them.
    const int error = opened.Problem().SystemError;
    return MakeProblem(TProblemKind::CannotOpen, path, 0,
                       error != 0 ? TProblemText(SystemErrorText(error)) : TProblemText(kNotARegularFile), error);
  }
  File_ = std::move(opened).Value();
  StartReading(reading);
  return {};
}

TResult TLineReader::OpenSame(const TLineReader& other, TReading reading) {
  Mapped_.reset();
  Bytes_ = Buffer_.get();
  Released_ = 0;
  File_.Reset();
  Path_ = other.Path_;
  Valid_ = Begin_ = End_ = 0;
  BufferOffset_ = 0;
  AtEnd_ = false;
  Error_ = TResult();
  const int fd = other.File_.IsOpen() ? ::fcntl(other.File_.Get(), F_DUPFD_CLOEXEC, 0) : -1;
  if (fd < 0) {
    AtEnd_ = true;
    const int error = other.File_.IsOpen() ? errno : EBADF;
    return TProblem{TProblemKind::CannotOpen, Path_, 0, SystemErrorText(error), error};
  }
  File_ = TDescriptor(fd);
  StartReading(reading);
  return {};
}

void TLineReader::StartReading(TReading reading) {
  struct stat status {};
  if (reading == TReading::Mapped && ::fstat(File_.Get(), &status) == 0) {
    Mapped_ = TMappedFile::Map(File_.Get(), static_cast<std::uint64_t>(status.st_size));
    if (Mapped_) {
      Bytes_ = Mapped_->Data();
      End_ = Mapped_->Size();
      AtEnd_ = true;
    }
  }
}

std::optional<std::uint64_t> TLineReader::FileSizeNow() const {
  struct stat status {};
  if (!File_.IsOpen() || ::fstat(File_.Get(), &status) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

const TResult& TLineReader::Error() const {
  if (Error_.Ok() && Mapped_ && Mapped_->Cut()) {
    Error_ = MakeProblem(
        TProblemKind::CannotRead, Path_, 0,
        TOLVANE_PROBLEM_TEXT(
            "Problem", "Cannot read the file: part of it could not be read, or it was cut short while it was read"));
  }
  return Error_;
}

bool TLineReader::WasCut() const { return Mapped_ && Mapped_->Cut(); }

void TLineReader::FollowMapping() {
  if (!Mapped_) return;
  if (Mapped_->Cut()) {
    // Nothing after the place reached is taken; what was read before it
    // stands, as after a read error.
    [[maybe_unused]] const TResult& noted = Error();
    End_ = Begin_;
    return;
  }
  if (Begin_ > Released_ && Begin_ - Released_ >= kReleaseStep) {
    Mapped_->Release(Begin_);
    Released_ = Begin_;
  }
}

bool TLineReader::Seek(std::uint64_t offset) {
  FollowMapping();
  if (Mapped_ && offset > End_) {
    // Past the bytes mapped: read on from the file as it is now.
    Mapped_.reset();
    Bytes_ = Buffer_.get();
  }
  if (offset >= BufferOffset_ + Valid_ && offset - BufferOffset_ <= End_) {
    Begin_ = static_cast<std::size_t>(offset - BufferOffset_);
    return true;
  }
  if (!File_.IsOpen()) return false;
  BufferOffset_ = offset - offset % kAlign;
  Valid_ = Begin_ = End_ = static_cast<std::size_t>(offset % kAlign);
  AtEnd_ = false;
  return true;
}

bool TLineReader::Fill() {
  if (AtEnd_ || !File_.IsOpen()) return false;
  // The unread bytes move to the front, to the place that agrees with
  // their file offset.
  if (const std::size_t shift = Begin_ - Begin_ % kAlign; shift > 0) {
    std::memmove(Buffer_.get() + Begin_ - shift, Buffer_.get() + Begin_, Available());
    BufferOffset_ += shift;
    End_ -= shift;
    Begin_ -= shift;
    Valid_ = Begin_;
  }
  if (End_ == Capacity_) {
    // A line longer than the buffer: make room for all of it.
    const std::size_t grown = Capacity_ * 2;
    std::unique_ptr<char[], TFreeBuffer> bigger(AllocateBuffer(grown));
    std::memcpy(bigger.get(), Buffer_.get(), End_);
    Buffer_ = std::move(bigger);
    Bytes_ = Buffer_.get();
    Capacity_ = grown;
  }
  for (;;) {
    // At the reader's own offset: readers of one file share its descriptor's.
    const ssize_t n =
        ::pread(File_.Get(), Buffer_.get() + End_, Capacity_ - End_, static_cast<off_t>(BufferOffset_ + End_));
    if (n > 0) {
      End_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && Error_.Ok()) {
      Error_ = MakeProblem(TProblemKind::CannotRead, Path_, 0,
                           {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the file: %1"), SystemErrorText(errno)});
    }
    AtEnd_ = true;
    return false;
  }
}

bool TLineReader::NextLine(std::string_view& line, std::uint64_t limit) {
  FollowMapping();
  if (limit == 0) return false;
  std::size_t searched = 0;
  for (;;) {
    const std::size_t available = Available();
    const std::size_t bounded = limit < available ? static_cast<std::size_t>(limit) : available;
    const char* start = Bytes_ + Begin_;
    if (const void* feed = std::memchr(start + searched, '\n', bounded - searched)) {
      const std::size_t length = static_cast<const char*>(feed) - start + 1;
      line = std::string_view(start, length);
      Begin_ += length;
      return true;
    }
    if (bounded == limit) {
      line = std::string_view(start, bounded);
      Begin_ += bounded;
      return true;
    }
    searched = bounded;
    if (!Fill()) {
      if (Available() == 0) return false;
      line = std::string_view(Bytes_ + Begin_, Available());
      Begin_ = End_;
      return true;
    }
  }
}

std::string_view TLineReader::Peek(std::size_t wanted) {
  FollowMapping();
  while (Available() < wanted && Fill()) {
  }
  return {Bytes_ + Begin_, Available()};
}

void TLineReader::Prefetch(std::uint64_t offset, std::uint64_t length) const {
  constexpr std::uint64_t kLine = 64;
  constexpr std::uint64_t kMost = 16 * kLine;
  if (!Mapped_ || offset >= End_) return;
  const std::uint64_t end = std::min({offset + std::min(length, kMost), static_cast<std::uint64_t>(End_)});
  for (std::uint64_t at = offset; at < end; at += kLine) __builtin_prefetch(Bytes_ + at);
}

std::size_t TLineReader::ReadBytes(char* out, std::size_t count) {
  FollowMapping();
  std::size_t copied = 0;
  while (copied < count) {
    if (Available() == 0 && !Fill()) break;
    const std::size_t take = std::min(count - copied, Available());
    std::memcpy(out + copied, Bytes_ + Begin_, take);
    Begin_ += take;
    copied += take;
  }
  return copied;
}

std::uint64_t TLineReader::SkipLine() {
  FollowMapping();
  std::uint64_t skipped = 0;
  while (Available() > 0 || Fill()) {
    const char* start = Bytes_ + Begin_;
    if (const void* feed = std::memchr(start, '\n', Available())) {
      const std::size_t length = static_cast<const char*>(feed) - start + 1;
      Begin_ += length;
      return skipped + length;
    }
    skipped += Available();
    Begin_ = End_;
  }
  return skipped;
}

std::uint64_t TLineReader::SkipLinesUntil(std::string_view separator, std::uint64_t limit) {
  FollowMapping();
  std::uint64_t lines = 0;
  std::uint64_t remaining = limit;
  bool midLine = false;
  // Enough bytes to see a whole separator at the first line start.
  const std::size_t wanted = separator.size() + 1;
  while (remaining > 0) {
    while (Available() <= wanted && Fill()) {
    }
    const std::size_t available = Available();
    if (available == 0) break;
    const char* start = Bytes_ + Begin_;
    if (!midLine && StartsWithSeparator(start, available, separator)) break;
    std::size_t scanned = remaining < available ? static_cast<std::size_t>(remaining) : available;
    // Before the end of the file, keep every line start that is looked at
    // far enough from the buffer's end to see a whole separator.
    if (!AtEnd_) scanned = std::min(scanned, available - separator.size() - 1);
    const TLineCount scan = CountLines(start, scanned, available, separator);
    lines += scan.LineFeeds;
    if (scan.Stop != TLineCount::kNoStop) {
      Begin_ += scan.Stop;
      midLine = false;
      break;
    }
    Begin_ += scanned;
    remaining -= scanned;
    midLine = start[scanned - 1] != '\n';
  }
  if (midLine) ++lines;
  return lines;
}

}  // namespace tolvane
