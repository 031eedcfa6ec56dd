#include "store/header_walker.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvane {

std::size_t NextMarkedLine(const char* p, std::size_t from, std::size_t n, const TLineMarks& marks) {
  std::size_t i = from;
#ifdef __SSE2__
  // Thirty-two line-feed positions a step: the bytes at i and the bytes
  // after them, compared at once; a set bit in the mask is a line feed
  // followed by a marked byte.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i m0 = _mm_set1_epi8(marks.Marks[0]);
  const __m128i m1 = _mm_set1_epi8(marks.Marks[1]);
  const __m128i m2 = _mm_set1_epi8(marks.Marks[2]);
  const __m128i m3 = _mm_set1_epi8(marks.Marks[3]);
  auto found = [&](const char* q) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    const __m128i marked = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(after, m0), _mm_cmpeq_epi8(after, m1)),
                                        _mm_or_si128(_mm_cmpeq_epi8(after, m2), _mm_cmpeq_epi8(after, m3)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(bytes, lineFeed), marked)));
  };
  while (i + 33 <= n) {
    const unsigned bits = found(p + i) | found(p + i + 16) << 16;
    if (bits != 0) return i + static_cast<std::size_t>(__builtin_ctz(bits)) + 1;
    i += 32;
  }
#endif
  for (; i + 1 < n; ++i) {
    if (p[i] == '\n' && marks.Has(p[i + 1])) return i + 1;
  }
  return n;
}

}  // namespace tolvane
