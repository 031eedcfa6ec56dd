// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/line_scan.h"

#include <cstring>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOLVANE_SCAN_X86 1
#endif

namespace tolvane {
namespace {

// The byte-at-a-time loops, which also finish what the wide loops leave.

void CountLinesFrom(const char* p, std::size_t i, std::size_t n, std::size_t readable, std::string_view separator,
                    TLineCount& count) {
  for (; i < n; ++i) {
    if (p[i] != '\n') continue;
    ++count.LineFeeds;
    if (StartsWithSeparator(p + i + 1, readable - i - 1, separator)) {
      count.Stop = i + 1;
      return;
    }
  }
}

}  // namespace

TLineMarks HeaderMarks(std::string_view separator) {
  TLineMarks marks;
  marks.Separator = separator.empty() ? '\n' : separator.front();
  return marks;
}

namespace {

// Whether the marked line at p[t] is one the scanner takes (or one too near
// n to tell). Marks compared with their 0x20 bit set also find lines that
// begin with a '*', which are not.
inline bool IsTakenHeaderLine(const char* p, std::size_t t, std::size_t n, std::string_view separator) {
  if (p[t] == '\n') return true;
  if (p[t] == '*' && (separator.empty() || separator.front() != '*')) return false;
  if (n - t < kLongestHeaderName) return true;
  if (HeaderNameAt(p + t, n - t).Field != THeaderField::None) return true;
  return StartsWithSeparator(p + t, n - t, separator);
}

std::size_t NextHeaderLineFrom(const char* p, std::size_t i, std::size_t n, const TLineMarks& marks,
                               std::string_view separator) {
  for (; i + 1 < n; ++i) {
    if (p[i] == '\n' && marks.Has(p[i + 1]) && IsTakenHeaderLine(p, i + 1, n, separator)) return i + 1;
  }
  return n;
}

TLineCount CountLinesBytes(const char* p, std::size_t n, std::size_t readable, std::string_view separator) {
  TLineCount count;
  CountLinesFrom(p, 0, n, readable, separator, count);
  return count;
}

std::size_t NextHeaderLineBytes(const char* p, std::size_t from, std::size_t n, std::string_view separator) {
  return NextHeaderLineFrom(p, from, n, HeaderMarks(separator), separator);
}

TFieldLines FieldLinesBytes(const char* /*p*/, std::size_t /*looked*/, std::size_t /*readable*/) { return {}; }

#ifdef TOLVANE_SCAN_X86

namespace sse2 {

#define SCAN_FN [[maybe_unused]] inline

using TByte = __m128i;
// The header walker's marks (the line feed and six letters, with their
// 0x20 bit set) each compared alone.
struct TMarks {
  __m128i Folded[std::size(TLineMarks::kFolded)];
  __m128i Separator;
};

SCAN_FN TByte MakeByte(char c) { return _mm_set1_epi8(c); }
SCAN_FN TMarks MakeMarks(const TLineMarks& m) {
  TMarks marks;
  for (std::size_t k = 0; k < std::size(TLineMarks::kFolded); ++k)
    marks.Folded[k] = _mm_set1_epi8(TLineMarks::kFolded[k]);
  marks.Separator = _mm_set1_epi8(m.Separator);
  return marks;
}
SCAN_FN __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
SCAN_FN __m128i Feeds(const char* p) { return _mm_cmpeq_epi8(Load(p), _mm_set1_epi8('\n')); }
SCAN_FN __m128i Marked(const char* p, const TMarks& m) {
  const __m128i v = Load(p);
  const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
  __m128i marked = _mm_cmpeq_epi8(v, m.Separator);
  for (const __m128i& mark : m.Folded) marked = _mm_or_si128(marked, _mm_cmpeq_epi8(folded, mark));
  return marked;
}
SCAN_FN std::uint64_t Bits(__m128i a, __m128i b, __m128i c, __m128i d) {
  return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(b))) << 16 |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << 32 |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(d))) << 48;
}
SCAN_FN std::uint64_t LineFeedBits(const char* p) {
  return Bits(Feeds(p), Feeds(p + 16), Feeds(p + 32), Feeds(p + 48));
}
SCAN_FN std::uint64_t ByteBits(const char* p, TByte b) {
  return Bits(_mm_cmpeq_epi8(Load(p), b), _mm_cmpeq_epi8(Load(p + 16), b), _mm_cmpeq_epi8(Load(p + 32), b),
              _mm_cmpeq_epi8(Load(p + 48), b));
}
SCAN_FN std::uint64_t MarkBits(const char* p, const TMarks& m) {
  return Bits(Marked(p, m), Marked(p + 16, m), Marked(p + 32, m), Marked(p + 48, m));
}
SCAN_FN bool AnyLineStartsWith(const char* p, TByte b, std::size_t blocks) {
  __m128i any = _mm_setzero_si128();
  // Unrolled: the body counter calls this for every 128 bytes.
#pragma GCC unroll 8
  for (std::size_t k = 0; k < 64 * blocks; k += 16)
    any = _mm_or_si128(any, _mm_and_si128(Feeds(p + k), _mm_cmpeq_epi8(Load(p + k + 1), b)));
  return _mm_movemask_epi8(any) != 0;
}
SCAN_FN bool AnyLineStartsMarked(const char* p, const TMarks& m) {
  __m128i any = _mm_setzero_si128();
  for (int k = 0; k < 64; k += 16) any = _mm_or_si128(any, _mm_and_si128(Feeds(p + k), Marked(p + k + 1, m)));
  return _mm_movemask_epi8(any) != 0;
}

// Line feeds counted as bytes of -1 subtracted lane by lane, summed into
// the total before a lane can reach 256: a block of 64 bytes adds at most
// 4 to a lane, and at most 63 blocks are held.
class TLineFeedCounter {
 public:
  SCAN_FN void Add(const char* p) {
    for (int k = 0; k < 64; k += 16) Lanes_ = _mm_sub_epi8(Lanes_, Feeds(p + k));
    if (++Steps_ >= 62) Drain();
  }
  SCAN_FN void AddTwo(const char* p) {
    for (int k = 0; k < 128; k += 16) Lanes_ = _mm_sub_epi8(Lanes_, Feeds(p + k));
    if ((Steps_ += 2) >= 62) Drain();
  }
  SCAN_FN std::uint64_t Take() {
    Drain();
    const std::uint64_t total = Total_;
    Total_ = 0;
    return total;
  }

 private:
  SCAN_FN void Drain() {
    const __m128i sums = _mm_sad_epu8(Lanes_, _mm_setzero_si128());
    Total_ += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
              static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    Lanes_ = _mm_setzero_si128();
    Steps_ = 0;
  }

  __m128i Lanes_ = _mm_setzero_si128();
  int Steps_ = 0;
  std::uint64_t Total_ = 0;
};

#include "store/index/line_scan_loops.inc"
#undef SCAN_FN

}  // namespace sse2

namespace avx2 {

#define SCAN_FN [[maybe_unused]] __attribute__((target("avx2,popcnt"))) inline

using TByte = __m256i;
// The folded marks looked up by their low four bits, so one compare tells
// them all: each byte of `Table` is the mark whose low bits are its place,
// or a byte whose low bits are not (which no byte looked up there equals).
// The separator's first byte is compared alone.
struct TMarks {
  __m256i Table, Separator;
};

SCAN_FN TByte MakeByte(char c) { return _mm256_set1_epi8(c); }
// The folded header marks (0x2A for the line feed, f, s, m, r, i, d) differ
// in their low four bits and are ASCII, which the table needs.
// The table, made once.
struct TMarkTable {
  alignas(16) char Bytes[16];
  constexpr TMarkTable() : Bytes() {
    for (int k = 0; k < 16; ++k) Bytes[k] = static_cast<char>(~k & 0x0F);
    for (const char mark : TLineMarks::kFolded) Bytes[mark & 0x0F] = mark;
  }
};
constexpr TMarkTable kMarkTable;

SCAN_FN TMarks MakeMarks(const TLineMarks& m) {
  const __m128i half = _mm_load_si128(reinterpret_cast<const __m128i*>(kMarkTable.Bytes));
  return {_mm256_broadcastsi128_si256(half), _mm256_set1_epi8(m.Separator)};
}
SCAN_FN __m256i Load(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
SCAN_FN __m256i Feeds(const char* p) { return _mm256_cmpeq_epi8(Load(p), _mm256_set1_epi8('\n')); }
SCAN_FN __m256i Marked(const char* p, const TMarks& m) {
  // A byte with its high bit set looks up zero, which it is not.
  const __m256i v = Load(p);
  const __m256i folded = _mm256_or_si256(v, _mm256_set1_epi8(0x20));
  return _mm256_or_si256(_mm256_cmpeq_epi8(folded, _mm256_shuffle_epi8(m.Table, folded)),
                         _mm256_cmpeq_epi8(v, m.Separator));
}
SCAN_FN std::uint64_t Bits(__m256i a, __m256i b) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(b))) << 32;
}
SCAN_FN std::uint64_t LineFeedBits(const char* p) { return Bits(Feeds(p), Feeds(p + 32)); }
SCAN_FN std::uint64_t ByteBits(const char* p, TByte b) {
  return Bits(_mm256_cmpeq_epi8(Load(p), b), _mm256_cmpeq_epi8(Load(p + 32), b));
}
SCAN_FN std::uint64_t MarkBits(const char* p, const TMarks& m) { return Bits(Marked(p, m), Marked(p + 32, m)); }
SCAN_FN bool AnyLineStartsWith(const char* p, TByte b, std::size_t blocks) {
  __m256i any = _mm256_setzero_si256();
  // Unrolled: the body counter calls this for every 128 bytes.
#pragma GCC unroll 4
  for (std::size_t k = 0; k < 64 * blocks; k += 32)
    any = _mm256_or_si256(any, _mm256_and_si256(Feeds(p + k), _mm256_cmpeq_epi8(Load(p + k + 1), b)));
  return _mm256_testz_si256(any, any) == 0;
}
SCAN_FN bool AnyLineStartsMarked(const char* p, const TMarks& m) {
  const __m256i low = _mm256_and_si256(Feeds(p), Marked(p + 1, m));
  const __m256i high = _mm256_and_si256(Feeds(p + 32), Marked(p + 33, m));
  const __m256i any = _mm256_or_si256(low, high);
  return _mm256_testz_si256(any, any) == 0;
}

// Line feeds counted as bytes of -1 subtracted lane by lane, summed into
// the total before a lane can reach 256: a block of 64 bytes adds at most
// 2 to a lane, and at most 127 blocks are held.
class TLineFeedCounter {
 public:
  SCAN_FN TLineFeedCounter() : Lanes_(_mm256_setzero_si256()) {}
  SCAN_FN void Add(const char* p) {
    Lanes_ = _mm256_sub_epi8(_mm256_sub_epi8(Lanes_, Feeds(p)), Feeds(p + 32));
    if (++Steps_ >= 126) Drain();
  }
  SCAN_FN void AddTwo(const char* p) {
    const __m256i low = _mm256_add_epi8(Feeds(p), Feeds(p + 32));
    Lanes_ = _mm256_sub_epi8(Lanes_, _mm256_add_epi8(low, _mm256_add_epi8(Feeds(p + 64), Feeds(p + 96))));
    if ((Steps_ += 2) >= 126) Drain();
  }
  SCAN_FN std::uint64_t Take() {
    Drain();
    const std::uint64_t total = Total_;
    Total_ = 0;
    return total;
  }

 private:
  SCAN_FN void Drain() {
    const __m256i sums = _mm256_sad_epu8(Lanes_, _mm256_setzero_si256());
    const __m128i pairs = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    Total_ += static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs)) +
              static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pairs, pairs)));
    Lanes_ = _mm256_setzero_si256();
    Steps_ = 0;
  }

  __m256i Lanes_;
  int Steps_ = 0;
  std::uint64_t Total_ = 0;
};

#include "store/index/line_scan_loops.inc"
#undef SCAN_FN

}  // namespace avx2

#endif  // TOLVANE_SCAN_X86

bool Avx2Runs() {
#ifdef TOLVANE_SCAN_X86
  static const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return runs;
#else
  return false;
#endif
}

}  // namespace

bool ScanPathRuns(TScanPath path) {
  switch (path) {
    case TScanPath::Bytes:
      return true;
    case TScanPath::Sse2:
#ifdef TOLVANE_SCAN_X86
      return true;
#else
      return false;
#endif
    case TScanPath::Avx2:
      return Avx2Runs();
  }
  return false;
}

TScanPath WidestScanPath() {
  static const TScanPath widest = ScanPathRuns(TScanPath::Avx2)   ? TScanPath::Avx2
                                  : ScanPathRuns(TScanPath::Sse2) ? TScanPath::Sse2
                                                                  : TScanPath::Bytes;
  return widest;
}

const TScanLoops& ScanLoopsOf(TScanPath path) {
#ifdef TOLVANE_SCAN_X86
  static const TScanLoops avx2Loops{avx2::CountLinesWide, avx2::NextHeaderLineWide, avx2::FieldLinesWide};
  static const TScanLoops sse2Loops{sse2::CountLinesWide, sse2::NextHeaderLineWide, sse2::FieldLinesWide};
  if (path == TScanPath::Avx2) return avx2Loops;
  if (path == TScanPath::Sse2) return sse2Loops;
#endif
  static const TScanLoops byteLoops{CountLinesBytes, NextHeaderLineBytes, FieldLinesBytes};
  return byteLoops;
}

TLineCount CountLines(const char* p, std::size_t n, std::size_t readable, std::string_view separator, TScanPath path) {
  return ScanLoopsOf(path).CountLines(p, n, readable, separator);
}

std::size_t NextHeaderLine(const char* p, std::size_t from, std::size_t n, std::string_view separator, TScanPath path) {
  return ScanLoopsOf(path).NextHeaderLine(p, from, n, separator);
}

}  // namespace tolvane
