// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' model of the article order, written plainly, against which the
// index's own fast order is checked.
#pragma once

#include <algorithm>
#include <string_view>

#include "common/ascii_text.h"
#include "store/index/article.h"
#include "store/index/article_index.h"

namespace tolvane::test {

// Key x before key y, comparing bytes with a to z taken as A to Z; a
// shorter key that matches the start of a longer one comes first.
inline bool KeyOrdersBefore(std::string_view x, std::string_view y) {
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto cx = static_cast<unsigned char>(AsciiUpper(x[i]));
    const auto cy = static_cast<unsigned char>(AsciiUpper(y[i]));
    if (cx != cy) return cx < cy;
  }
  return x.size() < y.size();
}

// a's sort key before b's.
inline bool ArticleOrdersBefore(const TArticle& a, const TArticle& b) {
  return KeyOrdersBefore(SubjectSortKey(a.Subject()), SubjectSortKey(b.Subject()));
}

}  // namespace tolvane::test
