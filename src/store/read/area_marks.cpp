// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/area_marks.h"

#include <algorithm>
#include <vector>

#include "store/group.h"
#include "store/read/read_keys.h"

namespace tolvane {

std::size_t UnreadCount(const TGroup& area, const TReadState& marks) {
  return marks.CountUnread(area.Articles.MessageIdDigests());
}

std::optional<std::size_t> NextUnread(const TGroup& area, const TReadState& marks, std::optional<std::size_t> after,
                                      std::span<const std::uint32_t> lines) {
  const std::size_t count = lines.empty() ? area.Articles.Count() : lines.size();
  for (std::size_t line = after ? *after + 1 : 0; line < count; ++line) {
    const std::size_t position = lines.empty() ? line : lines[line];
    // An entry past the end of the index is skipped before its digest is asked for.
    if (position < area.Articles.Count() && !marks.IsRead(ArticleDigest(area, position))) return line;
  }
  return std::nullopt;
}

TResult MarkArticlesRead(const TGroup& area, TReadState& marks, std::span<const std::size_t> positions,
                         std::atomic<std::size_t>* done) {
  // Marked a batch at a time, so a large area's keys are never all held.
  constexpr std::size_t kBatch = 10000;
  std::vector<TReadKey> keys;
  keys.reserve(std::min(positions.size(), kBatch));
  const TResult read = ReadArticleKeys(
      area, positions,
      [&](std::size_t, TReadKey key) {
        keys.push_back(std::move(key));
        // For 25,000 keys this marks twice 10,000 and leaves 5,000 to the call after the reading.
        // Clearing keeps the vector's memory for the next batch.
        if (keys.size() < kBatch) return;
        marks.MarkRead(keys);
        keys.clear();
      },
      done);
  // Marks the last, partly filled batch, and does so before `read` is looked at, so a problem does
  // not lose the keys already gathered.
  marks.MarkRead(keys);
  return read;
}

TResult MarkAreaRead(const TGroup& area, TReadState& marks, std::atomic<std::size_t>* done) {
  std::vector<std::size_t> positions(area.Articles.Count());
  for (std::size_t position = 0; position < positions.size(); ++position) positions[position] = position;
  return MarkArticlesRead(area, marks, positions, done);
}

TUnreadCount SeeArea(const TGroup& area, TReadState& marks) {
  const std::vector<std::uint64_t> digests = area.Articles.MessageIdDigests();
  // Both calls use the one list of digests, and the count with its AsOf is taken after Seen.
  marks.Seen(digests);
  TUnreadCount counted;
  counted.Unread = marks.CountUnread(digests, &counted.AsOf);
  return counted;
}

void MarkArticlesUnread(const TGroup& area, TReadState& marks, std::span<const std::size_t> positions) {
  std::vector<std::uint64_t> digests;
  digests.reserve(positions.size());
  for (const std::size_t position : positions) {
    // The index's digests are enough here, so unlike marking read this needs no ReadArticleKeys;
    // positions past the index are left out.
    if (position < area.Articles.Count()) digests.push_back(ArticleDigest(area, position));
  }
  marks.MarkUnread(digests);
}

}  // namespace tolvane
