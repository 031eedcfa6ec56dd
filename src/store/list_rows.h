// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of an area's list as the View menu's choices show them: in the
// subject order, by date, by author or by lines, flat or as threads.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/problem.h"
#include "store/threads.h"

namespace tolvane {

class TGroup;
class TReadState;

enum class TSortBy { Subject, Date, Author, Lines };

struct TListChoice {
  bool Threads = false;
  TSortBy Sort = TSortBy::Subject;
  // Only the articles not read when the list is made (UnreadRows).
  bool UnreadOnly = false;

  friend bool operator==(const TListChoice&, const TListChoice&) = default;
};

// What threading needs of every article of `area`, whose index has been
// made, in list order: the digests of its Message-ID and of the ID it
// answers, and its date, as indexing kept them.
[[nodiscard]] TResultOf<std::vector<TThreadArticle>> ReadThreadArticles(const TGroup& area);

// Every position of `area`'s list once, in the order `sort` names: stable,
// so equal keys stay in the subject order. Authors compare as the subject
// order compares subjects (ASCII letters without case); dates and lines
// from the oldest and the shortest. `articles` gives the dates: those of
// ReadThreadArticles, needed only by TSortBy::Date.
[[nodiscard]] std::vector<std::uint32_t> SortedPositions(const TGroup& area, std::span<const TThreadArticle> articles,
                                                         TSortBy sort);

// The list's rows for `choice`: flat, each row its own thread of depth 0;
// threaded, the tree in the chosen order of its threads. With UnreadOnly,
// those of articles `marks` has not read (all of them without marks).
[[nodiscard]] TResultOf<TThreadTree> ListRows(const TGroup& area, const TListChoice& choice,
                                              const TReadState* marks = nullptr);

// The rows of `rows` whose articles `marks` has not read, as KeptRows
// keeps them: a reply to a read article stands under the nearest unread
// one it answers.
[[nodiscard]] TThreadTree UnreadRows(const TGroup& area, const TReadState& marks, const TThreadTree& rows);

}  // namespace tolvane
