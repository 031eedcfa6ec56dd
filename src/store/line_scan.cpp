/*
 * Counts line feeds and finds line starts in a block of bytes, either one byte at a time or 64
 * bytes at a time with SSE2 or AVX2. The wide loops come from one .inc file included twice, in the
 * namespaces sse2 and avx2, each of which first defines vector types and helpers under the same
 * names. CountLines and NextMarkedLine pick a loop by the path they are given. Results are offsets
 * from the block's start.
 */
#include "store/line_scan.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOLVANE_SCAN_X86 1
#endif

namespace tolvane {
namespace {

// The first byte is known to match; the last one tells most other lines
// apart without a call.
bool IsSeparatorAt(const char* p, std::size_t readable, std::string_view separator) {
  // An empty separator must be ruled out by the caller, since size - 1 would wrap. The length test
  // comes first so that p[size - 1] is not read beyond the readable bytes.
  const std::size_t size = separator.size();
  return readable >= size && p[size - 1] == separator[size - 1] && std::memcmp(p, separator.data(), size) == 0;
}

// The byte-at-a-time loops, which also finish what the wide loops leave.

void CountLinesFrom(const char* p, std::size_t i, std::size_t n, std::size_t readable, std::string_view separator,
                    TLineCount& count) {
  // Line feeds are looked for in the first n bytes, but a separator may reach on into the readable
  // ones, so readable must be at least n. With "a\nFrom ", n = 2, readable = 7 and the separator
  // "From ", the feed at 1 leaves 5 readable bytes and Stop becomes 2. A separator at p[0] goes
  // unnoticed, as no feed stands before it.
  for (; i < n; ++i) {
    if (p[i] != '\n') continue;
    ++count.LineFeeds;
    if (!separator.empty() && IsSeparatorAt(p + i + 1, readable - i - 1, separator)) {
      count.Stop = i + 1;
      return;
    }
  }
}

std::size_t NextMarkedLineFrom(const char* p, std::size_t i, std::size_t n, const TLineMarks& marks) {
  // The marked byte must itself lie before n, so a line feed at n - 1 finds nothing and a result
  // of n can only mean none. For "ab\n>x" with '>' marked, n = 5 gives 3.
  for (; i + 1 < n; ++i) {
    if (p[i] == '\n' && marks.Has(p[i + 1])) return i + 1;
  }
  return n;
}

#ifdef TOLVANE_SCAN_X86

namespace sse2 {

#define SCAN_FN [[maybe_unused]] inline

using TByte = __m128i;
struct TMarks {
  __m128i M0, M1, M2, M3;
};

SCAN_FN TByte MakeByte(char c) { return _mm_set1_epi8(c); }
SCAN_FN TMarks MakeMarks(const TLineMarks& m) {
  return {_mm_set1_epi8(m.Marks[0]), _mm_set1_epi8(m.Marks[1]), _mm_set1_epi8(m.Marks[2]), _mm_set1_epi8(m.Marks[3])};
}
SCAN_FN __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Bit i of the result stands for byte i of the 64: a match in byte 4 of b sets bit 20. Each mask
// is widened to 64 bits before its shift, as an int cannot be shifted by 32 or 48.
SCAN_FN std::uint64_t Bits(__m128i a, __m128i b, __m128i c, __m128i d) {
  return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(b))) << 16 |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << 32 |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(d))) << 48;
}
SCAN_FN __m128i Feeds(__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')); }
SCAN_FN __m128i Marked(__m128i v, const TMarks& m) {
  return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, m.M0), _mm_cmpeq_epi8(v, m.M1)),
                      _mm_or_si128(_mm_cmpeq_epi8(v, m.M2), _mm_cmpeq_epi8(v, m.M3)));
}
// Reads exactly 64 bytes, all of which must be readable; p needs no alignment.
SCAN_FN std::uint64_t LineFeedBits(const char* p) {
  return Bits(Feeds(Load(p)), Feeds(Load(p + 16)), Feeds(Load(p + 32)), Feeds(Load(p + 48)));
}
// Both masks number the bytes alike, so a line feed directly followed by the byte shows as bit i
// in feeds and bit i + 1 in bytes.
SCAN_FN void LineFeedAndByteBits(const char* p, TByte byte, std::uint64_t& feeds, std::uint64_t& bytes) {
  const __m128i a = Load(p), b = Load(p + 16), c = Load(p + 32), d = Load(p + 48);
  feeds = Bits(Feeds(a), Feeds(b), Feeds(c), Feeds(d));
  bytes = Bits(_mm_cmpeq_epi8(a, byte), _mm_cmpeq_epi8(b, byte), _mm_cmpeq_epi8(c, byte), _mm_cmpeq_epi8(d, byte));
}
SCAN_FN void LineFeedAndMarkBits(const char* p, const TMarks& marks, std::uint64_t& feeds, std::uint64_t& marked) {
  const __m128i a = Load(p), b = Load(p + 16), c = Load(p + 32), d = Load(p + 48);
  feeds = Bits(Feeds(a), Feeds(b), Feeds(c), Feeds(d));
  marked = Bits(Marked(a, marks), Marked(b, marks), Marked(c, marks), Marked(d, marks));
}
// Set bits without the popcnt instruction, which SSE2 does not promise.
SCAN_FN int Ones(std::uint64_t x) {
  // Sums bits in ever wider fields: pairs, then fours, then bytes; the multiplication adds the
  // eight bytes up in the top one. With all bits set each byte holds 8, and the total of 64 still
  // fits.
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

#include "store/line_scan_loops.inc"
#undef SCAN_FN

}  // namespace sse2

namespace avx2 {

// The target attribute lets these functions use AVX2 and popcnt even when the rest of the program
// is built for a plainer processor, so they may run only where Avx2Runs() is true.
#define SCAN_FN [[maybe_unused]] __attribute__((target("avx2,popcnt"))) inline

using TByte = __m256i;
struct TMarks {
  __m256i M0, M1, M2, M3;
};

SCAN_FN TByte MakeByte(char c) { return _mm256_set1_epi8(c); }
SCAN_FN TMarks MakeMarks(const TLineMarks& m) {
  return {_mm256_set1_epi8(m.Marks[0]), _mm256_set1_epi8(m.Marks[1]), _mm256_set1_epi8(m.Marks[2]),
          _mm256_set1_epi8(m.Marks[3])};
}
SCAN_FN __m256i Load(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
// The cast to 32 unsigned bits matters: a match in byte 31 makes the int mask negative, and sign
// extension would then set all the upper 32 bits.
SCAN_FN std::uint64_t Bits(__m256i a, __m256i b) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(b))) << 32;
}
SCAN_FN __m256i Feeds(__m256i v) { return _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')); }
SCAN_FN __m256i Marked(__m256i v, const TMarks& m) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, m.M0), _mm256_cmpeq_epi8(v, m.M1)),
                         _mm256_or_si256(_mm256_cmpeq_epi8(v, m.M2), _mm256_cmpeq_epi8(v, m.M3)));
}
SCAN_FN std::uint64_t LineFeedBits(const char* p) { return Bits(Feeds(Load(p)), Feeds(Load(p + 32))); }
SCAN_FN void LineFeedAndByteBits(const char* p, TByte byte, std::uint64_t& feeds, std::uint64_t& bytes) {
  const __m256i a = Load(p), b = Load(p + 32);
  feeds = Bits(Feeds(a), Feeds(b));
  bytes = Bits(_mm256_cmpeq_epi8(a, byte), _mm256_cmpeq_epi8(b, byte));
}
SCAN_FN void LineFeedAndMarkBits(const char* p, const TMarks& marks, std::uint64_t& feeds, std::uint64_t& marked) {
  const __m256i a = Load(p), b = Load(p + 32);
  feeds = Bits(Feeds(a), Feeds(b));
  marked = Bits(Marked(a, marks), Marked(b, marks));
}
SCAN_FN int Ones(std::uint64_t x) { return __builtin_popcountll(x); }

#include "store/line_scan_loops.inc"
#undef SCAN_FN

}  // namespace avx2

#endif  // TOLVANE_SCAN_X86

bool Avx2Runs() {
#ifdef TOLVANE_SCAN_X86
  // Both features are asked for because SCAN_FN turns both on. The answer is kept after the first
  // call.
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
      // Decided when the program is built, with no question to the processor, unlike AVX2 below.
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

TLineCount CountLines(const char* p, std::size_t n, std::size_t readable, std::string_view separator,
                      TScanPath path) {
#ifdef TOLVANE_SCAN_X86
  // The path is not checked here: the caller must pass one for which ScanPathRuns is true. Without
  // x86 support built in, every path ends in the byte loop.
  if (path == TScanPath::Avx2) return avx2::CountLinesWide(p, n, readable, separator);
  if (path == TScanPath::Sse2) return sse2::CountLinesWide(p, n, readable, separator);
#endif
  TLineCount count;
  CountLinesFrom(p, 0, n, readable, separator, count);
  return count;
}

std::size_t NextMarkedLine(const char* p, std::size_t from, std::size_t n, const TLineMarks& marks,
                           TScanPath path) {
#ifdef TOLVANE_SCAN_X86
  if (path == TScanPath::Avx2) return avx2::NextMarkedLineWide(p, from, n, marks);
  if (path == TScanPath::Sse2) return sse2::NextMarkedLineWide(p, from, n, marks);
#endif
  // A line starting at `from` itself is not found, since its line feed lies before the search; to
  // include it, start at least one byte earlier.
  return NextMarkedLineFrom(p, from, n, marks);
}

}  // namespace tolvane
