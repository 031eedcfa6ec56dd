// SPDX-License-Identifier: GPL-3.0-or-later
// The article index of an area: its TArticle records in file order, and
// the subject order as their file places.
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "store/index/article.h"
#include "store/index/article_links.h"
#include "store/index/sorted_places.h"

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

    reference operator*() const { return Index_->InOrder(Position_); }
    pointer operator->() const { return &Index_->InOrder(Position_); }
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
  void Build(const std::vector<TArticle>& fileOrder, std::size_t threads = 1);

  // Building in place: Clear, then Add every record in file order and fill
  // it, then Order once. Records added after an Order stand after the
  // ordered ones, in file order, until the next Order.
  void Clear();
  TArticle& Add();
  // Tells the index, between Clear and the first Add, that many records are
  // to come (those of a large file): its first blocks of records and of
  // texts then take a large page each at once, instead of growing through
  // a few hundred small pages, each a page fault of its own. The pages not
  // used are given back by Order.
  void ExpectMany();
  // Orders every record stably into the article order and gives the last
  // block back what it does not use. A large index is sorted on up to
  // `threads` threads, to the same order.
  void Order(std::size_t threads = 1);

  // Whether every record stands at its place in the article order.
  [[nodiscard]] bool Ordered() const { return Count_ <= 1 || Ordered_ == Count_; }

  // Sorts the records apart from the indexes this one is to be appended
  // to or to take (a large file's pieces, each on a thread of its own), so
  // that Append merges them in order instead of ordering the whole on one
  // thread. An index whose keys are shared by so many records that
  // grouping them pays is left as it is, to be grouped as one.
  void SortApart();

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
  void SetTexts(TArticle& article, std::string_view author, std::string_view subject);

  // The memory the next Add() would take with the Order() after it: a new
  // block of records and the ordering's room for every record held then;
  // 0 while the blocks have room. A builder checks it against the memory
  // left before each new block, so a degenerate file stops with a message
  // rather than taking the machine.
  [[nodiscard]] std::size_t GrowthBytes() const;

  [[nodiscard]] std::size_t Count() const { return Count_; }
  [[nodiscard]] bool Empty() const { return Count_ == 0; }
  [[nodiscard]] TArticle& At(std::size_t position);
  [[nodiscard]] const TArticle& At(std::size_t position) const;
  // What threads and read marks need of the article at list position
  // `position` (article_links.h), which indexing fills; zeros for records
  // that were given (Build).
  [[nodiscard]] const TArticleLinks& Links(std::size_t position) const;
  // The MessageId of every record's links, in the order the records are
  // kept rather than the list's: one pass through memory, for work that
  // takes an area's articles as a set (read marks seen, unread counted).
  [[nodiscard]] std::vector<std::uint64_t> MessageIdDigests() const;
  // The links of the record added last, for the builder to fill.
  [[nodiscard]] TArticleLinks& LastLinks() { return LinkSlot(Count_ - 1); }
  [[nodiscard]] TIterator begin() const { return {this, 0}; }
  [[nodiscard]] TIterator end() const { return {this, Count_}; }

  // Bytes held for the records, their texts and the order, unused room
  // included.
  [[nodiscard]] std::size_t MemoryBytes() const;

 private:
  // Frees memory of `Bytes` that AllocateFilled took: from a large page on
  // mapped apart, else from the heap. GivenBack of them were given back
  // while it was held.
  struct TFreeFilled {
    std::size_t Bytes = 0;
    std::size_t GivenBack = 0;
    void operator()(char* memory) const;
  };
  // Frees a block of records of `Bytes`: as TFreeFilled does, or not at
  // all when it is a share of RecordRegion_, freed with it.
  struct TFreeRecords {
    std::size_t Bytes = 0;
    bool InRegion = false;
    void operator()(TArticle* records) const;
    // From the heap, so resized in place by Trim and AddBlock.
    [[nodiscard]] bool OnHeap() const;
  };
  using TBlock = std::unique_ptr<TArticle, TFreeRecords>;

  // Room for a new block of texts: `bytes` of them and the slack after.
  void AddTextBlock(std::size_t bytes);

  static constexpr int kFirstShift = 6;
  static constexpr std::size_t kFirstBlock = std::size_t{1} << kFirstShift;

  // Records a block of this number holds before any trimming.
  static std::size_t BlockSize(std::size_t block) { return kFirstBlock << block; }

  // The record at file place `place`.
  [[nodiscard]] TArticle& Slot(std::size_t place) const {
    const std::size_t shifted = place + kFirstBlock;
    const auto block = static_cast<std::size_t>(std::bit_width(shifted)) - 1 - kFirstShift;
    return Blocks_[block].get()[shifted - BlockSize(block)];
  }
  // The links of the record at file place `place`; their blocks are as
  // large as the records' blocks of the same number.
  [[nodiscard]] TArticleLinks& LinkSlot(std::size_t place) const {
    const std::size_t shifted = place + kFirstBlock;
    const auto block = static_cast<std::size_t>(std::bit_width(shifted)) - 1 - kFirstShift;
    return reinterpret_cast<TArticleLinks*>(LinkBlocks_[block].get())[shifted - BlockSize(block)];
  }
  // The record at list position `position`.
  [[nodiscard]] TArticle& InOrder(std::size_t position) const {
    return Slot(position < Ordered_ ? Order_.get()[position] : position);
  }
  // Room for the next block of records (and of their links).
  void AddBlock();
  // Gives the last block of links, block `last`, back the room past its
  // first `used`; gives it its whole room again.
  void TrimLinks(std::size_t last, std::size_t used);
  void RegrowLinks(std::size_t last);
  // A block of `records` records, which is block number Blocks_.size().
  [[nodiscard]] TBlock NewBlock(std::size_t records);
  // Gives the last block back the room its records do not use, and the
  // last block of texts the pages it does not use.
  void Trim();
  // The sort key of the record at file place `place`.
  [[nodiscard]] std::string_view SortKeyAt(std::size_t place) const { return SubjectSortKey(Slot(place).Subject()); }
  // Counts the buckets of the records not counted yet.
  void CountBuckets();
  // Every record's bucket count, counting the rest first; none are kept.
  [[nodiscard]] std::vector<std::uint32_t> TakeBucketCounts();
  // Groups the records not grouped yet by their keys, or stops grouping
  // when the keys prove mostly distinct.
  void GroupRecords();
  void StopGrouping();
  // The file places in article order, from the grouped keys.
  [[nodiscard]] std::uint32_t* OrderByKeys(std::size_t threads);
  // The records' sort keys, by file place.
  [[nodiscard]] TSortKeys RecordKeys() const;
  // Forgets what ordering needed once the records have their order.
  void FinishOrdering();
  // Whether Shares_ hold every record, each once, in file order.
  [[nodiscard]] bool SharesCoverAll() const;

  std::vector<TBlock> Blocks_;
  // After ExpectMany, one large page that holds every block smaller than
  // it, each after the ones before.
  std::unique_ptr<char, TFreeFilled> RecordRegion_{nullptr, TFreeFilled{0, 0}};
  bool ManyExpected_ = false;
  std::vector<std::unique_ptr<char[], TFreeFilled>> LinkBlocks_;  // TArticleLinks, as Blocks_ holds records
  std::vector<std::unique_ptr<char[], TFreeFilled>> TextBlocks_;
  char* TextNext_ = nullptr;  // where the next texts go in the last block
  std::size_t TextLeft_ = 0;  // bytes after TextNext_ in the last block
  // The file places of the first Ordered_ list positions.
  TPlaces Order_;
  std::size_t Ordered_ = 0;
  // Large areas: how many records fall into each bucket of the order
  // (bucket b counted at b + 1), for the first Counted_ records.
  std::vector<std::uint32_t> Buckets_;
  std::size_t Counted_ = 0;
  // The bucket counts of the runs of records that were indexes of their
  // own before Append joined them (built on threads of their own, as a
  // large file's pieces are), kept so that ordering on several threads
  // places each run on a thread without counting its buckets again.
  struct TShare {
    std::size_t Start = 0;               // the run's first file place
    std::vector<std::uint32_t> Buckets;  // as Buckets_
  };
  std::vector<TShare> Shares_;
  // The records' keys, for the first Grouped_ records, made on the first
  // Add; none once the keys proved mostly distinct (Ungrouped_), until the
  // next Clear or Order.
  struct TKeyGroups;
  std::unique_ptr<TKeyGroups> Groups_;
  std::size_t Grouped_ = 0;
  bool Ungrouped_ = false;
  // The records' sort keys in article order, made by SortApart, until
  // Append merges them with the other indexes' (anything else forgets
  // them, and Order sorts again).
  std::unique_ptr<TSortedRun> SortedApart_;
  std::size_t Count_ = 0;
  std::size_t Room_ = 0;  // records the blocks hold
  bool Trimmed_ = false;  // the last block holds only what it uses
};

}  // namespace tolvane
