// SPDX-License-Identifier: GPL-3.0-or-later
// The article order of sort keys, as the places of the keys: bytes compared
// in turn with a to z taken as A to Z (other bytes as unsigned numbers), a
// key that begins another before it, and equal keys in the order of their
// places, as a plain stable sort orders them. Made fast for the index: each
// key's first 16 folded bytes held beside its place and sorted a byte at a
// time, many keys first spread into buckets by their first three bytes,
// the buckets sorted on several threads where that pays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace tolvane {

// Readable bytes that must follow every key: keys are read in words of
// eight bytes, past their ends.
inline constexpr std::size_t kSortKeySlack = 28;

// The keys to sort, by place: At(Keys, place) for the places 0 to Count - 1.
// Their bytes stay where they are while they are sorted.
struct TSortKeys {
  const void* Keys = nullptr;
  std::string_view (*At)(const void* keys, std::size_t place) = nullptr;
  std::size_t Count = 0;
  [[nodiscard]] std::string_view operator()(std::size_t place) const { return At(Keys, place); }
};

// Places in article order, one for each key, from the heap.
struct TFreePlaces {
  void operator()(std::uint32_t* places) const { std::free(places); }
};
using TPlaces = std::unique_ptr<std::uint32_t[], TFreePlaces>;

// The most memory sorting takes for each key: its entry and its place.
inline constexpr std::size_t kSortBytesPerKey = 36;

// From this many keys on, keys are first spread into kSortBuckets buckets.
inline constexpr std::size_t kBucketsFrom = std::size_t{1} << 14;
inline constexpr std::size_t kSortBuckets = std::size_t{1} << 15;

// The bucket of a key, 0 to kSortBuckets - 1; a key before another never
// falls into a later bucket.
[[nodiscard]] std::size_t SortBucketOf(std::string_view key);

// Bucket counts of runs of keys, counted before sorting (as records are
// made, say): run k starts at place Starts[k] and runs to the next one's
// start or to the end, and holds Counts[k][b + 1] keys of bucket b
// (kSortBuckets + 1 counts each).
struct TCountedRuns {
  std::vector<std::size_t> Starts;
  std::vector<std::vector<std::uint32_t>> Counts;
};

// The places of the keys in article order, sorted on up to `threads`
// threads. Many keys are spread into buckets by `runs` when they cover
// every key, else counted here.
[[nodiscard]] TPlaces SortedPlaces(const TSortKeys& keys, std::size_t threads, TCountedRuns runs = {});

// Keys sorted on their own, to be merged with other runs later: the index
// of a large file's piece is sorted on the piece's thread, and the pieces
// are merged once joined.
class TSortedRun {
 public:
  TSortedRun();
  ~TSortedRun();
  TSortedRun(TSortedRun&& other) noexcept;
  TSortedRun& operator=(TSortedRun&& other) noexcept;

  [[nodiscard]] std::size_t Count() const { return Count_; }
  [[nodiscard]] std::size_t MemoryBytes() const;

 private:
  friend TSortedRun SortedRun(const TSortKeys& keys, TCountedRuns runs);
  friend TPlaces MergedPlaces(std::vector<TSortedRun>& runs, const std::vector<std::size_t>& bases);
  struct TEntries;
  std::unique_ptr<TEntries> Entries_;
  std::size_t Count_ = 0;
};

// The keys sorted as a run, on this thread.
[[nodiscard]] TSortedRun SortedRun(const TSortKeys& keys, TCountedRuns runs = {});

// The places of the runs merged into one order: run k's keys stand at the
// places from bases[k] on, after the places of the runs before it. The
// runs are used up.
[[nodiscard]] TPlaces MergedPlaces(std::vector<TSortedRun>& runs, const std::vector<std::size_t>& bases);

// Folded key bytes [8 * n, 8 * n + 8) of the `size` bytes at `key`, in the
// order they stand, zeros past the key's end: equal for keys that are equal
// in the article order. Read whole, as the slack after a key allows.
[[nodiscard]] std::uint64_t FoldedKeyWord(const char* key, std::size_t size, std::size_t n);

}  // namespace tolvane
