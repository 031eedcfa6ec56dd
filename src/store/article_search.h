// SPDX-License-Identifier: GPL-3.0-or-later
// Searching many areas at once for a text: in the list's authors or
// subjects, or in whole articles as the reader shows them, their header
// lines and text parts decoded (quoted-printable and base64 undone,
// charsets made UTF-8, encoded-words read); attachments are not searched.
// Areas and pieces of large areas are searched on threads of their own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cancel.h"
#include "common/problem.h"

namespace tolvane {

class TGroup;
struct TArticle;

enum class TSearchIn { Article, Subject, Author };

struct TSearchQuery {
  std::string Text;
  TSearchIn In = TSearchIn::Article;
  bool MatchCase = false;  // otherwise ASCII letters match in either case
};

// Shared between a search and the thread that shows how far it has come:
// Cancel may be called from any thread, and the search stops soon after.
class TSearchProgress {
 public:
  void Cancel() { Cancel_.Cancel(); }
  [[nodiscard]] bool Cancelled() const { return Cancel_.Cancelled(); }
  // What stops the indexing of the areas searched, too.
  [[nodiscard]] const TCancelFlag& CancelFlag() const { return Cancel_; }
  // Articles looked at so far, of Total() (known once the areas are indexed).
  [[nodiscard]] std::uint64_t Done() const { return Done_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::uint64_t Total() const { return Total_.load(std::memory_order_relaxed); }
  // Areas indexed so far, for the first part of a search.
  [[nodiscard]] std::size_t AreasIndexed() const { return AreasIndexed_.load(std::memory_order_relaxed); }

 private:
  friend class TSearchRun;
  TCancelFlag Cancel_;
  std::atomic<std::uint64_t> Done_{0};
  std::atomic<std::uint64_t> Total_{0};
  std::atomic<std::size_t> AreasIndexed_{0};
};

// The hits of one area: positions of its list, ascending, and the problem
// that stopped its search, if one did.
struct TAreaHits {
  std::vector<std::size_t> Positions;
  std::optional<TProblem> Problem;
};

// Searches each of `areas`, indexing those not indexed yet first (on the
// calling thread, one after another), then all of them on up to `threads`
// threads. Gives one TAreaHits for each area, in the order given; a
// cancelled search gives what it found before it stopped.
[[nodiscard]] std::vector<TAreaHits> SearchAreas(const std::vector<TGroup*>& areas, const TSearchQuery& query,
                                                 TSearchProgress* progress = nullptr, std::size_t threads = 0);

// The text a whole-article search looks at in an article as the reader
// reads it: its header lines decoded and its text parts; for tests.
[[nodiscard]] TResultOf<std::string> SearchedText(const TGroup& area, const TArticle& article);

}  // namespace tolvane
