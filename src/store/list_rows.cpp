// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/list_rows.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "common/ascii_text.h"
#include "store/group.h"
#include "store/index/article_links.h"
#include "store/read/read_keys.h"
#include "store/read/read_state.h"

namespace tolvane {

// Element p of the result describes the article at list position p, which lets SortedPositions and
// ListRows use positions as subscripts into it.
TResultOf<std::vector<TThreadArticle>> ReadThreadArticles(const TGroup& area) {
  try {
    const TArticleIndex& index = area.Articles;
    std::vector<TThreadArticle> articles(index.Count());
    // The records and links stand in file order, the positions go in list
    // order: each is fetched into the cache a while before it is read.
    constexpr std::size_t kFetchAhead = 16;
    for (std::size_t p = 0; p < articles.size(); ++p) {
      // Position 0 fetches 16, position 1 fetches 17, and so on; the last 16 positions fetch
      // nothing, as the index ends before their target.
      if (p + kFetchAhead < articles.size()) {
        __builtin_prefetch(&index.At(p + kFetchAhead));
        __builtin_prefetch(&index.Links(p + kFetchAhead));
      }
      const TArticleLinks& links = index.Links(p);
      articles[p] = {links.MessageId, links.Parent, links.Date, index.At(p).Subject()};
    }
    return articles;
  } catch (const std::bad_alloc&) {
    return MakeProblem(TProblemKind::OutOfMemory, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to thread the articles"));
  }
}

std::vector<std::uint32_t> SortedPositions(const TGroup& area, std::span<const TThreadArticle> articles, TSortBy sort) {
  std::vector<std::uint32_t> positions(area.Articles.Count());
  // Starts from list order, which the Subject case returns unchanged. The other sorts are stable,
  // so articles with equal keys stay in list order.
  for (std::uint32_t p = 0; p < positions.size(); ++p) positions[p] = p;
  const TArticleIndex& index = area.Articles;
  switch (sort) {
    case TSortBy::Subject:
      break;
    case TSortBy::Date:
      // Dates come only from `articles`; when it does not cover every position, for example when
      // it is empty, list order is kept instead of reading past its end.
      if (articles.size() == positions.size()) {
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return articles[a].Date < articles[b].Date; });
      }
      break;
    case TSortBy::Author: {
      // Lowered once per article rather than at each comparison. Keys are subscripted by position,
      // not by rank, so they stay right while the sort moves positions about.
      std::vector<std::string> keys(positions.size());
      for (std::uint32_t p = 0; p < positions.size(); ++p) keys[p] = AsciiLowered(index.At(p).From());
      std::stable_sort(positions.begin(), positions.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
      break;
    }
    case TSortBy::Lines:
      std::stable_sort(positions.begin(), positions.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return index.At(a).Lines < index.At(b).Lines; });
      break;
  }
  return positions;
}

TResultOf<TThreadTree> ListRows(const TGroup& area, const TListChoice& choice, const TReadState* marks) {
  std::vector<TThreadArticle> articles;
  // Only threading and the date sort need these records; the other choices read the index directly
  // and leave the vector empty.
  if (choice.Threads || choice.Sort == TSortBy::Date) {
    TResultOf<std::vector<TThreadArticle>> read = ReadThreadArticles(area);
    if (read.Failed()) return read.Problem();
    articles = std::move(read.Value());
  }
  std::vector<std::uint32_t> order = SortedPositions(area, articles, choice.Sort);
  TThreadTree rows;
  if (choice.Threads) {
    rows = ThreadArticles(articles, choice.Sort == TSortBy::Subject ? std::span<const std::uint32_t>{} : order);
  } else {
    rows.resize(order.size());
    // With order {2, 0, 1} the rows become {2, 0, 1}, {0, 0, 2} and {1, 0, 3}: the last number is
    // one past the row's own.
    for (std::uint32_t row = 0; row < rows.size(); ++row) rows[row] = {order[row], 0, row + 1};
  }
  // Filtering comes last, on finished rows. Without marks the unread choice has no effect and all
  // rows are returned.
  if (choice.UnreadOnly && marks != nullptr) return UnreadRows(area, *marks, rows);
  return rows;
}

TThreadTree UnreadRows(const TGroup& area, const TReadState& marks, const TThreadTree& rows) {
  std::vector<bool> keep(rows.size());
  // `keep` goes by row, but the digest by the row's Position, as the two differ once rows are
  // sorted or threaded.
  for (std::size_t row = 0; row < rows.size(); ++row)
    keep[row] = !marks.IsRead(ArticleDigest(area, rows[row].Position));
  return KeptRows(rows, keep);
}

}  // namespace tolvane
