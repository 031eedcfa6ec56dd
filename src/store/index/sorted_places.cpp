// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/sorted_places.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "common/parallel.h"
#include "store/index/filled_blocks.h"

namespace tolvane {
namespace {

// Key bytes an entry holds at a time, as two numbers: its window.
constexpr std::size_t kHeld = 16;
static_assert(kSortKeySlack >= 4 + kHeld + 8, "a window's two words and the next word are read whole");

// Areas from this many records on are first spread into buckets by their
// first three folded key bytes (BucketOfHead), and each bucket is sorted by
// itself. Entries are then sorted a key byte at a time, down to parts of
// this size.
constexpr std::size_t kRadixSmall = 48;
constexpr int kBucketBits = 5;  // a key byte's share of a bucket number
constexpr std::size_t kBuckets = kSortBuckets;
static_assert(kBuckets == std::size_t{1} << (3 * kBucketBits));

// The codes of key bytes in bucket numbers, in their order: a byte that
// subjects are made of (a space, A to Z) has a code of its own, and each
// range of bytes between them shares one, marked kSharedCode. Three
// letters then tell up to 17,576 buckets apart, where the first two bytes
// as they stand put the subjects of a real area into at most 702 of 65,536.
constexpr std::uint8_t kSharedCode = 0x80;
constexpr std::array<std::uint8_t, 256> kBucketCodes = [] {
  std::array<std::uint8_t, 256> codes{};
  for (int b = 0; b < 256; ++b) {
    std::uint8_t code = 31 | kSharedCode;  // past Z
    if (b < ' ') {
      code = 0 | kSharedCode;  // controls, and the zeros after a key's end
    } else if (b == ' ') {
      code = 1;
    } else if (b < '0') {
      code = 2 | kSharedCode;  // punctuation
    } else if (b <= '9') {
      code = 3 | kSharedCode;  // digits
    } else if (b < 'A') {
      code = 4 | kSharedCode;  // punctuation
    } else if (b <= 'Z') {
      code = static_cast<std::uint8_t>(5 + b - 'A');
    }
    codes[static_cast<std::size_t>(b)] = code;
  }
  return codes;
}();
static_assert(5 + 26 == 31, "the codes fill five bits");

// The bucket of a key whose entry's head is `head`: the codes of its first
// three bytes, in order. After a shared code the rest are left zero, since
// two keys whose bytes share it may differ in either direction later on:
// so a key before another never lands in a later bucket.
std::size_t BucketOfHead(std::uint64_t head) {
  const std::size_t first = kBucketCodes[static_cast<std::size_t>(head >> 56)];
  const std::size_t second = kBucketCodes[static_cast<std::size_t>(head >> 48 & 0xFF)];
  const std::size_t third = kBucketCodes[static_cast<std::size_t>(head >> 40 & 0xFF)];
  // All ones while no shared code came before, else zero: without a branch,
  // which the bytes of real subjects would make hard to foresee.
  const std::size_t afterFirst = (first >> 7) - 1;
  const std::size_t afterSecond = ((first | second) >> 7) - 1;
  constexpr std::size_t kCode = (std::size_t{1} << kBucketBits) - 1;
  return (first & kCode) << (2 * kBucketBits) | ((second & kCode) << kBucketBits & afterFirst) |
         (third & kCode & afterSecond);
}

// One record's sort key: 16 folded key bytes as two big-endian numbers
// (zeros after a shorter key), the key's length and the record's place in
// file order, and the key's bytes in the store of texts. An entry first
// holds key bytes 0 to 15; a part of entries that agree in those moves on
// to bytes 16 to 31, and so on. Comparing entries gives the article order,
// and equal keys in file order, so an unstable sort serves.
struct TKeyEntry {
  std::uint64_t Head;
  std::uint64_t Next;
  std::uint64_t Tail;  // key length << 32 | place in file order
  const char* Key;

  [[nodiscard]] std::size_t Size() const { return static_cast<std::size_t>(Tail >> 32); }
  [[nodiscard]] std::uint32_t Place() const { return static_cast<std::uint32_t>(Tail); }
};
static_assert(sizeof(TKeyEntry) + sizeof(std::uint32_t) == kSortBytesPerKey);

// Folds a to z to A to Z in a word of eight bytes: the sums carry into a
// byte's high bit when its low seven bits reach 'a' and 'z' + 1.
std::uint64_t FoldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const std::uint64_t low = word & ~kHighs;
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t small = fromA & ~pastZ & ~word & kHighs;
  return word - (small >> 2);
}

// Folded key bytes [8 * n, 8 * n + 8) of the `size` bytes at `key` in
// the order they stand, zeros past the key's end. The eight bytes are read
// whole: the store's slack after every text makes that safe.
std::uint64_t FoldedWord(const char* key, std::size_t size, std::size_t n) {
  // The bytes kept of a word that holds `left` bytes of the key, as a
  // table: a key's length is as good as random, and a branch on it would
  // be mispredicted as often as not.
  static constexpr std::uint64_t kKept[9] = {
      0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF};
  std::uint64_t word;
  std::memcpy(&word, key + 8 * n, sizeof word);
  const std::size_t left = size > 8 * n ? size - 8 * n : 0;
  return FoldWord(word & kKept[std::min<std::size_t>(left, 8)]);
}

// The same bytes as a big-endian number, which compares as they sort.
std::uint64_t KeyWord(const char* key, std::size_t size, std::size_t n) {
  const std::uint64_t word = FoldedWord(key, size, n);
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
  return word;
}

// The sort keys of the records.
class TKeys {
 public:
  // The window of entries whose keys are equal: it holds their tails.
  static constexpr std::size_t kTailWindow = std::numeric_limits<std::size_t>::max();

  // Entries past half a large page take a large page at least: they are
  // filled at once, and given back soon.
  explicit TKeys(std::size_t count)
      : Entries_(nullptr, TFreeEntries{std::max<std::size_t>(count, 1) * sizeof(TKeyEntry)}) {
    std::size_t& bytes = Entries_.get_deleter().Bytes;
    if (bytes >= kLargePageBytes / 2) bytes = std::max(bytes, kLargePageBytes);
    Entries_.reset(static_cast<TKeyEntry*>(AllocateFilled(bytes)));
    if (!Entries_) throw std::bad_alloc();
  }

  // The entry of `key`, which stands at `place`, holding the first window.
  static TKeyEntry Make(std::string_view key, std::size_t place) {
    return {KeyWord(key.data(), key.size(), 0), KeyWord(key.data(), key.size(), 1),
            std::uint64_t{key.size()} << 32 | place, key.data()};
  }

  // The bucket of a key, as its entry's head tells it.
  [[nodiscard]] static std::size_t BucketOf(std::string_view key) {
    return BucketOfHead(KeyWord(key.data(), key.size(), 0));
  }

  // Byte `byte` (0 to 15) of an entry's window.
  [[nodiscard]] static std::size_t Digit(const TKeyEntry& entry, std::size_t byte) {
    const std::uint64_t word = byte < 8 ? entry.Head : entry.Next;
    return static_cast<std::size_t>(word >> (56 - 8 * (byte % 8)) & 0xFF);
  }

  // a before b, for entries that agree in the key bytes before window
  // `window` and hold it.
  [[nodiscard]] static bool Before(const TKeyEntry& a, const TKeyEntry& b, std::size_t window) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Next != b.Next) return a.Next < b.Next;
    // Past the window, the words up to the shorter key's end: its zeros
    // after its end order it before a longer key that goes on the same.
    // Keys written alike byte for byte, as a reply's is to its original's,
    // are told equal without folding their words.
    const std::size_t common = std::min(a.Size(), b.Size());
    const std::size_t past = kHeld * (window + 1);
    if (a.Size() == b.Size() && (common <= past || std::memcmp(a.Key + past, b.Key + past, common - past) == 0)) {
      return a.Tail < b.Tail;
    }
    for (std::size_t n = past / 8; 8 * n < common; ++n) {
      const std::uint64_t x = KeyWord(a.Key, a.Size(), n);
      const std::uint64_t y = KeyWord(b.Key, b.Size(), n);
      if (x != y) return x < y;
    }
    return a.Tail < b.Tail;
  }

  // Sorts the entries [from, to), which agree in the key bytes before
  // window `window`: by the first byte of the window in which they differ,
  // 256 ways in place, and each part by the bytes after it. Small parts go
  // to SortSmall. A part whose keys agree in the whole window moves on to
  // the next one, so that subjects met many times (replies) are not
  // compared through their rests again and again.
  void Sort(std::size_t from, std::size_t to, std::size_t window) {
    TKeyEntry* entries = Entries_.get();
    if (to - from <= kRadixSmall) {
      SortSmall(from, to, window);
      return;
    }
    const std::size_t byte = FirstDifference(from, to);
    if (byte == kHeld) {
      if (window != kTailWindow) NextWindow(from, to, window);
      return;
    }
    // The parts are those of the digits from the lowest met to the highest
    // (letters and a few marks, in most keys), and only they are walked.
    std::size_t starts[257] = {};
    std::size_t low = 255;
    std::size_t high = 0;
    for (std::size_t i = from; i < to; ++i) {
      const std::size_t digit = Digit(entries[i], byte);
      ++starts[digit + 1];
      low = std::min(low, digit);
      high = std::max(high, digit);
    }
    starts[low] = from;
    for (std::size_t d = low; d <= high; ++d) starts[d + 1] += starts[d];
    std::size_t next[256];
    std::copy(starts + low, starts + high + 1, next + low);
    for (std::size_t d = low; d <= high; ++d) {
      while (next[d] < starts[d + 1]) {
        // Each entry taken out goes straight to the next free place of its
        // part, and the one it displaces is carried on.
        TKeyEntry carried = entries[next[d]];
        for (std::size_t home = Digit(carried, byte); home != d; home = Digit(carried, byte)) {
          std::swap(carried, entries[next[home]++]);
        }
        entries[next[d]++] = carried;
      }
    }
    for (std::size_t d = low; d <= high; ++d) {
      if (starts[d + 1] - starts[d] > 1) Sort(starts[d], starts[d + 1], window);
    }
  }

  // The first byte of the window in which some of the entries [from, to)
  // differ; kHeld when they agree in all of them.
  [[nodiscard]] std::size_t FirstDifference(std::size_t from, std::size_t to) const {
    const TKeyEntry* entries = Entries_.get();
    std::uint64_t head = 0;
    std::uint64_t next = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
      head |= entries[i].Head ^ entries[from].Head;
      next |= entries[i].Next ^ entries[from].Next;
    }
    if (head != 0) return static_cast<std::size_t>(__builtin_clzll(head)) / 8;
    if (next != 0) return 8 + static_cast<std::size_t>(__builtin_clzll(next)) / 8;
    return kHeld;
  }

  TKeyEntry* Entries() { return Entries_.get(); }
  void Free() { Entries_.reset(); }

  // Gives each of the first `count` entries its key's first window again:
  // sorting leaves the windows of keys that tie in them overwritten.
  void RestoreFirstWindows(std::size_t count) {
    TKeyEntry* entries = Entries_.get();
    for (std::size_t i = 0; i < count; ++i) {
      entries[i].Head = KeyWord(entries[i].Key, entries[i].Size(), 0);
      entries[i].Next = KeyWord(entries[i].Key, entries[i].Size(), 1);
    }
  }

  // The file places of the sorted entries, written over the entries'
  // storage (place i lands in bytes that entries before i held), which then
  // shrinks to them: the order takes no memory beyond the entries'.
  // Entries mapped apart are copied into an order from the heap instead.
  std::uint32_t* TakeOrder(std::size_t count) {
    if (Entries_.get_deleter().Bytes >= kLargePageBytes) {
      auto* order = static_cast<std::uint32_t*>(std::malloc(std::max<std::size_t>(count, 1) * sizeof(std::uint32_t)));
      if (order == nullptr) throw std::bad_alloc();
      for (std::size_t i = 0; i < count; ++i) order[i] = Entries_.get()[i].Place();
      Entries_.reset();
      return order;
    }
    char* bytes = reinterpret_cast<char*>(Entries_.get());
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t place = Entries_.get()[i].Place();
      std::memcpy(bytes + i * sizeof place, &place, sizeof place);
    }
    // Never shrunk to nothing: realloc would free the block and give none.
    void* order = std::realloc(Entries_.get(), std::max<std::size_t>(count, 1) * sizeof(std::uint32_t));
    if (order == nullptr) order = Entries_.get();  // the larger block serves as well
    [[maybe_unused]] TKeyEntry* taken = Entries_.release();
    return static_cast<std::uint32_t*>(order);
  }

 private:
  // Small parts are sorted by comparison; equal keys by their tails alone.
  void SortSmall(std::size_t from, std::size_t to, std::size_t window) {
    TKeyEntry* entries = Entries_.get();
    if (window == kTailWindow) {
      std::sort(entries + from, entries + to, [](const TKeyEntry& a, const TKeyEntry& b) { return a.Tail < b.Tail; });
    } else {
      std::sort(entries + from, entries + to,
                [window](const TKeyEntry& a, const TKeyEntry& b) { return Before(a, b, window); });
    }
  }

  // The entries [from, to) agree in every byte up to the end of window
  // `window`. Keys that all end there are equal, and are put in file order
  // by their tails (one size, unique places), sorted as a window of their
  // own, since replies make large runs of one subject; otherwise the next
  // window of each is loaded and sorted.
  void NextWindow(std::size_t from, std::size_t to, std::size_t window) {
    TKeyEntry* entries = Entries_.get();
    const std::size_t past = kHeld * (window + 1);
    const bool longer =
        std::any_of(entries + from, entries + to, [past](const TKeyEntry& e) { return e.Size() > past; });
    if (!longer) {
      for (std::size_t i = from; i < to; ++i) {
        entries[i].Head = entries[i].Tail;
        entries[i].Next = 0;
      }
      Sort(from, to, kTailWindow);
      return;
    }
    for (std::size_t i = from; i < to; ++i) {
      entries[i].Head = KeyWord(entries[i].Key, entries[i].Size(), 2 * window + 2);
      entries[i].Next = KeyWord(entries[i].Key, entries[i].Size(), 2 * window + 3);
    }
    Sort(from, to, window + 1);
  }

  struct TFreeEntries {
    std::size_t Bytes = 0;  // of the block, as AllocateFilled took them
    void operator()(TKeyEntry* entries) const { FreeFilled(entries, Bytes); }
  };
  std::unique_ptr<TKeyEntry, TFreeEntries> Entries_;
};

// Merges the sorted entries a[0, aCount) and b[0, bCount), giving each to
// `out` in turn. Their places must be distinct, as the places of one file
// are: no two entries are then equal.
template <class TOut>
void MergeEntries(const TKeyEntry* a, std::size_t aCount, const TKeyEntry* b, std::size_t bCount, const TOut& out) {
  const TKeyEntry* aEnd = a + aCount;
  const TKeyEntry* bEnd = b + bCount;
  while (a != aEnd && b != bEnd) out(TKeys::Before(*b, *a, 0) ? *b++ : *a++);
  for (; a != aEnd; ++a) out(*a);
  for (; b != bEnd; ++b) out(*b);
}

// Places the entries of the keys into their buckets, a share of them on a
// thread each: share k, the keys [shareStarts[k], shareStarts[k + 1])
// (keyAt(i) is the one at place i), has counts[k][b + 1] of them in bucket
// b. Each share's entries go after those of the shares before it in every
// bucket, so every bucket holds its entries in order of place, as one
// thread places them. Gives where each bucket ends; takes up the counts.
std::vector<std::uint32_t> PlaceShares(TKeys& keys, const std::vector<std::size_t>& shareStarts,
                                       std::vector<std::vector<std::uint32_t>>& counts, const TSortKeys& keyAt) {
  // Each count becomes its share's next place in the bucket, one lower.
  std::uint32_t at = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    for (std::vector<std::uint32_t>& share : counts) {
      const std::uint32_t size = share[b + 1];
      share[b] = at;
      at += size;
    }
  }
  TKeyEntry* entries = keys.Entries();
  RunInParallel(counts.size(), [&](std::size_t k) {
    std::uint32_t* next = counts[k].data();
    for (std::size_t i = shareStarts[k]; i < shareStarts[k + 1]; ++i) {
      const TKeyEntry entry = TKeys::Make(keyAt(i), i);
      entries[next[BucketOfHead(entry.Head)]++] = entry;
    }
  });
  // The last share's next places are the ends of the buckets.
  std::vector<std::uint32_t> ends = std::move(counts.back());
  ends[kBuckets] = static_cast<std::uint32_t>(shareStarts.back());
  return ends;
}

// The entries of the keys keyAt(place) of the places 0 to keyAt.Count, sorted
// into the article order (equal keys by place) on up to `threads` threads.
// Many keys are first spread into buckets, by `runs` when they cover all
// places, else counted here, a share of the places on each thread.
TKeys SortedKeys(const TSortKeys& keyAt, std::size_t threads, TCountedRuns runs) {
  const std::size_t count = keyAt.Count;
  TKeys keys(count);
  if (count < kBucketsFrom) {
    TKeyEntry* entries = keys.Entries();
    for (std::size_t i = 0; i < count; ++i) entries[i] = TKeys::Make(keyAt(i), i);
    keys.Sort(0, count, 0);
    return keys;
  }
  // Entries placed straight into their buckets, then each bucket sorted:
  // the sorts stay small and in cache. starts[b] is where bucket b's
  // next entry goes, and in the end one past its last.
  if (runs.Starts.empty()) {
    for (std::size_t k = 0; k < threads; ++k) runs.Starts.push_back(count / threads * k);
    runs.Counts.resize(threads);
    RunInParallel(threads, [&](std::size_t k) {
      runs.Counts[k].assign(kBuckets + 1, 0);
      const std::size_t end = k + 1 < threads ? runs.Starts[k + 1] : count;
      for (std::size_t i = runs.Starts[k]; i < end; ++i) ++runs.Counts[k][TKeys::BucketOf(keyAt(i)) + 1];
    });
  }
  runs.Starts.push_back(count);
  const std::vector<std::uint32_t> starts = PlaceShares(keys, runs.Starts, runs.Counts, keyAt);
  // The buckets [first, last) sorted, each by itself.
  auto sortBuckets = [&keys, &starts](std::size_t first, std::size_t last) {
    std::size_t from = first == 0 ? 0 : starts[first - 1];
    for (std::size_t b = first; b < last; ++b) {
      if (starts[b] - from > 1) keys.Sort(from, starts[b], 0);
      from = starts[b];
    }
  };
  // With more threads, each sorts a run of buckets holding about as many
  // entries as the others'.
  std::vector<std::size_t> cuts{0};
  for (std::size_t b = 0; b < kBuckets && cuts.size() < threads; ++b) {
    if (starts[b] >= count / threads * cuts.size()) cuts.push_back(b + 1);
  }
  cuts.push_back(kBuckets);
  RunInParallel(cuts.size() - 1, [&sortBuckets, &cuts](std::size_t k) { sortBuckets(cuts[k], cuts[k + 1]); });
  return keys;
}

// The places of sorted runs of entries (each with its count), merged into
// article order: two by two, in rounds, the last one writing the places
// alone. The runs are used up.
std::uint32_t* MergedRuns(std::vector<std::pair<TKeys, std::size_t>>& runs, std::size_t total) {
  while (runs.size() > 2) {
    std::vector<std::pair<TKeys, std::size_t>> merged;
    for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
      const std::size_t count = runs[k].second + runs[k + 1].second;
      TKeys into(count);
      TKeyEntry* next = into.Entries();
      MergeEntries(runs[k].first.Entries(), runs[k].second, runs[k + 1].first.Entries(), runs[k + 1].second,
                   [&next](const TKeyEntry& entry) { *next++ = entry; });
      runs[k].first.Free();
      runs[k + 1].first.Free();
      merged.emplace_back(std::move(into), count);
    }
    if (runs.size() % 2 == 1) merged.push_back(std::move(runs.back()));
    runs = std::move(merged);
  }
  auto* order = static_cast<std::uint32_t*>(std::malloc(std::max<std::size_t>(total, 1) * sizeof(std::uint32_t)));
  if (order == nullptr) throw std::bad_alloc();
  std::uint32_t* next = order;
  const auto place = [&next](const TKeyEntry& entry) { *next++ = entry.Place(); };
  if (runs.size() == 1) {
    const TKeyEntry* entries = runs[0].first.Entries();
    for (std::size_t i = 0; i < runs[0].second; ++i) place(entries[i]);
  } else {
    MergeEntries(runs[0].first.Entries(), runs[0].second, runs[1].first.Entries(), runs[1].second, place);
  }
  runs.clear();
  return order;
}

}  // namespace

std::size_t SortBucketOf(std::string_view key) { return TKeys::BucketOf(key); }

std::uint64_t FoldedKeyWord(const char* key, std::size_t size, std::size_t n) { return FoldedWord(key, size, n); }

TPlaces SortedPlaces(const TSortKeys& keys, std::size_t threads, TCountedRuns runs) {
  return TPlaces(SortedKeys(keys, std::max<std::size_t>(threads, 1), std::move(runs)).TakeOrder(keys.Count));
}

struct TSortedRun::TEntries {
  TKeys Keys;
};

TSortedRun::TSortedRun() = default;
TSortedRun::~TSortedRun() = default;
TSortedRun::TSortedRun(TSortedRun&& other) noexcept = default;
TSortedRun& TSortedRun::operator=(TSortedRun&& other) noexcept = default;

std::size_t TSortedRun::MemoryBytes() const { return Entries_ ? Count_ * sizeof(TKeyEntry) : 0; }

TSortedRun SortedRun(const TSortKeys& keys, TCountedRuns runs) {
  TKeys sorted = SortedKeys(keys, 1, std::move(runs));
  sorted.RestoreFirstWindows(keys.Count);  // which merging compares first
  TSortedRun run;
  run.Entries_ = std::make_unique<TSortedRun::TEntries>(TSortedRun::TEntries{std::move(sorted)});
  run.Count_ = keys.Count;
  return run;
}

TPlaces MergedPlaces(std::vector<TSortedRun>& runs, const std::vector<std::size_t>& bases) {
  std::vector<std::pair<TKeys, std::size_t>> entries;
  std::size_t total = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    TKeyEntry* run = runs[k].Entries_->Keys.Entries();
    // Each run's places count on from its base.
    for (std::size_t i = 0; i < runs[k].Count_; ++i) run[i].Tail += bases[k];
    total += runs[k].Count_;
    entries.emplace_back(std::move(runs[k].Entries_->Keys), runs[k].Count_);
  }
  runs.clear();
  return TPlaces(MergedRuns(entries, total));
}

}  // namespace tolvane
