// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/threads.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "common/ascii_text.h"
#include "store/index/article_index.h"

namespace tolvane {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// How many articles ahead the table's slots are fetched into the cache: a
// million IDs make a table far larger than the cache, and each look-up
// would otherwise wait for memory on its own.
constexpr std::size_t kFetchAhead = 16;

// The containers found by their IDs' digests: open addressing, a slot the
// whole digest and its container's number (kNone for a free slot).
class TIdTable {
 public:
  explicit TIdTable(std::size_t ids) { Resize(std::bit_ceil(std::max<std::size_t>(16, 2 * ids))); }

  void Fetch(std::uint64_t id) const { __builtin_prefetch(&Slots_[SlotOf(id)]); }

  // The container of `id`; kNone, when there is none, after making it
  // `fresh`'s.
  std::uint32_t FindOrAdd(std::uint64_t id, std::uint32_t fresh) {
    for (std::size_t at = SlotOf(id);; at = (at + 1) & Mask_) {
      TSlot& slot = Slots_[at];
      if (slot.Container == kNone) {
        slot = {id, fresh};
        if (++Used_ * 4 > Slots_.size() * 3) Resize(2 * Slots_.size());
        return kNone;
      }
      if (slot.Id == id) return slot.Container;
    }
  }

 private:
  struct TSlot {
    std::uint64_t Id = 0;
    std::uint32_t Container = kNone;
  };

  [[nodiscard]] std::size_t SlotOf(std::uint64_t id) const {
    // The digests' high bits after a multiply spread even IDs that are
    // small numbers.
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> Shift_);
  }

  void Resize(std::size_t size) {
    std::vector<TSlot> old(size);
    old.swap(Slots_);
    Mask_ = size - 1;
    Shift_ = 64 - std::countr_zero(size);
    Used_ = 0;
    for (const TSlot& slot : old) {
      if (slot.Container != kNone) FindOrAdd(slot.Id, slot.Container);
    }
  }

  std::vector<TSlot> Slots_;
  std::size_t Mask_ = 0;
  int Shift_ = 64;
  std::size_t Used_ = 0;
};

// Each article's parent container: an article's position, or from
// articles.size() on an empty container; kNone for none.
std::vector<std::uint32_t> LinkByIds(std::span<const TThreadArticle> articles, std::size_t& containers) {
  const std::size_t count = articles.size();
  containers = count;
  // Articles that answer none by its ID (a folder of mail without
  // References) need no table of the IDs.
  if (std::none_of(articles.begin(), articles.end(), [](const TThreadArticle& a) { return a.Parent != 0; })) {
    return std::vector<std::uint32_t>(count, kNone);
  }
  TIdTable table(count);
  for (std::size_t p = 0; p < count; ++p) {
    if (p + kFetchAhead < count && articles[p + kFetchAhead].Id != 0) table.Fetch(articles[p + kFetchAhead].Id);
    // A second article with an ID already seen is a container of its own
    // that nothing finds.
    if (articles[p].Id != 0) (void)table.FindOrAdd(articles[p].Id, static_cast<std::uint32_t>(p));
  }
  std::vector<std::uint32_t> parents(count, kNone);
  for (std::size_t p = 0; p < count; ++p) {
    if (p + kFetchAhead < count && articles[p + kFetchAhead].Parent != 0) {
      table.Fetch(articles[p + kFetchAhead].Parent);
    }
    const std::uint64_t parentId = articles[p].Parent;
    if (parentId == 0) continue;
    const auto fresh = static_cast<std::uint32_t>(containers);
    std::uint32_t parent = table.FindOrAdd(parentId, fresh);
    if (parent == kNone) parent = static_cast<std::uint32_t>(containers++);
    if (parent != p) parents[p] = parent;
  }
  return parents;
}

// Breaks every loop of parents among the articles: the link of the loop's
// article that stands last in the list goes, the one that, linked in list
// order, would have closed the loop.
void BreakLoops(std::vector<std::uint32_t>& parents) {
  const std::size_t count = parents.size();
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<std::uint8_t> state(count, kUnseen);
  std::vector<std::uint32_t> path;
  for (std::size_t start = 0; start < count; ++start) {
    if (state[start] != kUnseen) continue;
    path.clear();
    std::uint32_t at = static_cast<std::uint32_t>(start);
    while (at < count && state[at] == kUnseen) {
      state[at] = kOnPath;
      path.push_back(at);
      at = parents[at];
    }
    if (at < count && state[at] == kOnPath) {
      const auto loopStart = std::find(path.begin(), path.end(), at);
      parents[*std::max_element(loopStart, path.end())] = kNone;
    }
    for (const std::uint32_t seen : path) state[seen] = kDone;
  }
}

bool HasReplyPrefix(std::string_view subject) { return SubjectSortKey(subject).size() != subject.size(); }

// Whether two sort keys are one, ASCII letter case aside: most keys that
// are one are the same bytes.
bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (std::memcmp(a.data(), b.data(), a.size()) == 0 || EqualIgnoringAsciiCase(a, b));
}

// The first place in [from, to) where `within` no longer holds, for a
// `within` that holds up to some place and not after it: a gallop out from
// `from`, then halving, so that a long run is measured in a few reads.
template <typename TWithin>
std::size_t RunLimit(std::size_t from, std::size_t to, TWithin within) {
  std::size_t inside = from;  // `within` holds here and before
  std::size_t step = 1;
  while (step < to - inside && within(inside + step)) {
    inside += step;
    step *= 2;
  }
  std::size_t outside = std::min(to, inside + step);  // and not from here on
  while (outside - inside > 1) {
    const std::size_t middle = inside + (outside - inside) / 2;
    (within(middle) ? inside : outside) = middle;
  }
  return outside;
}

// Joins each article without references whose subject starts with "Re: "
// to the thread of its subject that starts with the subject without it:
// the latest such thread not started after it, else the earliest.
void JoinBySubject(std::span<const TThreadArticle> articles, std::vector<std::uint32_t>& parents) {
  const std::size_t count = articles.size();
  // Only the runs of one subject that hold such an article are looked at:
  // most replies carry references, and every subject read costs a trip to
  // memory (the texts stand in file order, the articles in subject order),
  // so the texts are fetched ahead. A run is found from its article
  // outwards, and looked at once. Its articles stand together, so its ends
  // are found by a gallop that reads a few of its texts; within it every
  // sort key is as long as the one found, so an article's subject starts
  // with "Re: " exactly when it is longer than that, and no more texts are
  // read.
  std::vector<std::uint8_t> joins;  // by article of the run
  std::vector<std::uint32_t> threads;
  std::vector<std::int64_t> dates;  // of `threads`
  std::size_t lookedAt = 0;         // the runs before this place are done
  for (std::size_t joining = 0; joining < count; ++joining) {
    if (joining + kFetchAhead < count && joining + kFetchAhead >= lookedAt &&
        articles[joining + kFetchAhead].Parent == 0) {
      __builtin_prefetch(articles[joining + kFetchAhead].Subject.data());
    }
    if (joining < lookedAt || articles[joining].Parent != 0 || !HasReplyPrefix(articles[joining].Subject)) continue;
    const std::string_view key = SubjectSortKey(articles[joining].Subject);
    const auto sameKey = [&](std::size_t p) { return SameKey(SubjectSortKey(articles[p].Subject), key); };
    // Backwards from the article as far as lookedAt, then forwards.
    const std::size_t runStart =
        joining + 1 - RunLimit(0, joining + 1 - lookedAt, [&](std::size_t back) { return sameKey(joining - back); });
    const std::size_t runEnd = RunLimit(joining, count, sameKey);
    lookedAt = runEnd;
    if (runEnd - runStart < 2) continue;
    // The threads the run's subject starts, by date, the first in the list
    // first among equal dates; and the articles that join them.
    joins.assign(runEnd - runStart, 0);
    threads.clear();
    for (std::size_t r = runStart; r < runEnd; ++r) {
      const bool reply = articles[r].Subject.size() != key.size();
      if (!reply && parents[r] == kNone) threads.push_back(static_cast<std::uint32_t>(r));
      joins[r - runStart] = reply && articles[r].Parent == 0;
    }
    if (threads.empty()) continue;
    // In the list, articles of one subject stand in file order, mostly the
    // order of their dates already.
    const auto byDate = [&](std::uint32_t a, std::uint32_t b) { return articles[a].Date < articles[b].Date; };
    if (!std::is_sorted(threads.begin(), threads.end(), byDate))
      std::stable_sort(threads.begin(), threads.end(), byDate);
    // Their dates side by side, for the look-ups of every article joining.
    dates.resize(threads.size());
    for (std::size_t t = 0; t < threads.size(); ++t) dates[t] = articles[threads[t]].Date;
    for (std::size_t p = runStart; p < runEnd; ++p) {
      if (joins[p - runStart] == 0) continue;
      // The latest date not after the reply's, and of those the first;
      // else the earliest thread.
      const auto after = std::upper_bound(dates.begin(), dates.end(), articles[p].Date);
      const auto at = after == dates.begin() ? dates.begin() : std::lower_bound(dates.begin(), after, *(after - 1));
      parents[p] = threads[static_cast<std::size_t>(at - dates.begin())];
    }
  }
}

// Each row's end: the next row that is no reply of it.
void SetEnds(TThreadTree& rows) {
  std::vector<std::uint32_t> open;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    while (!open.empty() && rows[open.back()].Depth >= rows[row].Depth) {
      rows[open.back()].End = static_cast<std::uint32_t>(row);
      open.pop_back();
    }
    open.push_back(static_cast<std::uint32_t>(row));
  }
  for (const std::uint32_t row : open) rows[row].End = static_cast<std::uint32_t>(rows.size());
}

}  // namespace

TThreadTree ThreadArticles(std::span<const TThreadArticle> articles, std::span<const std::uint32_t> rootOrder) {
  const std::size_t count = articles.size();
  std::size_t containers = 0;
  std::vector<std::uint32_t> parents = LinkByIds(articles, containers);
  BreakLoops(parents);
  JoinBySubject(articles, parents);

  // The replies of each container, in list order, then by date.
  std::vector<std::uint32_t> firstReply(containers + 1, 0);
  for (const std::uint32_t parent : parents) {
    if (parent != kNone) ++firstReply[parent + 1];
  }
  for (std::size_t c = 0; c < containers; ++c) firstReply[c + 1] += firstReply[c];
  std::vector<std::uint32_t> replies(firstReply[containers]);
  {
    std::vector<std::uint32_t> next(firstReply.begin(), firstReply.end() - 1);
    for (std::size_t p = 0; p < count; ++p) {
      if (parents[p] != kNone) replies[next[parents[p]]++] = static_cast<std::uint32_t>(p);
    }
  }
  for (std::size_t c = 0; c < containers; ++c) {
    if (firstReply[c + 1] - firstReply[c] < 2) continue;
    std::sort(replies.begin() + firstReply[c], replies.begin() + firstReply[c + 1],
              [&](std::uint32_t a, std::uint32_t b) {
                return articles[a].Date != articles[b].Date ? articles[a].Date < articles[b].Date : a < b;
              });
  }

  // The threads by the place of their first article in the chosen order;
  // an empty container's replies stand together, at the place of the
  // first of them.
  std::vector<std::uint32_t> rank;
  if (!rootOrder.empty()) {
    rank.resize(count);
    for (std::size_t r = 0; r < count; ++r) rank[rootOrder[r]] = static_cast<std::uint32_t>(r);
  }
  const auto rankOf = [&](std::uint32_t p) { return rank.empty() ? p : rank[p]; };
  std::vector<std::uint32_t> threadAt(count, kNone);
  for (std::size_t p = 0; p < count; ++p) {
    if (parents[p] == kNone) threadAt[rankOf(static_cast<std::uint32_t>(p))] = static_cast<std::uint32_t>(p);
  }
  for (std::size_t c = count; c < containers; ++c) {
    std::uint32_t first = kNone;
    for (std::uint32_t r = firstReply[c]; r < firstReply[c + 1]; ++r) first = std::min(first, rankOf(replies[r]));
    if (first != kNone) threadAt[first] = static_cast<std::uint32_t>(c);
  }

  TThreadTree rows;
  rows.reserve(count);
  struct TVisit {
    std::uint32_t Container;
    std::uint32_t Depth;
  };
  std::vector<TVisit> stack;
  const auto pushReplies = [&](std::uint32_t container, std::uint32_t depth) {
    for (std::uint32_t r = firstReply[container + 1]; r > firstReply[container]; --r) {
      stack.push_back({replies[r - 1], depth});
    }
  };
  for (const std::uint32_t thread : threadAt) {
    if (thread == kNone) continue;
    if (thread >= count) {
      pushReplies(thread, 0);
    } else {
      stack.push_back({thread, 0});
    }
    while (!stack.empty()) {
      const TVisit visit = stack.back();
      stack.pop_back();
      rows.push_back({visit.Container, visit.Depth, 0});
      pushReplies(visit.Container, visit.Depth + 1);
    }
  }

  SetEnds(rows);
  return rows;
}

TThreadTree KeptRows(const TThreadTree& rows, const std::vector<bool>& keep) {
  TThreadTree kept;
  // The rows above the one at hand that it is a reply of, and how many of
  // them are kept.
  std::vector<std::uint32_t> above;
  std::uint32_t keptAbove = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    while (!above.empty() && rows[above.back()].Depth >= rows[row].Depth) {
      if (keep[above.back()]) --keptAbove;
      above.pop_back();
    }
    if (keep[row]) kept.push_back({rows[row].Position, keptAbove, 0});
    above.push_back(static_cast<std::uint32_t>(row));
    if (keep[row]) ++keptAbove;
  }
  SetEnds(kept);
  return kept;
}

std::string IndentedSubject(std::string_view subject, std::uint32_t depth) {
  std::string text(2 * std::min(depth, kMostIndentSteps), ' ');
  if (depth > kMostIndentSteps) text += "[" + std::to_string(depth) + "] ";
  text += subject;
  return text;
}

}  // namespace tolvane
