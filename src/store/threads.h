// SPDX-License-Identifier: GPL-3.0-or-later
// Threads of an area: its articles linked by the Message-IDs they answer,
// as a tree in the order the group window and the command line list it.
//
// Every article is a container found by the digest of its Message-ID; an
// article's parent is the container of its last reference, made empty when
// no article of the area carries that ID. A link that would close a loop is
// not made. Empty containers take no line: their replies stand side by side
// at the top, as threads of their own kept together. Then an article with
// no references at all whose subject starts with "Re: " joins, as a reply,
// the thread of the same subject that starts with the subject without it.
// Threads stand in the chosen order of their first articles; the replies to
// an article follow it by date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What threading needs of one article.
struct TThreadArticle {
  std::uint64_t Id = 0;      // digest of its Message-ID; 0 when it has none
  std::uint64_t Parent = 0;  // digest of the ID it answers, its last reference; 0 when none
  std::int64_t Date = 0;     // seconds since 1970 UTC, as its Date header says; replies go in this order
  std::string_view Subject;  // as the list shows it
};

// One line of the tree.
struct TThreadRow {
  std::uint32_t Position = 0;  // the article's position in the subject-ordered list
  std::uint32_t Depth = 0;     // 0 for the first article of a thread
  std::uint32_t End = 0;       // the row after its last reply, direct or not
};

// The lines of the tree in the order they are listed: every article once,
// each one's replies, direct or not, right after it.
using TThreadTree = std::vector<TThreadRow>;

// Threads `articles`, given in the subject order of the list (position p is
// articles[p]; articles of one subject stand together there, as the order
// keeps them). `rootOrder`, when not empty, holds every position once in
// the order the threads are to stand in (by date, by author, ...); empty,
// they stand in the subject order. Of articles with one Message-ID, the
// first in the list is the one that replies are linked to; a loop is broken
// at the link of its article that comes last in the list.
[[nodiscard]] TThreadTree ThreadArticles(std::span<const TThreadArticle> articles,
                                         std::span<const std::uint32_t> rootOrder = {});

// The rows of `rows` that `keep` (by row) keeps, in their order: a kept
// reply whose parent goes stands under the nearest kept article it
// answers, directly or not, or starts a thread of its own.
[[nodiscard]] TThreadTree KeptRows(const TThreadTree& rows, const std::vector<bool>& keep);

// Indentation stops shown for the replies of replies; deeper articles are
// indented as far and carry their depth.
inline constexpr std::uint32_t kMostIndentSteps = 10;

// The subject of an article of `depth` as a threaded list shows it: two
// blanks a level, at most kMostIndentSteps steps; deeper, the depth in
// brackets after them: "                    [12] Re: tea".
[[nodiscard]] std::string IndentedSubject(std::string_view subject, std::uint32_t depth);

}  // namespace tolvane
