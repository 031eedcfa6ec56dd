#include "store/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "common/file_io.h"
#include "store/line_scan.h"

namespace tolvane {
namespace {

// Spare bytes behind the buffer.
constexpr std::size_t kPadding = 64;
// Bytes stand in the buffer at places that agree with their file offsets in
// this many low bits: read() copies from the page cache about three times
// faster, on some machines, into a destination aligned like its source.
constexpr std::size_t kAlign = 64;

char* AllocateBuffer(std::size_t capacity) {
  return static_cast<char*>(::operator new[](capacity + kPadding, std::align_val_t{kAlign}));
}

bool StartsWithAt(const char* p, std::size_t readable, std::string_view prefix) {
  return readable >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// Reads up to `size` bytes at `offset`: the count, 0 at the end of the
// file, or -errno.
long ReadAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
  for (;;) {
    const ssize_t n = ::pread(fd, into, size, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -errno;
  }
}

// Room kept in front of the bytes read ahead, into which the bytes not yet
// read of the other buffer are copied when the two change places; far more
// than the part of a line left at a buffer's end.
std::size_t FrontRoom(std::size_t capacity) {
  return std::min<std::size_t>(64 * 1024, capacity / 4) / kAlign * kAlign;
}

}  // namespace

// A helper thread that does one read at a time for a reader reading ahead.
class TReadAhead {
 public:
  TReadAhead() : Thread_([this] { Run(); }) {}
  ~TReadAhead() {
    {
      const std::lock_guard lock(Mutex_);
      Stop_ = true;
    }
    Wake_.notify_one();
    Thread_.join();
  }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // Starts reading up to `size` bytes at `offset` into `into`.
  void Start(int fd, char* into, std::size_t size, std::uint64_t offset) {
    {
      const std::lock_guard lock(Mutex_);
      Job_ = TJob{fd, into, size, offset};
      Done_ = false;
    }
    Wake_.notify_one();
  }

  // Waits for the started read and gives what ReadAt gave.
  long Wait() {
    std::unique_lock lock(Mutex_);
    Finished_.wait(lock, [this] { return Done_; });
    return Result_;
  }

 private:
  struct TJob {
    int Fd;
    char* Into;
    std::size_t Size;
    std::uint64_t Offset;
  };

  void Run() {
    std::unique_lock lock(Mutex_);
    for (;;) {
      Wake_.wait(lock, [this] { return Stop_ || Job_.has_value(); });
      if (Stop_) return;
      const TJob job = *Job_;
      Job_.reset();
      lock.unlock();
      const long result = ReadAt(job.Fd, job.Into, job.Size, job.Offset);
      lock.lock();
      Result_ = result;
      Done_ = true;
      Finished_.notify_one();
    }
  }

  std::mutex Mutex_;
  std::condition_variable Wake_;
  std::condition_variable Finished_;
  std::optional<TJob> Job_;
  bool Done_ = false;
  bool Stop_ = false;
  long Result_ = 0;
  std::thread Thread_;  // last, so it starts when the rest is made
};

void TLineReader::TFreeBuffer::operator()(char* buffer) const {
  ::operator delete[](buffer, std::align_val_t{kAlign});
}

TLineReader::TLineReader(std::size_t bufferSize, TAccess access)
    : Buffer_(AllocateBuffer(std::max<std::size_t>(bufferSize, 256))),
      Capacity_(std::max<std::size_t>(bufferSize, 256)),
      Access_(access) {}

TLineReader::~TLineReader() {
  // The helper may still be writing into the spare buffer.
  DropReadAhead();
  if (Fd_ >= 0) ::close(Fd_);
}

void TLineReader::DropReadAhead() {
  if (!AheadPending_) return;
  [[maybe_unused]] const long dropped = Ahead_->Wait();
  AheadPending_ = false;
}

TResult TLineReader::Open(const std::string& path) {
  DropReadAhead();
  if (Fd_ >= 0) ::close(Fd_);
  Path_ = path;
  Valid_ = Begin_ = End_ = 0;
  BufferOffset_ = 0;
  AtEnd_ = false;
  Error_ = TResult();
  // A FIFO or a device is refused at once, not waited on or read forever.
  TProblem refused;
  errno = 0;
  Fd_ = OpenRegularFile(path, O_RDONLY, "The file is not open", refused);
  if (Fd_ < 0) {
    AtEnd_ = true;
    // The system's own words where open() failed, as callers quote them.
    return TProblem{TProblemKind::CannotOpen, path, 0,
                    errno != 0 ? SystemErrorText(errno) : std::string(kNotARegularFile)};
  }
  return {};
}

bool TLineReader::Seek(std::uint64_t offset) {
  if (offset >= BufferOffset_ + Valid_ && offset - BufferOffset_ <= End_) {
    Begin_ = static_cast<std::size_t>(offset - BufferOffset_);
    return true;
  }
  if (Fd_ < 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  DropReadAhead();
  BufferOffset_ = offset - offset % kAlign;
  Valid_ = Begin_ = End_ = static_cast<std::size_t>(offset % kAlign);
  AtEnd_ = false;
  return true;
}

void TLineReader::MakeRoom(std::size_t room) {
  if (const std::size_t shift = Begin_ - Begin_ % kAlign; shift > 0) {
    std::memmove(Buffer_.get() + Begin_ - shift, Buffer_.get() + Begin_, Available());
    BufferOffset_ += shift;
    End_ -= shift;
    Begin_ -= shift;
    Valid_ = Begin_;
  }
  if (Capacity_ - End_ >= room) return;
  // A line longer than the buffer: make room for all of it.
  const std::size_t grown = std::max(Capacity_ * 2, End_ + room);
  TBuffer bigger(AllocateBuffer(grown));
  std::memcpy(bigger.get(), Buffer_.get(), End_);
  Buffer_ = std::move(bigger);
  Capacity_ = grown;
}

bool TLineReader::TakeRead(long n) {
  if (n > 0) {
    End_ += static_cast<std::size_t>(n);
    return true;
  }
  if (n < 0 && Error_.Ok()) {
    Error_ = TProblem{TProblemKind::CannotRead, Path_, 0, "Cannot read the file: " + SystemErrorText(static_cast<int>(-n))};
  }
  AtEnd_ = true;
  return false;
}

bool TLineReader::Fill() {
  if (AtEnd_ || Fd_ < 0) return false;
  if (AheadPending_) return FillAhead();
  MakeRoom(1);
  const std::size_t room = Capacity_ - End_;
  const long n = ReadAt(Fd_, Buffer_.get() + End_, room, BufferOffset_ + End_);
  if (!TakeRead(n)) return false;
  // A read that filled the buffer leaves more of the file to come: the
  // helper starts on it while the caller works through these bytes.
  if (Access_ == TAccess::Sequential && static_cast<std::size_t>(n) == room) {
    try {
      if (!Ahead_) Ahead_ = std::make_unique<TReadAhead>();
      if (!Spare_) {
        Spare_.reset(AllocateBuffer(Capacity_));
        SpareCapacity_ = Capacity_;
      }
    } catch (const std::exception&) {
      Access_ = TAccess::Random;  // no thread or no memory: read as it comes
      return true;
    }
    StartAhead(BufferOffset_ + End_);
  }
  return true;
}

void TLineReader::StartAhead(std::uint64_t offset) {
  AheadOffset_ = offset;
  // The room in front never reaches back past the file's start.
  const std::size_t front = static_cast<std::size_t>(
      std::min<std::uint64_t>(FrontRoom(SpareCapacity_), offset - offset % kAlign));
  SpareAt_ = front + static_cast<std::size_t>(offset % kAlign);
  Ahead_->Start(Fd_, Spare_.get() + SpareAt_, SpareCapacity_ - SpareAt_, offset);
  AheadPending_ = true;
}

bool TLineReader::FillAhead() {
  const long n = Ahead_->Wait();
  AheadPending_ = false;
  if (n <= 0) return TakeRead(n);
  const auto got = static_cast<std::size_t>(n);
  const std::size_t requested = SpareCapacity_ - SpareAt_;
  const std::size_t unread = Available();
  if (unread <= SpareAt_) {
    // The buffers change places, the unread bytes going just in front of
    // the new ones; the old buffer takes the next read.
    std::memcpy(Spare_.get() + SpareAt_ - unread, Buffer_.get() + Begin_, unread);
    std::swap(Buffer_, Spare_);
    std::swap(Capacity_, SpareCapacity_);
    Begin_ = Valid_ = SpareAt_ - unread;
    End_ = SpareAt_ + got;
    BufferOffset_ = AheadOffset_ - SpareAt_;
  } else {
    MakeRoom(got);
    std::memcpy(Buffer_.get() + End_, Spare_.get() + SpareAt_, got);
    End_ += got;
  }
  if (got == requested) StartAhead(AheadOffset_ + got);
  return true;
}

bool TLineReader::NextLine(std::string_view& line, std::uint64_t limit) {
  if (limit == 0) return false;
  std::size_t searched = 0;
  for (;;) {
    const std::size_t available = Available();
    const std::size_t bounded =
        limit < available ? static_cast<std::size_t>(limit) : available;
    const char* start = Buffer_.get() + Begin_;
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
      line = std::string_view(Buffer_.get() + Begin_, Available());
      Begin_ = End_;
      return true;
    }
  }
}

std::string_view TLineReader::Peek(std::size_t wanted) {
  while (Available() < wanted && Fill()) {
  }
  return {Buffer_.get() + Begin_, Available()};
}

std::size_t TLineReader::ReadBytes(char* out, std::size_t count) {
  std::size_t copied = 0;
  while (copied < count) {
    if (Available() == 0 && !Fill()) break;
    const std::size_t take = std::min(count - copied, Available());
    std::memcpy(out + copied, Buffer_.get() + Begin_, take);
    Begin_ += take;
    copied += take;
  }
  return copied;
}

std::uint64_t TLineReader::SkipLinesUntil(std::string_view separator, std::uint64_t limit) {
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
    const char* start = Buffer_.get() + Begin_;
    if (!midLine && !separator.empty() && StartsWithAt(start, available, separator)) break;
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
