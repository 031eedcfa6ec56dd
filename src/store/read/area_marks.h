// SPDX-License-Identifier: GPL-3.0-or-later
// The read marks of one indexed area: its unread articles, the next one in
// list order, and marking articles of it read or unread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/problem.h"
#include "store/read/read_state.h"

namespace tolvane {

class TGroup;

// How many articles of the area's index are not marked read.
[[nodiscard]] std::size_t UnreadCount(const TGroup& area, const TReadState& marks);

// The first unread position after `after` in list order (from the first
// position without one); nothing when none is left. With `lines` (the
// positions in the order a sorted or threaded list holds them), `after`
// and the answer are places in `lines`.
[[nodiscard]] std::optional<std::size_t> NextUnread(const TGroup& area, const TReadState& marks,
                                                    std::optional<std::size_t> after,
                                                    std::span<const std::uint32_t> lines = {});

// Marks the articles at `positions` read, each known by the key its
// headers give, read in one pass through the message file and marked a
// batch at a time; `done` (read by any thread) counts the articles seen to.
// The first article that cannot be read is the problem, and the others are
// marked all the same.
TResult MarkArticlesRead(const TGroup& area, TReadState& marks, std::span<const std::size_t> positions,
                         std::atomic<std::size_t>* done = nullptr);
// Marks every article of the area read.
TResult MarkAreaRead(const TGroup& area, TReadState& marks, std::atomic<std::size_t>* done = nullptr);

// How many articles of an area are not read, as of the marks' Changes().
struct TUnreadCount {
  std::size_t Unread = 0;
  std::uint64_t AsOf = 0;
};
// The area's articles were seen now: those read keep their marks longer.
// Gives how many are not read, counted in the same pass over the index (a
// worker that has just read the area does both).
TUnreadCount SeeArea(const TGroup& area, TReadState& marks);
// Takes the marks off the articles at `positions`.
void MarkArticlesUnread(const TGroup& area, TReadState& marks, std::span<const std::size_t> positions);

}  // namespace tolvane
