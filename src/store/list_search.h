// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a line in the packet and group windows' lists: type-ahead (what
// the user types names the start of a line) and Find (a text anywhere in
// an article's author or subject). Every search starts at a position and
// wraps around the end; letter case counts only outside ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

namespace tolvane {

class TArticleIndex;
class TGroup;

// The first article from `start` on whose subject, read as the order reads
// it (without one leading "Re: "), starts with `typed`; when none does, the
// first whose author does. Nothing for empty text or an empty index.
// With `lines`, the list shows the articles at those positions, line by
// line (sorted, or threads), and `start` and the answer are lines.
[[nodiscard]] std::optional<std::size_t> FindTypedArticle(const TArticleIndex& articles, std::size_t start,
                                                          std::string_view typed,
                                                          std::span<const std::uint32_t> lines = {});

// The first article from `start` on whose author or subject holds `text`;
// `lines` as above.
[[nodiscard]] std::optional<std::size_t> FindArticleContaining(const TArticleIndex& articles, std::size_t start,
                                                               std::string_view text,
                                                               std::span<const std::uint32_t> lines = {});

// The first area from `start` on whose name starts with `typed`.
[[nodiscard]] std::optional<std::size_t> FindTypedArea(const std::deque<TGroup>& areas, std::size_t start,
                                                       std::string_view typed);

}  // namespace tolvane
