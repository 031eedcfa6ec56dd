#include "store/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvane {
namespace {

// Spare bytes behind the buffer so that wide loads near its end stay inside
// the allocation.
constexpr std::size_t kPadding = 64;
// Bytes the block scanner wants to see beyond a position before it uses
// wide loads there.
constexpr std::size_t kLookAhead = 66;

struct TScan {
  std::uint64_t LineFeeds = 0;
  std::size_t Stop = std::string_view::npos;  // start of a separator line
};

bool StartsWithAt(const char* p, std::size_t readable, std::string_view prefix) {
  return readable >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// Counts the line feeds in p[0, n). With a separator, stops at the first
// line start p[i + 1] (after a line feed at i < n) whose bytes begin with
// it; `readable` bytes from p on may be looked at.
TScan ScanLines(const char* p, std::size_t n, std::size_t readable, std::string_view separator) {
  TScan scan;
  std::size_t i = 0;
  const bool check = !separator.empty();
#ifdef __SSE2__
  // Sixty-four bytes a step: line feeds are counted with byte-wise
  // subtraction and summed every 63 steps; a line start whose first two
  // bytes match the separator sends that one step to the exact test below.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i first = _mm_set1_epi8(check ? separator[0] : 0);
  const __m128i second = _mm_set1_epi8(separator.size() > 1 ? separator[1] : 0);
  const bool twoBytes = separator.size() > 1;
  const __m128i zero = _mm_setzero_si128();
  __m128i counts = zero;
  int steps = 0;
  auto drain = [&] {
    const __m128i sums = _mm_sad_epu8(counts, zero);
    scan.LineFeeds += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
                      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    counts = zero;
    steps = 0;
  };
  while (i + 64 <= n && i + kLookAhead <= readable) {
    const char* q = p + i;
    const __m128i e0 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), lineFeed);
    const __m128i e1 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16)), lineFeed);
    const __m128i e2 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 32)), lineFeed);
    const __m128i e3 = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 48)), lineFeed);
    if (check) {
      auto candidates = [&](const __m128i& feeds, int at) {
        __m128i c = _mm_and_si128(
            feeds, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at + 1)), first));
        if (twoBytes) {
          c = _mm_and_si128(
              c, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at + 2)), second));
        }
        return c;
      };
      const __m128i any = _mm_or_si128(_mm_or_si128(candidates(e0, 0), candidates(e1, 16)),
                                       _mm_or_si128(candidates(e2, 32), candidates(e3, 48)));
      if (_mm_movemask_epi8(any) != 0) {
        for (std::size_t j = i; j < i + 64; ++j) {
          if (p[j] != '\n') continue;
          ++scan.LineFeeds;
          if (StartsWithAt(p + j + 1, readable - j - 1, separator)) {
            drain();
            scan.Stop = j + 1;
            return scan;
          }
        }
        i += 64;
        continue;
      }
    }
    counts = _mm_sub_epi8(counts, e0);
    counts = _mm_sub_epi8(counts, e1);
    counts = _mm_sub_epi8(counts, e2);
    counts = _mm_sub_epi8(counts, e3);
    if (++steps == 63) drain();
    i += 64;
  }
  drain();
#endif
  for (; i < n; ++i) {
    if (p[i] != '\n') continue;
    ++scan.LineFeeds;
    if (check && StartsWithAt(p + i + 1, readable - i - 1, separator)) {
      scan.Stop = i + 1;
      return scan;
    }
  }
  return scan;
}

}  // namespace

TLineReader::TLineReader(std::size_t bufferSize)
    : Buffer_(new char[std::max<std::size_t>(bufferSize, 256) + kPadding]),
      Capacity_(std::max<std::size_t>(bufferSize, 256)) {}

TLineReader::~TLineReader() {
  if (Fd_ >= 0) ::close(Fd_);
}

TResult TLineReader::Open(const std::string& path) {
  if (Fd_ >= 0) ::close(Fd_);
  Path_ = path;
  Begin_ = End_ = 0;
  BufferOffset_ = 0;
  AtEnd_ = false;
  Error_ = TResult();
  Fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd_ < 0) {
    AtEnd_ = true;
    return TProblem{TProblemKind::CannotOpen, path, 0, SystemErrorText(errno)};
  }
  return {};
}

bool TLineReader::Seek(std::uint64_t offset) {
  if (offset >= BufferOffset_ && offset - BufferOffset_ <= End_) {
    Begin_ = static_cast<std::size_t>(offset - BufferOffset_);
    return true;
  }
  if (Fd_ < 0 || ::lseek(Fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  BufferOffset_ = offset;
  Begin_ = End_ = 0;
  AtEnd_ = false;
  return true;
}

bool TLineReader::Fill() {
  if (AtEnd_ || Fd_ < 0) return false;
  if (Begin_ > 0) {
    std::memmove(Buffer_.get(), Buffer_.get() + Begin_, Available());
    BufferOffset_ += Begin_;
    End_ -= Begin_;
    Begin_ = 0;
  }
  if (End_ == Capacity_) {
    // A line longer than the buffer: make room for all of it.
    const std::size_t grown = Capacity_ * 2;
    std::unique_ptr<char[]> bigger(new char[grown + kPadding]);
    std::memcpy(bigger.get(), Buffer_.get(), End_);
    Buffer_ = std::move(bigger);
    Capacity_ = grown;
  }
  for (;;) {
    const ssize_t n = ::read(Fd_, Buffer_.get() + End_, Capacity_ - End_);
    if (n > 0) {
      End_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && Error_.Ok()) {
      Error_ = TProblem{TProblemKind::CannotRead, Path_, 0, "Cannot read the file: " + SystemErrorText(errno)};
    }
    AtEnd_ = true;
    return false;
  }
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

bool TLineReader::NextStartsWith(std::string_view prefix) {
  while (Available() < prefix.size() && Fill()) {
  }
  return StartsWithAt(Buffer_.get() + Begin_, Available(), prefix);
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
  const std::size_t wanted = separator.size() + kLookAhead;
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
    const TScan scan = ScanLines(start, scanned, available, separator);
    lines += scan.LineFeeds;
    if (scan.Stop != std::string_view::npos) {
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
