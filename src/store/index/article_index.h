// SPDX-License-Identifier: GPL-3.0-or-later
// The article index of an area: its TArticle records in file order, and
// the subject order as their file places.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "store/index/article.h"
#include "store/index/article_links.h"
#include "store/index/index_store.h"

namespace tolvane {

// The sort key of a subject: the subject without one leading "Re: "
// written exactly so.
[[nodiscard]] std::string_view SubjectSortKey(std::string_view subject);

// The threads worth ordering `records` records on when `processors` may
// be used: one for fewer than about 131 thousand records a thread.
[[nodiscard]] std::size_t SortingThreads(std::size_t records, std::size_t processors);

// The records live in blocks that never move, and their authors and
// subjects, at their real length, in a store of texts whose blocks never
// move either: block 0 holds 64 records and
// every further block twice as many as the one before, so adding records
// copies none and touches no memory twice. Ordering sorts compact keys into
// an array of 32-bit file places, one per position of the list; the records
// themselves stay where indexing put them. Positions (At, the iterator) are
// list positions, read through that array.
class TArticleIndex {
 public:
  class TIterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TArticle;
    using difference_type = std::ptrdiff_t;
    using pointer = const TArticle*;
    using reference = const TArticle&;

    TIterator() = default;
    TIterator(const TArticleIndex* index, std::size_t position) : Index_(index), Position_(position) {}

    reference operator*() const { return Index_->Store_.InOrder(Position_); }
    pointer operator->() const { return &Index_->Store_.InOrder(Position_); }
    reference operator[](difference_type n) const { return *(*this + n); }
    TIterator& operator++() { return ++Position_, *this; }
    TIterator operator++(int) { return {Index_, Position_++}; }
    TIterator& operator--() { return --Position_, *this; }
    TIterator operator--(int) { return {Index_, Position_--}; }
    TIterator& operator+=(difference_type n) { return Position_ += static_cast<std::size_t>(n), *this; }
    TIterator& operator-=(difference_type n) { return Position_ -= static_cast<std::size_t>(n), *this; }
    friend TIterator operator+(TIterator i, difference_type n) { return i += n; }
    friend TIterator operator+(difference_type n, TIterator i) { return i += n; }
    friend TIterator operator-(TIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const TIterator& a, const TIterator& b) {
      return static_cast<difference_type>(a.Position_) - static_cast<difference_type>(b.Position_);
    }
    friend bool operator==(const TIterator& a, const TIterator& b) { return a.Position_ == b.Position_; }
    friend auto operator<=>(const TIterator& a, const TIterator& b) { return a.Position_ <=> b.Position_; }

   private:
    const TArticleIndex* Index_ = nullptr;
    std::size_t Position_ = 0;
  };

  TArticleIndex();
  ~TArticleIndex();
  TArticleIndex(const TArticleIndex&) = delete;
  TArticleIndex& operator=(const TArticleIndex&) = delete;
  // Takes the records, texts and order of an index built apart (indexing
  // builds into one of its own and moves it in only when it is whole); the
  // index moved from is left empty.
  TArticleIndex& operator=(TArticleIndex&& other) noexcept;

  // Replaces the index with `fileOrder`, ordered stably into the article
  // order.
  void Build(const std::vector<TArticle>& fileOrder, std::size_t threads = 1) { Store_.Build(fileOrder, threads); }

  // Building in place: Clear, then Add every record in file order and fill
  // it, then Order once. Records added after an Order stand after the
  // ordered ones, in file order, until the next Order.
  void Clear() { Store_.Clear(); }
  TArticle& Add() { return Store_.Add(); }
  // Tells the index, between Clear and the first Add, that many records are
  // to come (those of a large file): its first blocks of records and of
  // texts then take a large page each at once, instead of growing through
  // a few hundred small pages, each a page fault of its own. The pages not
  // used are given back by Order.
  void ExpectMany() { Store_.ExpectMany(); }
  // Orders every record stably into the article order and gives the last
  // block back what it does not use. A large index is sorted on up to
  // `threads` threads, to the same order.
  void Order(std::size_t threads = 1) { Store_.Order(threads); }

  // Whether every record stands at its place in the article order.
  [[nodiscard]] bool Ordered() const { return Store_.Ordered(); }

  // Sorts the records apart from the indexes this one is to be appended
  // to or to take (a large file's pieces, each on a thread of its own), so
  // that Append merges them in order instead of ordering the whole on one
  // thread. An index whose keys are shared by so many records that
  // grouping them pays is left as it is, to be grouped as one.
  void SortApart() { Store_.SortApart(); }

  // Adds the records of each index of `later` in turn, built as this one
  // (Clear, Add, SortApart at most, no Order), after this index's records,
  // as if they had been added here: each one's Number counts on from the
  // records before it. Each index's records are copied on a thread of their
  // own; their texts move here, and the indexes are left empty. When this
  // index and every one of `later` were sorted apart, the whole is Ordered.
  void Append(const std::vector<TArticleIndex*>& later);

  // Gives `article` its author and subject, each cut to its field on a
  // character boundary, kept in this index's store of texts: the record
  // holds them while the index lives and is not cleared. Once per record.
  void SetTexts(TArticle& article, std::string_view author, std::string_view subject) {
    Store_.SetTexts(article, author, subject);
  }

  // The memory the next Add() would take with the Order() after it: a new
  // block of records and the ordering's room for every record held then;
  // 0 while the blocks have room. A builder checks it against the memory
  // left before each new block, so a degenerate file stops with a message
  // rather than taking the machine.
  [[nodiscard]] std::size_t GrowthBytes() const { return Store_.GrowthBytes(); }

  [[nodiscard]] std::size_t Count() const { return Store_.Count(); }
  [[nodiscard]] bool Empty() const { return Store_.Count() == 0; }
  [[nodiscard]] TArticle& At(std::size_t position) { return Store_.At(position); }
  [[nodiscard]] const TArticle& At(std::size_t position) const { return Store_.At(position); }
  // What threads and read marks need of the article at list position
  // `position` (article_links.h), which indexing fills; zeros for records
  // that were given (Build).
  [[nodiscard]] const TArticleLinks& Links(std::size_t position) const { return Store_.Links(position); }
  // The MessageId of every record's links, in the order the records are
  // kept rather than the list's: one pass through memory, for work that
  // takes an area's articles as a set (read marks seen, unread counted).
  [[nodiscard]] std::vector<std::uint64_t> MessageIdDigests() const { return Store_.MessageIdDigests(); }
  // The links of the record added last, for the builder to fill.
  [[nodiscard]] TArticleLinks& LastLinks() { return Store_.LastLinks(); }
  [[nodiscard]] TIterator begin() const { return {this, 0}; }
  [[nodiscard]] TIterator end() const { return {this, Store_.Count()}; }

  // Bytes held for the records, their texts and the order, unused room
  // included.
  [[nodiscard]] std::size_t MemoryBytes() const { return Store_.MemoryBytes(); }

 private:
  TIndexStore Store_;
};

}  // namespace tolvane
