// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/article_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "common/memory.h"
#include "common/parallel.h"
#include "store/index/filled_blocks.h"
#include "store/index/sorted_places.h"

namespace tolvane {
namespace {

// Makes room for one more element, growing as push_back would, so that the
// push_back after it cannot throw.
template <class T>
void RoomForOneMore(std::vector<T>& list) {
  if (list.size() == list.capacity()) list.reserve(std::max<std::size_t>(2 * list.capacity(), 4));
}

static_assert(std::is_trivially_copyable_v<TArticle> && std::is_trivially_destructible_v<TArticle>,
              "records are moved as plain bytes and their blocks freed without destructors");

// Every text of the store is followed by at least this many bytes of its
// block, so that a key's words are read whole without a bound check.
constexpr std::size_t kTextSlack = 64;
static_assert(kTextSlack >= kSortKeySlack);
// Text blocks grow from the first size to the last and then stay so.
constexpr std::size_t kFirstTextBlock = 4 << 10;
constexpr std::size_t kLastTextBlock = 256 << 10;

// Grouping records by key pays where a key is held by four records or more
// on average, or where the keys are few: it is judged once this many keys
// have been met, and again every time as many more have been met.
constexpr std::size_t kGroupingJudgedEvery = 4096;
constexpr std::size_t kRecordsPerKey = 4;

}  // namespace

// The sort keys of the records met so far, each once (letter case aside),
// with how many records hold it, and the key of every record. Replies make
// records that share a key common: ordering then sorts one entry for each
// key and places every record after the records of the keys before its
// own, in file order, without touching the records again.
struct TIndexStore::TKeyGroups {
  // A key with its first 16 folded bytes, which tell most keys apart
  // without reading their bytes again.
  struct TKey {
    std::uint64_t Head;
    std::uint64_t Next;
    const char* Bytes;
    std::uint32_t Size;
    std::uint32_t Records;
  };
  // A key as it is looked up.
  struct TSought : TKey {
    std::uint32_t Hash;
  };
  TFilledVector<TKey> Keys;
  TFilledVector<std::uint32_t> OfRecord;  // the number of each record's key, in file order
  // Open addressing over Keys: a key's hash in the high half and its
  // number + 1 in the low half, 0 for none.
  TFilledVector<std::uint64_t> Slots;

  static TSought Sought(std::string_view key) {
    TSought sought{};
    sought.Bytes = key.data();
    sought.Size = static_cast<std::uint32_t>(key.size());
    sought.Head = FoldedKeyWord(key.data(), key.size(), 0);
    sought.Next = FoldedKeyWord(key.data(), key.size(), 1);
    constexpr std::uint64_t kMix = 0xFF51AFD7ED558CCDull;
    std::uint64_t hash = (key.size() * 0x9E3779B97F4A7C15ull ^ sought.Head) * kMix;
    hash = ((hash ^ hash >> 32) ^ sought.Next) * kMix;
    for (std::size_t n = 2; 8 * n < key.size(); ++n) {
      hash = ((hash ^ hash >> 32) ^ FoldedKeyWord(key.data(), key.size(), n)) * kMix;
    }
    sought.Hash = static_cast<std::uint32_t>(hash >> 32);
    return sought;
  }

  static bool SameKey(const TKey& known, const TKey& key) {
    if (known.Size != key.Size || known.Head != key.Head || known.Next != key.Next) return false;
    for (std::size_t n = 2; 8 * n < key.Size; ++n) {
      if (FoldedKeyWord(known.Bytes, known.Size, n) != FoldedKeyWord(key.Bytes, key.Size, n)) return false;
    }
    return true;
  }

  // The number of the key `sought`, now held by `records` more records; a
  // key not met before is numbered next. Its bytes must stay where they
  // are while it is kept.
  std::uint32_t Meet(const TSought& sought, std::uint32_t records) {
    if (Slots.empty()) Slots.assign(1024, 0);
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t slot = sought.Hash & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t held = Slots[slot];
      if (held == 0) break;
      if (held >> 32 != sought.Hash) continue;
      TKey& known = Keys[static_cast<std::uint32_t>(held) - 1];
      if (SameKey(known, sought)) {
        known.Records += records;
        return static_cast<std::uint32_t>(held) - 1;
      }
    }
    const auto number = static_cast<std::uint32_t>(Keys.size());
    Keys.push_back(sought);
    Keys.back().Records = records;
    if (2 * Keys.size() > Slots.size()) {
      const TFilledVector<std::uint64_t> held = std::move(Slots);
      Slots.assign(2 * held.size(), 0);
      for (const std::uint64_t h : held) {
        if (h != 0) Place(h);
      }
    }
    Place(std::uint64_t{sought.Hash} << 32 | (number + 1));
    return number;
  }

  void Place(std::uint64_t held) {
    const std::size_t mask = Slots.size() - 1;
    std::size_t slot = (held >> 32) & mask;
    while (Slots[slot] != 0) slot = (slot + 1) & mask;
    Slots[slot] = held;
  }

  [[nodiscard]] std::size_t MemoryBytes() const {
    return Keys.capacity() * sizeof(TKey) + OfRecord.capacity() * sizeof(std::uint32_t) +
           Slots.capacity() * sizeof(std::uint64_t);
  }
};

std::string_view SubjectSortKey(std::string_view subject) {
  return subject.starts_with("Re: ") ? subject.substr(4) : subject;
}

std::size_t SortingThreads(std::size_t records, std::size_t processors) {
  // Each sorting thread counts its share into a table of kSortBuckets, and
  // reads records and texts that another processor's cache may hold; on
  // fewer records than this a thread costs more than it saves.
  constexpr std::size_t kRecordsPerThread = std::size_t{1} << 17;
  return std::clamp<std::size_t>(records / kRecordsPerThread, 1, std::max<std::size_t>(processors, 1));
}

void TIndexStore::Build(const std::vector<TArticle>& fileOrder, std::size_t threads) {
  Clear();
  for (const TArticle& article : fileOrder) {
    TArticle& added = Add();
    added = article;
    SetTexts(added, article.From(), article.Subject());
  }
  Order(threads);
}

TIndexStore::TIndexStore() = default;
TIndexStore::~TIndexStore() = default;
TIndexStore::TIndexStore(TIndexStore&& other) noexcept = default;
TIndexStore& TIndexStore::operator=(TIndexStore&& other) noexcept = default;

TArticleIndex::TArticleIndex() = default;
TArticleIndex::~TArticleIndex() = default;

TArticleIndex& TArticleIndex::operator=(TArticleIndex&& other) noexcept {
  if (this == &other) return *this;
  Store_ = std::move(other.Store_);
  other.Store_.Clear();
  return *this;
}

void TArticleIndex::Append(const std::vector<TArticleIndex*>& later) {
  std::vector<TIndexStore*> stores;
  stores.reserve(later.size());
  for (TArticleIndex* index : later) stores.push_back(&index->Store_);
  Store_.Append(stores);
}

void TIndexStore::Append(const std::vector<TIndexStore*>& later) {
  std::vector<std::size_t> bases{Count_};
  for (const TIndexStore* piece : later) bases.push_back(bases.back() + piece->Count_);
  const std::size_t total = bases.back();
  // Indexes sorted apart are merged in order; otherwise the whole is
  // ordered later, and their sorting is forgotten.
  const auto sortedApart = [](const TIndexStore* index) {
    return index->Ordering_.SortedApart && index->Ordering_.SortedApart->Count() == index->Count_;
  };
  // The merge comes first, so that the sorted keys are gone before the
  // records are copied.
  TPlaces merged;
  if (total > 1 && sortedApart(this) && std::all_of(later.begin(), later.end(), sortedApart)) {
    std::vector<TSortedRun> runs;
    std::vector<std::size_t> runBases{0};
    runs.push_back(std::move(*Ordering_.SortedApart));
    for (std::size_t k = 0; k < later.size(); ++k) {
      runs.push_back(std::move(*later[k]->Ordering_.SortedApart));
      runBases.push_back(bases[k]);
    }
    merged = MergedPlaces(runs, runBases);
  }
  Ordering_.SortedApart.reset();
  for (TIndexStore* piece : later) piece->Ordering_.SortedApart.reset();
  // Keys grouped apart are grouped as one: each index's key numbers are
  // renumbered into this index's, and its records' numbers are renumbered
  // as they are copied. An index that stopped grouping stops it here.
  const auto grouping = [](TIndexStore& index) {
    if (!index.Ordering_.Ungrouped) index.GroupRecords();
    return !index.Ordering_.Ungrouped;
  };
  std::vector<std::vector<std::uint32_t>> renumbered(later.size());
  const auto keysMet = [&] {
    std::size_t sum = Ordering_.Groups->Keys.size();
    for (const TIndexStore* piece : later) sum += piece->Ordering_.Groups->Keys.size();
    return sum;
  };
  // Keys met in several indexes count once for each: when they add up to
  // too many for the records, grouping them would not pay.
  if (grouping(*this) && std::all_of(later.begin(), later.end(), [&](TIndexStore* k) { return grouping(*k); }) &&
      (keysMet() <= kGroupingJudgedEvery || kRecordsPerKey * keysMet() <= total)) {
    for (std::size_t k = 0; k < later.size(); ++k) {
      for (const TKeyGroups::TKey& key : later[k]->Ordering_.Groups->Keys) {
        renumbered[k].push_back(Ordering_.Groups->Meet(TKeyGroups::Sought({key.Bytes, key.Size}), key.Records));
      }
    }
    Ordering_.Groups->OfRecord.resize(total);
    Ordering_.Grouped = total;
  } else {
    StopGrouping();
  }
  // Indexes large enough counted their buckets while they were built: the
  // counts are kept, each index's for placing its records on a thread of
  // its own, and added up, for one thread. When any index is too small to
  // have counted, ordering counts them all again; counting here would read
  // every record cold for a small area, and fill a table for each index.
  const auto counted = [](const TIndexStore& index) {
    return !index.Ordering_.Buckets.empty() && index.Count_ - index.Ordering_.Counted <= 1;
  };
  if (counted(*this) && std::all_of(later.begin(), later.end(), [&](const TIndexStore* k) { return counted(*k); })) {
    CountBuckets();  // the last record added
    if (Ordering_.Shares.empty()) Ordering_.Shares.push_back({0, Ordering_.Buckets});
    for (std::size_t k = 0; k < later.size(); ++k) {
      later[k]->CountBuckets();
      for (std::size_t b = 0; b < Ordering_.Buckets.size(); ++b) Ordering_.Buckets[b] += later[k]->Ordering_.Buckets[b];
      Ordering_.Shares.push_back({bases[k], std::move(later[k]->Ordering_.Buckets)});
    }
  } else {
    Ordering_.Buckets = {};
    Ordering_.Counted = 0;
    Ordering_.Shares.clear();
  }
  // The later indexes give back the room and the pages they do not use
  // before this one grows: one that expected many records holds its last
  // blocks whole otherwise, a large page or more each.
  for (TIndexStore* piece : later) piece->Trim();
  while (Room_ < total) AddBlock();
  Count_ = total;
  if (!Ordering_.Buckets.empty()) Ordering_.Counted = total;
  for (TIndexStore* piece : later) {
    // The texts stay where they are; this index's last block stays last,
    // so that its room takes the next texts.
    const auto at = TextBlocks_.empty() ? TextBlocks_.end() : TextBlocks_.end() - 1;
    TextBlocks_.insert(at, std::make_move_iterator(piece->TextBlocks_.begin()),
                       std::make_move_iterator(piece->TextBlocks_.end()));
    piece->TextBlocks_.clear();
  }
  // Each index's records are copied on a thread of their own: the copies
  // are the first touch of the new blocks, whose page faults take longer
  // than the copying. A few thousand records are copied in less time than
  // a thread takes to start, and are copied here. Each block copied is
  // freed at once, so that the records are not held twice over for long.
  const auto copy = [&](std::size_t k) {
    TIndexStore& piece = *later[k];
    for (std::size_t block = 0, place = 0; block < piece.Blocks_.size(); ++block) {
      const std::size_t held = std::min(BlockSize(block), piece.Count_ - place);
      const TArticle* from = piece.Blocks_[block].get();
      const auto* links = reinterpret_cast<const TArticleLinks*>(piece.LinkBlocks_[block].get());
      for (std::size_t i = 0; i < held; ++i, ++place) {
        TArticle* record = new (&Slot(bases[k] + place)) TArticle(from[i]);
        record->Number = static_cast<std::int32_t>(bases[k] + place);
        LinkSlot(bases[k] + place) = links[i];
      }
      piece.Blocks_[block].reset();
      piece.LinkBlocks_[block].reset();
    }
    if (!Ordering_.Ungrouped) {
      const TFilledVector<std::uint32_t>& keys = piece.Ordering_.Groups->OfRecord;
      std::uint32_t* to = Ordering_.Groups->OfRecord.data() + bases[k];
      for (std::size_t i = 0; i < piece.Count_; ++i) to[i] = renumbered[k][keys[i]];
    }
  };
  if (total - bases.front() >= kBucketsFrom) {
    RunInParallel(later.size(), copy);
  } else {
    for (std::size_t k = 0; k < later.size(); ++k) copy(k);
  }
  for (TIndexStore* piece : later) piece->Clear();
  if (merged) {
    Order_ = std::move(merged);
    Ordered_ = total;
    FinishOrdering();
  }
}

void TIndexStore::TFreeFilled::operator()(char* memory) const { FreeFilled(memory, Bytes); }

void TIndexStore::TFreeRecords::operator()(TArticle* records) const {
  if (!InRegion) FreeFilled(records, Bytes);
}

bool TIndexStore::TFreeRecords::OnHeap() const { return !InRegion && Bytes < kLargePageBytes; }

void TIndexStore::ExpectMany() { ManyExpected_ = true; }

void TIndexStore::AddTextBlock(std::size_t bytes) {
  // Small areas take little; large ones a block of the last size per few
  // thousand records.
  std::size_t size = kFirstTextBlock;
  for (std::size_t k = 0; k < TextBlocks_.size() && size < kLastTextBlock; ++k) size *= 2;
  // Texts of large areas fill large pages.
  std::size_t held = 0;
  for (const auto& texts : TextBlocks_) held += texts.get_deleter().Bytes;
  if (held >= kLargePageBytes / 2 || ManyExpected_) size = kLargePageBytes;
  size = std::max(size, bytes + kTextSlack);
  // Owned before the list grows: a list that cannot grow frees it.
  std::unique_ptr<char[], TFreeFilled> owned(static_cast<char*>(AllocateFilled(size)), {size, 0});
  if (!owned) throw std::bad_alloc();
  char* block = owned.get();
  RoomForOneMore(TextBlocks_);
  // Texts written after a Trim took some of the pages it gave back: the
  // block left behind counts as held whole.
  if (!TextBlocks_.empty()) TextBlocks_.back().get_deleter().GivenBack = 0;
  TextBlocks_.push_back(std::move(owned));
  TextNext_ = block;
  TextLeft_ = size;
}

void TIndexStore::SetTexts(TArticle& article, std::string_view author, std::string_view subject) {
  author = author.substr(0, CutOnCharacters(author, TArticle::FromCharacters, TArticle::FromBytes));
  subject = subject.substr(0, CutOnCharacters(subject, TArticle::SubjectCharacters, TArticle::SubjectBytes));
  const std::size_t bytes = author.size() + subject.size();
  if (bytes + kTextSlack > TextLeft_) AddTextBlock(bytes);
  author.copy(TextNext_, author.size());
  subject.copy(TextNext_ + author.size(), subject.size());
  article.Text_ = TextNext_;
  article.FromSize_ = static_cast<std::uint8_t>(author.size());
  article.SubjectSize_ = static_cast<std::uint8_t>(subject.size());
  TextNext_ += bytes;
  TextLeft_ -= bytes;
}

// A fresh store moved in: every list goes with its room (clear() would
// keep it), so an index let go holds nothing, and small arrays kept by the
// indexes of many areas let go in turn do not scatter the heap between
// their blocks.
void TIndexStore::Clear() { *this = TIndexStore(); }

std::string_view TIndexStore::SortKeyAt(std::size_t place) const { return SubjectSortKey(Slot(place).Subject()); }

void TIndexStore::GroupRecords() {
  if (!Ordering_.Groups) Ordering_.Groups = std::make_unique<TKeyGroups>();
  TKeyGroups& groups = *Ordering_.Groups;
  for (; Ordering_.Grouped < Count_; ++Ordering_.Grouped) {
    const std::string_view key = SortKeyAt(Ordering_.Grouped);
    const std::size_t known = groups.Keys.size();
    groups.OfRecord.push_back(groups.Meet(TKeyGroups::Sought(key), 1));
    // Where most keys are met once, grouping costs more than it saves.
    if (groups.Keys.size() > known && groups.Keys.size() % kGroupingJudgedEvery == 0 &&
        kRecordsPerKey * groups.Keys.size() > Ordering_.Grouped + 1) {
      StopGrouping();
      return;
    }
  }
}

void TIndexStore::StopGrouping() {
  Ordering_.Groups.reset();
  Ordering_.Grouped = 0;
  Ordering_.Ungrouped = true;
}

bool TIndexStore::SharesCoverAll() const {
  std::size_t next = 0;
  for (const TShare& share : Ordering_.Shares) {
    if (share.Start != next || share.Buckets.size() != kSortBuckets + 1) return false;
    for (const std::uint32_t n : share.Buckets) next += n;
  }
  return !Ordering_.Shares.empty() && next == Count_;
}

void TIndexStore::CountBuckets() {
  if (Ordering_.Buckets.empty()) Ordering_.Buckets.assign(kSortBuckets + 1, 0);
  for (; Ordering_.Counted < Count_; ++Ordering_.Counted)
    ++Ordering_.Buckets[SortBucketOf(SortKeyAt(Ordering_.Counted)) + 1];
}

std::vector<std::uint32_t> TIndexStore::TakeBucketCounts() {
  CountBuckets();
  Ordering_.Counted = 0;
  return std::exchange(Ordering_.Buckets, {});
}

std::size_t TIndexStore::GrowthBytes() const {
  if (Count_ < Room_ || Trimmed_) return 0;
  const std::size_t size = BlockSize(Blocks_.size());
  // The new records' texts take at most their fields; the ordering holds an
  // entry and an order slot for every record.
  constexpr std::size_t kRecordBytes =
      sizeof(TArticle) + sizeof(TArticleLinks) + TArticle::FromBytes + TArticle::SubjectBytes;
  constexpr std::size_t kOrderingBytes = kSortBytesPerKey;
  return size * kRecordBytes + (Room_ + size) * kOrderingBytes;
}

TArticle& TIndexStore::Add() {
  // The record filled last is grouped by its key (or, once an area's keys
  // proved mostly distinct, a large area's record counted into its bucket)
  // while it is still in the cache.
  if (!Ordering_.Ungrouped) {
    GroupRecords();
  } else if (Count_ >= kBucketsFrom) {
    CountBuckets();
  }
  if (Count_ == Room_) AddBlock();
  LinkSlot(Count_) = TArticleLinks{};
  return *new (&Slot(Count_++)) TArticle();
}

void TIndexStore::AddBlock() {
  if (Trimmed_) {
    // Records added after ordering: the trimmed block gets its room back.
    // Pages given back from one not on the heap come back as they are used.
    const std::size_t last = Blocks_.size() - 1;
    if (Blocks_[last].get_deleter().OnHeap()) {
      void* grown = std::realloc(Blocks_[last].get(), BlockSize(last) * sizeof(TArticle));
      if (grown == nullptr) throw std::bad_alloc();
      [[maybe_unused]] TArticle* released = Blocks_[last].release();
      Blocks_[last].reset(static_cast<TArticle*>(grown));
    }
    RegrowLinks(last);
    Room_ = BlockSize(last + 1) - kFirstBlock;
    Trimmed_ = false;
  } else {
    const std::size_t size = BlockSize(Blocks_.size());
    const std::size_t linkBytes = size * sizeof(TArticleLinks);
    std::unique_ptr<char[], TFreeFilled> links(static_cast<char*>(AllocateFilled(linkBytes)), {linkBytes, 0});
    if (!links) throw std::bad_alloc();
    // Both lists have room before either grows, so they stay in step.
    RoomForOneMore(Blocks_);
    RoomForOneMore(LinkBlocks_);
    Blocks_.push_back(NewBlock(size));
    LinkBlocks_.push_back(std::move(links));
    Room_ += size;
  }
}

TIndexStore::TBlock TIndexStore::NewBlock(std::size_t records) {
  const std::size_t bytes = records * sizeof(TArticle);
  // The blocks before this one fill the region up to where it starts, and
  // all blocks smaller than a large page fit in one.
  static_assert(kLargePageBytes % (kFirstBlock * sizeof(TArticle)) == 0 &&
                std::has_single_bit(kLargePageBytes / (kFirstBlock * sizeof(TArticle))));
  if (ManyExpected_ && bytes < kLargePageBytes && (RecordRegion_ || Blocks_.empty())) {
    if (!RecordRegion_) {
      RecordRegion_.reset(static_cast<char*>(AllocateFilled(kLargePageBytes)));
      if (!RecordRegion_) throw std::bad_alloc();
      RecordRegion_.get_deleter().Bytes = kLargePageBytes;
    }
    char* start = RecordRegion_.get() + (records - kFirstBlock) * sizeof(TArticle);
    return TBlock(reinterpret_cast<TArticle*>(start), {bytes, true});
  }
  auto* block = static_cast<TArticle*>(AllocateFilled(bytes));
  if (block == nullptr) throw std::bad_alloc();
  return TBlock(block, {bytes, false});
}

void TIndexStore::TrimLinks(std::size_t last, std::size_t used) {
  auto& block = LinkBlocks_[last];
  TFreeFilled& held = block.get_deleter();
  const std::size_t bytes = used * sizeof(TArticleLinks);
  if (held.Bytes >= kLargePageBytes) {
    held.GivenBack = GiveBackPages(block.get() + bytes, block.get() + held.Bytes);
  } else if (void* shrunk = std::realloc(block.get(), bytes)) {
    // Shrinking leaves the links where they are.
    [[maybe_unused]] char* released = block.release();
    block.reset(static_cast<char*>(shrunk));
    held.Bytes = bytes;
  }
}

void TIndexStore::RegrowLinks(std::size_t last) {
  auto& block = LinkBlocks_[last];
  TFreeFilled& held = block.get_deleter();
  const std::size_t bytes = BlockSize(last) * sizeof(TArticleLinks);
  if (held.Bytes >= kLargePageBytes) {
    // The pages given back come back as they are used.
    held.GivenBack = 0;
  } else if (held.Bytes < bytes) {
    void* grown = std::realloc(block.get(), bytes);
    if (grown == nullptr) throw std::bad_alloc();
    [[maybe_unused]] char* released = block.release();
    block.reset(static_cast<char*>(grown));
    held.Bytes = bytes;
  }
}

const TArticleLinks& TIndexStore::Links(std::size_t position) const {
  if (position >= Count_) throw std::out_of_range("TIndexStore::Links");
  return LinkSlot(position < Ordered_ ? Order_.get()[position] : position);
}

std::vector<std::uint64_t> TIndexStore::MessageIdDigests() const {
  std::vector<std::uint64_t> digests(Count_);
  for (std::size_t place = 0; place < Count_; ++place) digests[place] = LinkSlot(place).MessageId;
  return digests;
}

TArticle& TIndexStore::At(std::size_t position) {
  if (position >= Count_) throw std::out_of_range("TIndexStore::At");
  return InOrder(position);
}

const TArticle& TIndexStore::At(std::size_t position) const {
  if (position >= Count_) throw std::out_of_range("TIndexStore::At");
  return InOrder(position);
}

std::size_t TIndexStore::MemoryBytes() const {
  std::size_t texts = 0;
  for (const auto& block : TextBlocks_) texts += block.get_deleter().Bytes - block.get_deleter().GivenBack;
  std::size_t links = LinkBlocks_.capacity() * sizeof(LinkBlocks_[0]);
  for (const auto& block : LinkBlocks_) links += block.get_deleter().Bytes - block.get_deleter().GivenBack;
  return Room_ * sizeof(TArticle) + Blocks_.capacity() * sizeof(TBlock) + texts + links +
         TextBlocks_.capacity() * sizeof(TextBlocks_[0]) + Ordered_ * sizeof(std::uint32_t) +
         (Ordering_.Groups ? Ordering_.Groups->MemoryBytes() : 0) +
         (Ordering_.SortedApart ? Ordering_.SortedApart->MemoryBytes() : 0);
}

void TIndexStore::Order(std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  const std::size_t count = Count_;
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  if (!Ordering_.Ungrouped) GroupRecords();
  if (count <= 1) {
    // One record or none stands at its own place.
    Order_.reset();
    Ordered_ = 0;
  } else if (!Ordering_.Ungrouped) {
    Order_.reset(OrderByKeys(threads));
    Ordered_ = count;
  } else {
    const TSortKeys keyAt = RecordKeys();
    // One thread places all records, counted as they were added; more place
    // the runs of the indexes appended here, counted as they were built, or
    // count their shares themselves.
    TCountedRuns runs;
    if (count >= kBucketsFrom && threads == 1) {
      runs.Starts.push_back(0);
      runs.Counts.push_back(TakeBucketCounts());
    } else if (count >= kBucketsFrom && SharesCoverAll()) {
      for (TShare& share : Ordering_.Shares) {
        runs.Starts.push_back(share.Start);
        runs.Counts.push_back(std::move(share.Buckets));
      }
    }
    Order_ = SortedPlaces(keyAt, threads, std::move(runs));
    Ordered_ = count;
  }
  FinishOrdering();
}

void TIndexStore::FinishOrdering() {
  // Records added from now on are grouped again from the first.
  Ordering_ = TOrdering();
  Trim();
}

void TIndexStore::SortApart() {
  if (!Ordering_.Ungrouped) GroupRecords();
  if (!Ordering_.Ungrouped && kRecordsPerKey * Ordering_.Groups->Keys.size() <= Count_) return;
  StopGrouping();
  if (Count_ > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  TCountedRuns runs;
  if (Count_ >= kBucketsFrom) {
    runs.Starts.push_back(0);
    runs.Counts.push_back(TakeBucketCounts());
  }
  Ordering_.SortedApart = std::make_unique<TSortedRun>(SortedRun(RecordKeys(), std::move(runs)));
}

TSortKeys TIndexStore::RecordKeys() const {
  return {this,
          [](const void* index, std::size_t place) { return static_cast<const TIndexStore*>(index)->SortKeyAt(place); },
          Count_};
}

std::uint32_t* TIndexStore::OrderByKeys(std::size_t threads) {
  TKeyGroups& groups = *Ordering_.Groups;
  groups.Slots = {};
  const std::size_t keys = groups.Keys.size();
  const TSortKeys keyAt{&groups,
                        [](const void* held, std::size_t k) {
                          const TKeyGroups::TKey& key = static_cast<const TKeyGroups*>(held)->Keys[k];
                          return std::string_view(key.Bytes, key.Size);
                        },
                        keys};
  // The keys are distinct, so their order is the article order of their
  // records; each key's records then take the positions after those of the
  // keys before it, in file order.
  std::vector<std::uint32_t> next(keys);
  {
    const TPlaces ranked = SortedPlaces(keyAt, threads);
    std::uint32_t at = 0;
    for (std::size_t rank = 0; rank < keys; ++rank) {
      const std::uint32_t key = ranked[rank];
      next[key] = at;
      at += groups.Keys[key].Records;
    }
  }
  auto* order = static_cast<std::uint32_t*>(std::malloc(Count_ * sizeof(std::uint32_t)));
  if (order == nullptr) throw std::bad_alloc();
  const std::uint32_t* ofRecord = groups.OfRecord.data();
  for (std::size_t i = 0; i < Count_; ++i) order[next[ofRecord[i]]++] = static_cast<std::uint32_t>(i);
  return order;
}

void TIndexStore::Trim() {
  // The last block of texts, when it was mapped apart, gives back the pages
  // it does not use yet; they read as zeros, and take memory again only if
  // more texts come.
  if (!TextBlocks_.empty() && TextBlocks_.back().get_deleter().Bytes >= kLargePageBytes && TextLeft_ > kTextSlack) {
    TextBlocks_.back().get_deleter().GivenBack = GiveBackPages(TextNext_ + kTextSlack, TextNext_ + TextLeft_);
  }
  if (Blocks_.empty() || Trimmed_) return;
  const std::size_t last = Blocks_.size() - 1;
  const std::size_t before = BlockSize(last) - kFirstBlock;  // records of the blocks before the last
  const std::size_t used = Count_ - before;
  if (used == BlockSize(last)) return;
  if (used == 0) {
    Blocks_.pop_back();
    LinkBlocks_.pop_back();
    Room_ = before;
    return;
  }
  TBlock& block = Blocks_[last];
  if (!block.get_deleter().OnHeap()) {
    // The region's blocks after this one were never made.
    const auto end = block.get_deleter().InRegion ? RecordRegion_.get() + kLargePageBytes
                                                  : reinterpret_cast<char*>(block.get()) + block.get_deleter().Bytes;
    GiveBackPages(reinterpret_cast<char*>(block.get() + used), end);
  } else if (void* shrunk = std::realloc(block.get(), used * sizeof(TArticle))) {
    // Shrinking leaves the records where they are.
    [[maybe_unused]] TArticle* released = block.release();
    block.reset(static_cast<TArticle*>(shrunk));
  } else {
    return;
  }
  TrimLinks(last, used);
  Room_ = Count_;
  Trimmed_ = true;
}

}  // namespace tolvane
