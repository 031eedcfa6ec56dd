// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/article_index.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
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

namespace tolvane {
namespace {

// Makes room for one more element, growing as push_back would, so that the
// push_back after it cannot throw.
template <class T>
void RoomForOneMore(std::vector<T>& list) {
  if (list.size() == list.capacity()) list.reserve(std::max<std::size_t>(2 * list.capacity(), 4));
}

// Empties the list and frees its room (clear() keeps the room, and so does
// assigning {}).
template <class T>
void FreeList(std::vector<T>& list) {
  std::vector<T>().swap(list);
}

static_assert(std::is_trivially_copyable_v<TArticle> && std::is_trivially_destructible_v<TArticle>,
              "records are moved as plain bytes and their blocks freed without destructors");

// The blocks of indexing's other large arrays, filled front to back once:
// from a large page on, whole large pages mapped apart (MapAligned), a
// page fault each; smaller ones from the heap.
void* AllocateFilled(std::size_t bytes) {
  return bytes >= kLargePageBytes ? MapAligned(bytes, true) : std::malloc(bytes);
}
void FreeFilled(void* block, std::size_t bytes) {
  if (bytes >= kLargePageBytes) {
    UnmapMemory(block, bytes);
  } else {
    std::free(block);
  }
}

// The vectors that grow with the records, in such blocks.
template <class T>
struct TFilledAllocator {
  using value_type = T;
  TFilledAllocator() = default;
  template <class U>
  explicit TFilledAllocator(const TFilledAllocator<U>& /*other*/) {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    void* block = AllocateFilled(n * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t n) { FreeFilled(block, n * sizeof(T)); }
  friend bool operator==(const TFilledAllocator&, const TFilledAllocator&) { return true; }
};
template <class T>
using TFilledVector = std::vector<T, TFilledAllocator<T>>;

// Key bytes an entry holds at a time, as two numbers: its window.
constexpr std::size_t kHeld = 16;

// Every text of the store is followed by at least this many bytes of its
// block, so that a key's words are read whole without a bound check.
constexpr std::size_t kTextSlack = 64;
static_assert(kTextSlack >= 4 + kHeld + 8);
// Text blocks grow from the first size to the last and then stay so.
constexpr std::size_t kFirstTextBlock = 4 << 10;
constexpr std::size_t kLastTextBlock = 256 << 10;

// Areas from this many records on are first spread into buckets by their
// first three folded key bytes (BucketOfHead), and each bucket is sorted by
// itself. Entries are then sorted a key byte at a time, down to parts of
// this size.
constexpr std::size_t kRadixSmall = 48;
constexpr std::size_t kBucketFrom = std::size_t{1} << 14;
constexpr int kBucketBits = 5;  // a key byte's share of a bucket number
constexpr std::size_t kBuckets = std::size_t{1} << (3 * kBucketBits);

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

// The places of sorted runs of entries (each with its count), merged into
// article order: two by two, in rounds, the last one writing the places
// alone. The runs are used up.
std::uint32_t* MergedPlaces(std::vector<std::pair<TKeys, std::size_t>>& runs, std::size_t total) {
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

// Places the entries of the keys into their buckets, a share of them on a
// thread each: share k, the keys [shareStarts[k], shareStarts[k + 1])
// (keyAt(i) is the one at place i), has counts[k][b + 1] of them in bucket
// b. Each share's entries go after those of the shares before it in every
// bucket, so every bucket holds its entries in order of place, as one
// thread places them. Gives where each bucket ends; takes up the counts.
template <class TKeyAt>
std::vector<std::uint32_t> PlaceShares(TKeys& keys, const std::vector<std::size_t>& shareStarts,
                                       std::vector<std::vector<std::uint32_t>>& counts, const TKeyAt& keyAt) {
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

// Bucket counts of runs of keys, counted before ordering: run k starts at
// place Starts[k] and runs to the next one's start, or to the end.
struct TCountedRuns {
  std::vector<std::size_t> Starts;
  std::vector<std::vector<std::uint32_t>> Counts;  // kBuckets + 1 each, bucket b at b + 1
};

// The entries of the keys keyAt(place) of the places 0 to `count`, sorted
// into the article order (equal keys by place) on up to `threads` threads.
// Many keys are first spread into buckets, by `runs` when they cover all
// places, else counted here, a share of the places on each thread.
template <class TKeyAt>
TKeys SortedKeys(std::size_t count, std::size_t threads, const TKeyAt& keyAt, TCountedRuns runs = {}) {
  TKeys keys(count);
  if (count < kBucketFrom) {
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

// The same, as the file places in article order.
template <class TKeyAt>
std::uint32_t* SortedPlaces(std::size_t count, std::size_t threads, const TKeyAt& keyAt, TCountedRuns runs = {}) {
  return SortedKeys(count, threads, keyAt, std::move(runs)).TakeOrder(count);
}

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
struct TArticleIndex::TKeyGroups {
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
    sought.Head = FoldedWord(key.data(), key.size(), 0);
    sought.Next = FoldedWord(key.data(), key.size(), 1);
    constexpr std::uint64_t kMix = 0xFF51AFD7ED558CCDull;
    std::uint64_t hash = (key.size() * 0x9E3779B97F4A7C15ull ^ sought.Head) * kMix;
    hash = ((hash ^ hash >> 32) ^ sought.Next) * kMix;
    for (std::size_t n = 2; 8 * n < key.size(); ++n) {
      hash = ((hash ^ hash >> 32) ^ FoldedWord(key.data(), key.size(), n)) * kMix;
    }
    sought.Hash = static_cast<std::uint32_t>(hash >> 32);
    return sought;
  }

  static bool SameKey(const TKey& known, const TKey& key) {
    if (known.Size != key.Size || known.Head != key.Head || known.Next != key.Next) return false;
    for (std::size_t n = 2; 8 * n < key.Size; ++n) {
      if (FoldedWord(known.Bytes, known.Size, n) != FoldedWord(key.Bytes, key.Size, n)) return false;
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

struct TArticleIndex::TSortedKeys {
  TKeys Keys;
  std::size_t Count;
};

std::string_view SubjectSortKey(std::string_view subject) {
  return subject.starts_with("Re: ") ? subject.substr(4) : subject;
}

std::size_t SortingThreads(std::size_t records, std::size_t processors) {
  // Each sorting thread counts its share into a table of kBuckets, and
  // reads records and texts that another processor's cache may hold; on
  // fewer records than this a thread costs more than it saves.
  constexpr std::size_t kRecordsPerThread = std::size_t{1} << 17;
  return std::clamp<std::size_t>(records / kRecordsPerThread, 1, std::max<std::size_t>(processors, 1));
}

void TArticleIndex::Build(const std::vector<TArticle>& fileOrder, std::size_t threads) {
  Clear();
  for (const TArticle& article : fileOrder) {
    TArticle& added = Add();
    added = article;
    SetTexts(added, article.From(), article.Subject());
  }
  Order(threads);
}

TArticleIndex::TArticleIndex() = default;
TArticleIndex::~TArticleIndex() = default;

TArticleIndex& TArticleIndex::operator=(TArticleIndex&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  // Each member in turn; what `other` held then belongs here, and Clear
  // leaves it empty.
  std::swap(Blocks_, other.Blocks_);
  std::swap(RecordRegion_, other.RecordRegion_);
  std::swap(ManyExpected_, other.ManyExpected_);
  std::swap(LinkBlocks_, other.LinkBlocks_);
  std::swap(TextBlocks_, other.TextBlocks_);
  std::swap(TextNext_, other.TextNext_);
  std::swap(TextLeft_, other.TextLeft_);
  std::swap(Order_, other.Order_);
  std::swap(Ordered_, other.Ordered_);
  std::swap(Buckets_, other.Buckets_);
  std::swap(Counted_, other.Counted_);
  std::swap(Shares_, other.Shares_);
  std::swap(Groups_, other.Groups_);
  std::swap(Grouped_, other.Grouped_);
  std::swap(Ungrouped_, other.Ungrouped_);
  std::swap(SortedApart_, other.SortedApart_);
  std::swap(Count_, other.Count_);
  std::swap(Room_, other.Room_);
  std::swap(Trimmed_, other.Trimmed_);
  other.Clear();
  return *this;
}

void TArticleIndex::Append(const std::vector<TArticleIndex*>& later) {
  std::vector<std::size_t> bases{Count_};
  for (const TArticleIndex* piece : later) bases.push_back(bases.back() + piece->Count_);
  const std::size_t total = bases.back();
  // Indexes sorted apart are merged in order; otherwise the whole is
  // ordered later, and their sorting is forgotten.
  const auto sortedApart = [](const TArticleIndex* index) {
    return index->SortedApart_ && index->SortedApart_->Count == index->Count_;
  };
  // The merge comes first, so that the sorted keys are gone before the
  // records are copied.
  std::unique_ptr<std::uint32_t[], TFree> merged;
  if (total > 1 && sortedApart(this) && std::all_of(later.begin(), later.end(), sortedApart)) {
    std::vector<std::pair<TKeys, std::size_t>> runs;
    runs.emplace_back(std::move(SortedApart_->Keys), Count_);
    for (std::size_t k = 0; k < later.size(); ++k) {
      TKeyEntry* entries = later[k]->SortedApart_->Keys.Entries();
      for (std::size_t i = 0; i < later[k]->Count_; ++i) entries[i].Tail += bases[k];
      runs.emplace_back(std::move(later[k]->SortedApart_->Keys), later[k]->Count_);
    }
    merged.reset(MergedPlaces(runs, total));
  }
  SortedApart_.reset();
  for (TArticleIndex* piece : later) piece->SortedApart_.reset();
  // Keys grouped apart are grouped as one: each index's key numbers are
  // renumbered into this index's, and its records' numbers are renumbered
  // as they are copied. An index that stopped grouping stops it here.
  const auto grouping = [](TArticleIndex& index) {
    if (!index.Ungrouped_) index.GroupRecords();
    return !index.Ungrouped_;
  };
  std::vector<std::vector<std::uint32_t>> renumbered(later.size());
  const auto keysMet = [&] {
    std::size_t sum = Groups_->Keys.size();
    for (const TArticleIndex* piece : later) sum += piece->Groups_->Keys.size();
    return sum;
  };
  // Keys met in several indexes count once for each: when they add up to
  // too many for the records, grouping them would not pay.
  if (grouping(*this) && std::all_of(later.begin(), later.end(), [&](TArticleIndex* k) { return grouping(*k); }) &&
      (keysMet() <= kGroupingJudgedEvery || kRecordsPerKey * keysMet() <= total)) {
    for (std::size_t k = 0; k < later.size(); ++k) {
      for (const TKeyGroups::TKey& key : later[k]->Groups_->Keys) {
        renumbered[k].push_back(Groups_->Meet(TKeyGroups::Sought({key.Bytes, key.Size}), key.Records));
      }
    }
    Groups_->OfRecord.resize(total);
    Grouped_ = total;
  } else {
    StopGrouping();
  }
  // Indexes large enough counted their buckets while they were built: the
  // counts are kept, each index's for placing its records on a thread of
  // its own, and added up, for one thread. When any index is too small to
  // have counted, ordering counts them all again; counting here would read
  // every record cold for a small area, and fill a table for each index.
  const auto counted = [](const TArticleIndex& index) {
    return !index.Buckets_.empty() && index.Count_ - index.Counted_ <= 1;
  };
  if (counted(*this) && std::all_of(later.begin(), later.end(), [&](const TArticleIndex* k) { return counted(*k); })) {
    CountBuckets();  // the last record added
    if (Shares_.empty()) Shares_.push_back({0, Buckets_});
    for (std::size_t k = 0; k < later.size(); ++k) {
      later[k]->CountBuckets();
      for (std::size_t b = 0; b < Buckets_.size(); ++b) Buckets_[b] += later[k]->Buckets_[b];
      Shares_.push_back({bases[k], std::move(later[k]->Buckets_)});
    }
  } else {
    Buckets_ = {};
    Counted_ = 0;
    Shares_.clear();
  }
  // The later indexes give back the room and the pages they do not use
  // before this one grows: one that expected many records holds its last
  // blocks whole otherwise, a large page or more each.
  for (TArticleIndex* piece : later) piece->Trim();
  while (Room_ < total) AddBlock();
  Count_ = total;
  if (!Buckets_.empty()) Counted_ = total;
  for (TArticleIndex* piece : later) {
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
    TArticleIndex& piece = *later[k];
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
    if (!Ungrouped_) {
      const TFilledVector<std::uint32_t>& keys = piece.Groups_->OfRecord;
      std::uint32_t* to = Groups_->OfRecord.data() + bases[k];
      for (std::size_t i = 0; i < piece.Count_; ++i) to[i] = renumbered[k][keys[i]];
    }
  };
  if (total - bases.front() >= kBucketFrom) {
    RunInParallel(later.size(), copy);
  } else {
    for (std::size_t k = 0; k < later.size(); ++k) copy(k);
  }
  for (TArticleIndex* piece : later) piece->Clear();
  if (merged) {
    Order_ = std::move(merged);
    Ordered_ = total;
    FinishOrdering();
  }
#ifdef __GLIBC__
  // The later indexes were most often built on threads of their own, whose
  // malloc arenas keep the freed records resident unless asked to give
  // them back; ordering is about to need as much again.
  ::malloc_trim(0);
#endif
}

void TArticleIndex::TFreeFilled::operator()(char* memory) const { FreeFilled(memory, Bytes); }

void TArticleIndex::TFreeRecords::operator()(TArticle* records) const {
  if (!InRegion) FreeFilled(records, Bytes);
}

bool TArticleIndex::TFreeRecords::OnHeap() const { return !InRegion && Bytes < kLargePageBytes; }

void TArticleIndex::ExpectMany() { ManyExpected_ = true; }

void TArticleIndex::AddTextBlock(std::size_t bytes) {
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

void TArticleIndex::SetTexts(TArticle& article, std::string_view author, std::string_view subject) {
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

void TArticleIndex::Clear() {
  // The lists go with their room: an index let go holds nothing, and
  // small arrays kept by the indexes of many areas let go in turn would
  // scatter the heap between their blocks.
  FreeList(Blocks_);
  FreeList(LinkBlocks_);
  RecordRegion_.reset();
  ManyExpected_ = false;
  FreeList(TextBlocks_);
  TextNext_ = nullptr;
  TextLeft_ = 0;
  Order_.reset();
  Ordered_ = 0;
  FreeList(Buckets_);
  Counted_ = 0;
  FreeList(Shares_);
  Groups_.reset();
  Grouped_ = 0;
  Ungrouped_ = false;
  SortedApart_.reset();
  Count_ = 0;
  Room_ = 0;
  Trimmed_ = false;
}

void TArticleIndex::GroupRecords() {
  if (!Groups_) Groups_ = std::make_unique<TKeyGroups>();
  TKeyGroups& groups = *Groups_;
  for (; Grouped_ < Count_; ++Grouped_) {
    const std::string_view key = SortKeyAt(Grouped_);
    const std::size_t known = groups.Keys.size();
    groups.OfRecord.push_back(groups.Meet(TKeyGroups::Sought(key), 1));
    // Where most keys are met once, grouping costs more than it saves.
    if (groups.Keys.size() > known && groups.Keys.size() % kGroupingJudgedEvery == 0 &&
        kRecordsPerKey * groups.Keys.size() > Grouped_ + 1) {
      StopGrouping();
      return;
    }
  }
}

void TArticleIndex::StopGrouping() {
  Groups_.reset();
  Grouped_ = 0;
  Ungrouped_ = true;
}

bool TArticleIndex::SharesCoverAll() const {
  std::size_t next = 0;
  for (const TShare& share : Shares_) {
    if (share.Start != next || share.Buckets.size() != kBuckets + 1) return false;
    for (const std::uint32_t n : share.Buckets) next += n;
  }
  return !Shares_.empty() && next == Count_;
}

void TArticleIndex::CountBuckets() {
  if (Buckets_.empty()) Buckets_.assign(kBuckets + 1, 0);
  for (; Counted_ < Count_; ++Counted_) ++Buckets_[TKeys::BucketOf(SortKeyAt(Counted_)) + 1];
}

std::vector<std::uint32_t> TArticleIndex::TakeBucketCounts() {
  CountBuckets();
  Counted_ = 0;
  return std::exchange(Buckets_, {});
}

std::size_t TArticleIndex::GrowthBytes() const {
  if (Count_ < Room_ || Trimmed_) return 0;
  const std::size_t size = BlockSize(Blocks_.size());
  // The new records' texts take at most their fields; the ordering holds an
  // entry and an order slot for every record.
  constexpr std::size_t kRecordBytes =
      sizeof(TArticle) + sizeof(TArticleLinks) + TArticle::FromBytes + TArticle::SubjectBytes;
  constexpr std::size_t kOrderingBytes = sizeof(TKeyEntry) + sizeof(std::uint32_t);
  return size * kRecordBytes + (Room_ + size) * kOrderingBytes;
}

TArticle& TArticleIndex::Add() {
  // The record filled last is grouped by its key (or, once an area's keys
  // proved mostly distinct, a large area's record counted into its bucket)
  // while it is still in the cache.
  if (!Ungrouped_) {
    GroupRecords();
  } else if (Count_ >= kBucketFrom) {
    CountBuckets();
  }
  if (Count_ == Room_) AddBlock();
  LinkSlot(Count_) = TArticleLinks{};
  return *new (&Slot(Count_++)) TArticle();
}

void TArticleIndex::AddBlock() {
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

TArticleIndex::TBlock TArticleIndex::NewBlock(std::size_t records) {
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

void TArticleIndex::TrimLinks(std::size_t last, std::size_t used) {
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

void TArticleIndex::RegrowLinks(std::size_t last) {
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

const TArticleLinks& TArticleIndex::Links(std::size_t position) const {
  if (position >= Count_) throw std::out_of_range("TArticleIndex::Links");
  return LinkSlot(position < Ordered_ ? Order_.get()[position] : position);
}

std::vector<std::uint64_t> TArticleIndex::MessageIdDigests() const {
  std::vector<std::uint64_t> digests(Count_);
  for (std::size_t place = 0; place < Count_; ++place) digests[place] = LinkSlot(place).MessageId;
  return digests;
}

TArticle& TArticleIndex::At(std::size_t position) {
  if (position >= Count_) throw std::out_of_range("TArticleIndex::At");
  return InOrder(position);
}

const TArticle& TArticleIndex::At(std::size_t position) const {
  if (position >= Count_) throw std::out_of_range("TArticleIndex::At");
  return InOrder(position);
}

std::size_t TArticleIndex::MemoryBytes() const {
  std::size_t texts = 0;
  for (const auto& block : TextBlocks_) texts += block.get_deleter().Bytes - block.get_deleter().GivenBack;
  std::size_t links = LinkBlocks_.capacity() * sizeof(LinkBlocks_[0]);
  for (const auto& block : LinkBlocks_) links += block.get_deleter().Bytes - block.get_deleter().GivenBack;
  return Room_ * sizeof(TArticle) + Blocks_.capacity() * sizeof(TBlock) + texts + links +
         TextBlocks_.capacity() * sizeof(TextBlocks_[0]) + Ordered_ * sizeof(std::uint32_t) +
         (Groups_ ? Groups_->MemoryBytes() : 0) + (SortedApart_ ? SortedApart_->Count * sizeof(TKeyEntry) : 0);
}

void TArticleIndex::Order(std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  const std::size_t count = Count_;
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  if (!Ungrouped_) GroupRecords();
  if (count <= 1) {
    // One record or none stands at its own place.
    Order_.reset();
    Ordered_ = 0;
  } else if (!Ungrouped_) {
    Order_.reset(OrderByKeys(threads));
    Ordered_ = count;
  } else {
    const auto keyAt = [this](std::size_t i) { return SortKeyAt(i); };
    // One thread places all records, counted as they were added; more place
    // the runs of the indexes appended here, counted as they were built, or
    // count their shares themselves.
    TCountedRuns runs;
    if (count >= kBucketFrom && threads == 1) {
      runs.Starts.push_back(0);
      runs.Counts.push_back(TakeBucketCounts());
    } else if (count >= kBucketFrom && SharesCoverAll()) {
      for (TShare& share : Shares_) {
        runs.Starts.push_back(share.Start);
        runs.Counts.push_back(std::move(share.Buckets));
      }
    }
    Order_.reset(SortedPlaces(count, threads, keyAt, std::move(runs)));
    Ordered_ = count;
  }
  FinishOrdering();
}

void TArticleIndex::FinishOrdering() {
  FreeList(Buckets_);
  Counted_ = 0;
  FreeList(Shares_);
  // Records added from now on are grouped again from the first.
  Groups_.reset();
  Grouped_ = 0;
  Ungrouped_ = false;
  SortedApart_.reset();
  Trim();
}

void TArticleIndex::SortApart() {
  if (!Ungrouped_) GroupRecords();
  if (!Ungrouped_ && kRecordsPerKey * Groups_->Keys.size() <= Count_) return;
  StopGrouping();
  if (Count_ > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  TCountedRuns runs;
  if (Count_ >= kBucketFrom) {
    runs.Starts.push_back(0);
    runs.Counts.push_back(TakeBucketCounts());
  }
  const auto keyAt = [this](std::size_t i) { return SortKeyAt(i); };
  TKeys sorted = SortedKeys(Count_, 1, keyAt, std::move(runs));
  sorted.RestoreFirstWindows(Count_);  // which merging compares first
  SortedApart_ = std::make_unique<TSortedKeys>(TSortedKeys{std::move(sorted), Count_});
}

std::uint32_t* TArticleIndex::OrderByKeys(std::size_t threads) {
  TKeyGroups& groups = *Groups_;
  groups.Slots = {};
  const std::size_t keys = groups.Keys.size();
  const auto keyAt = [&groups](std::size_t k) { return std::string_view(groups.Keys[k].Bytes, groups.Keys[k].Size); };
  // The keys are distinct, so their order is the article order of their
  // records; each key's records then take the positions after those of the
  // keys before it, in file order.
  std::vector<std::uint32_t> next(keys);
  {
    const std::unique_ptr<std::uint32_t[], TFree> ranked(SortedPlaces(keys, threads, keyAt));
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

void TArticleIndex::Trim() {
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
