// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_finder.h"

#include <cstring>

#include "common/ascii_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {
namespace {

// Searches for a text prepared once in the constructor. Find picks candidate places by the text's
// first and last bytes and lets EqualAt confirm them. When case is ignored, Text_ is already
// lowered, so EqualAt lowers only the haystack's side. EqualAt checks no bounds: Find and StartOf
// first make sure that Text_.size() bytes are there.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

TTextFinder::TTextFinder(std::string_view text, bool matchCase)
    : Text_(matchCase ? std::string(text) : AsciiLowered(text)), MatchCase_(matchCase) {
  for (const char c : Text_) NonAscii_ = NonAscii_ || static_cast<unsigned char>(c) >= 0x80;
  if (Text_.empty()) return;
  // Only letters are folded. Setting bit 0x20 in "@" (0x40) gives 0x60, so a text starting with
  // "@" would no longer match itself.
  FoldFirst_ = !matchCase && IsAsciiLetter(Text_.front());
  FoldLast_ = !matchCase && IsAsciiLetter(Text_.back());
  First_ = static_cast<unsigned char>(Text_.front());
  Last_ = static_cast<unsigned char>(Text_.back());
}

bool TTextFinder::EqualAt(const char* at) const {
  if (MatchCase_) return std::memcmp(at, Text_.data(), Text_.size()) == 0;
  for (std::size_t k = 0; k < Text_.size(); ++k) {
    if (AsciiLower(at[k]) != Text_[k]) return false;
  }
  return true;
}

bool TTextFinder::StartOf(std::string_view haystack) const {
  return haystack.size() >= Text_.size() && EqualAt(haystack.data());
}

std::size_t TTextFinder::Find(std::string_view haystack) const {
  const std::size_t size = Text_.size();
  if (size == 0) return 0;
  if (size > haystack.size()) return std::string_view::npos;
  const char* const bytes = haystack.data();
  // The two returns above keep this subtraction, and size - 1 below, from wrapping around.
  const std::size_t lastStart = haystack.size() - size;
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen places at once: their first bytes and, size - 1 further on,
  // their last bytes, each made small when its letter's case is ignored.
  const __m128i first = _mm_set1_epi8(static_cast<char>(First_));
  const __m128i last = _mm_set1_epi8(static_cast<char>(Last_));
  const __m128i foldFirst = _mm_set1_epi8(FoldFirst_ ? 0x20 : 0);
  const __m128i foldLast = _mm_set1_epi8(FoldLast_ ? 0x20 : 0);
  // The load of last bytes ends at at + size + 14, which this condition keeps inside the haystack.
  // With 20 bytes and a text of 3, lastStart is 17: one block covers places 0 to 15, and the loop
  // after it takes 16 and 17.
  for (; at + 15 <= lastStart; at += 16) {
    const __m128i firsts = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)), foldFirst);
    const __m128i lasts =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + size - 1)), foldLast);
    auto both = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(firsts, first), _mm_cmpeq_epi8(lasts, last))));
    // The lowest bit is the earliest place, so the first match confirmed is the leftmost.
    while (both != 0) {
      const auto bit = static_cast<std::size_t>(__builtin_ctz(both));
      if (EqualAt(bytes + at + bit)) return at + bit;
      both &= both - 1;
    }
  }
#endif
  for (; at <= lastStart; ++at) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if ((FoldFirst_ ? (c | 0x20) : c) == First_ && EqualAt(bytes + at)) return at;
  }
  return std::string_view::npos;
}

}  // namespace tolvane
