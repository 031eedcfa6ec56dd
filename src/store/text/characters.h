// SPDX-License-Identifier: GPL-3.0-or-later
// Characters as the article list counts them: a code point with the marks
// that follow it (an accent written as a combining mark, a skin tone, what
// a zero-width joiner joins), so that "e" and a combining acute accent are
// one character, as "é" is.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

inline constexpr char32_t kZeroWidthJoiner = 0x200D;

// True for a code point that belongs to the one before it: a combining
// mark, a variation selector, a skin tone, the zero-width non-joiner, a tag
// character.
[[nodiscard]] bool AttachesToBase(char32_t c);

namespace characters_detail {
std::size_t CutLongText(std::string_view text, std::size_t characters, std::size_t mostBytes);
}

// The number of leading bytes of UTF-8 `text` that hold at most
// `characters` characters, each whole with its marks, in at most
// `mostBytes` bytes: where the bytes run out first, the cut falls before
// the character that would not fit, or among the marks of a character
// that would not fit with all of them. A byte that is not UTF-8 counts as
// a character. Inline for the list's texts, which mostly fit as they stand.
[[nodiscard]] inline std::size_t CutOnCharacters(std::string_view text, std::size_t characters, std::size_t mostBytes) {
  // Every byte starts a character at most.
  if (text.size() <= characters && text.size() <= mostBytes) return text.size();
  return characters_detail::CutLongText(text, characters, mostBytes);
}

}  // namespace tolvane
