// SPDX-License-Identifier: GPL-3.0-or-later
// What an article is known by in the read marks: its Message-ID as written,
// angle brackets included, or, for an article without one, a digest of its
// header lines written as "no-id:" and 16 hex digits, a form no Message-ID
// takes; and the 64-bit digest that the marks are looked up by.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

class TGroup;

struct TReadKey {
  std::uint64_t Digest = 0;
  std::string Text;  // the Message-ID as written, or the "no-id:" form
};

inline constexpr std::string_view kNoIdPrefix = "no-id:";

// The digest of a key's text: of the Message-ID (MessageIdDigest), or the
// one a "no-id:" form spells. Nothing for an empty text or a bad "no-id:".
[[nodiscard]] std::optional<std::uint64_t> ReadKeyDigest(std::string_view text);

// The "no-id:" form of the digest of an article without a Message-ID.
[[nodiscard]] std::string NoIdKeyText(std::uint64_t digest);

// The key of the article at `position` of `area`'s index, read from its
// header lines: what a mark writes.
[[nodiscard]] TResultOf<TReadKey> ArticleReadKey(const TGroup& area, std::size_t position);

// Hears the key of the article at a position.
using TTakeKey = std::function<void(std::size_t position, TReadKey key)>;
// The keys of the articles at `positions` (ArticleReadKey's), read in one
// pass through the message file, in the order it holds them: `take` hears
// each one, and `done` (read by any thread) how many articles were seen to.
// The first article that cannot be read is the problem; the others are
// taken all the same.
TResult ReadArticleKeys(const TGroup& area, std::span<const std::size_t> positions, const TTakeKey& take,
                        std::atomic<std::size_t>* done = nullptr);

// The digest the marks of the article at `position` are looked up by: the
// index's digest of its Message-ID (or of its header lines); 0 outside the
// index.
[[nodiscard]] std::uint64_t ArticleDigest(const TGroup& area, std::size_t position);

}  // namespace tolvane
