// SPDX-License-Identifier: GPL-3.0-or-later
// What an article index holds and how: the blocks of records, links and
// texts, the order, and what ordering needs while records are added. Only
// TArticleIndex (article_index.h, which says what each call does) and its
// own source use it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "store/index/article.h"
#include "store/index/article_links.h"
#include "store/index/sorted_places.h"

namespace tolvane {

class TIndexStore {
 public:
  TIndexStore();
  ~TIndexStore();
  TIndexStore(const TIndexStore&) = delete;
  TIndexStore& operator=(const TIndexStore&) = delete;
  TIndexStore(TIndexStore&& other) noexcept;
  TIndexStore& operator=(TIndexStore&& other) noexcept;

  // As TArticleIndex's calls of the same names.
  void Build(const std::vector<TArticle>& fileOrder, std::size_t threads = 1);
  void Clear();
  TArticle& Add();
  void ExpectMany();
  void Order(std::size_t threads = 1);
  [[nodiscard]] bool Ordered() const { return Count_ <= 1 || Ordered_ == Count_; }
  void SortApart();
  void Append(const std::vector<TIndexStore*>& later);
  void SetTexts(TArticle& article, std::string_view author, std::string_view subject);
  [[nodiscard]] std::size_t GrowthBytes() const;
  [[nodiscard]] std::size_t Count() const { return Count_; }
  [[nodiscard]] TArticle& At(std::size_t position);
  [[nodiscard]] const TArticle& At(std::size_t position) const;
  [[nodiscard]] const TArticleLinks& Links(std::size_t position) const;
  [[nodiscard]] std::vector<std::uint64_t> MessageIdDigests() const;
  [[nodiscard]] TArticleLinks& LastLinks() { return LinkSlot(Count_ - 1); }
  [[nodiscard]] std::size_t MemoryBytes() const;
  // The record at list position `position`.
  [[nodiscard]] TArticle& InOrder(std::size_t position) const {
    return Slot(position < Ordered_ ? Order_.get()[position] : position);
  }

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
  [[nodiscard]] std::string_view SortKeyAt(std::size_t place) const;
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
  // A run of records that was an index of its own: its first file place
  // and its bucket counts (as TOrdering::Buckets).
  struct TShare {
    std::size_t Start = 0;
    std::vector<std::uint32_t> Buckets;
  };
  struct TKeyGroups;
  // What ordering needs while records are added, forgotten once they are
  // ordered (FinishOrdering) or cleared: one list, reset as one.
  struct TOrdering {
    // Large areas: how many records fall into each bucket of the order
    // (bucket b counted at b + 1), for the first Counted records.
    std::vector<std::uint32_t> Buckets;
    std::size_t Counted = 0;
    // The bucket counts of the runs of records that were indexes of their
    // own before Append joined them (built on threads of their own, as a
    // large file's pieces are), kept so that ordering on several threads
    // places each run on a thread without counting its buckets again.
    std::vector<TShare> Shares;
    // The records' keys, for the first Grouped records, made on the first
    // Add; none once the keys proved mostly distinct (Ungrouped), until the
    // next Clear or Order.
    std::unique_ptr<TKeyGroups> Groups;
    std::size_t Grouped = 0;
    bool Ungrouped = false;
    // The records' sort keys in article order, made by SortApart, until
    // Append merges them with the other indexes' (anything else forgets
    // them, and Order sorts again).
    std::unique_ptr<TSortedRun> SortedApart;
  };
  TOrdering Ordering_;
  std::size_t Count_ = 0;
  std::size_t Room_ = 0;  // records the blocks hold
  bool Trimmed_ = false;  // the last block holds only what it uses
};

}  // namespace tolvane
