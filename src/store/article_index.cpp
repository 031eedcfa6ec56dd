#include "store/article_index.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <sys/mman.h>

namespace tolvane {
namespace {

static_assert(std::is_trivially_copyable_v<TArticle> && std::is_trivially_destructible_v<TArticle>,
              "records are moved as plain bytes and their blocks freed without destructors");

constexpr unsigned Fold(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Asks for large pages under a large block: ordering a large area moves
// records between far places of its blocks, and each small page would be
// a translation miss and a page fault of its own.
void AdviseLargePages(void* block, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  if (bytes < 2 * kLarge) return;
  const auto first = (reinterpret_cast<std::uintptr_t>(block) + kLarge - 1) & ~(kLarge - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kLarge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

// Key bytes an entry holds itself, as two numbers.
constexpr std::size_t kHeld = 16;
// A key starts at most four bytes into the subject ("Re: "), so reading the
// held bytes never leaves the subject's storage.
static_assert(TArticle::SubjectSize >= 4 + kHeld);

// Areas from this many records on are first spread into buckets by their
// first two folded key bytes, and each bucket is sorted by itself.
constexpr std::size_t kBucketFrom = std::size_t{1} << 14;
constexpr std::size_t kBuckets = std::size_t{1} << 16;

// One record's sort key: the first 16 folded key bytes as two big-endian
// numbers (zeros after a shorter key), then the key's length and the
// record's place in file order. The bytes after the 16th stand in a shared
// block. Comparing entries gives the article order, and equal keys in file
// order, so an unstable sort serves.
struct TKeyEntry {
  std::uint64_t Head;
  std::uint64_t Next;
  std::uint64_t Tail;  // key length << 32 | place in file order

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

// The folded bytes p[0, 8) as a big-endian number.
std::uint64_t FoldedNumber(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  word = FoldWord(word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Words of the longest rest of a key past the held bytes.
constexpr std::size_t kRestWords = (TArticle::SubjectSize - kHeld + 7) / 8;

// The bucket of a record: its first two folded key bytes, as its entry's
// head begins with them.
std::size_t BucketOf(const TArticle& article) {
  const std::string_view key = SubjectSortKey(article.Subject.View());
  char bytes[8] = {};
  std::memcpy(bytes, key.data(), std::min<std::size_t>(key.size(), 2));
  return static_cast<std::size_t>(FoldedNumber(bytes) >> 48);
}

// The sort keys of the records, and the key bytes past the 16th.
class TKeys {
 public:
  explicit TKeys(std::size_t count)
      : Entries_(new TKeyEntry[count]),
        RestAt_(new std::uint32_t[count]),
        // Room for the longest rest of every key; only the pages the rests
        // use are touched.
        Rest_(new std::uint64_t[RestRoom(count)]) {
    AdviseLargePages(Entries_.get(), count * sizeof(TKeyEntry));
    AdviseLargePages(RestAt_.get(), count * sizeof(std::uint32_t));
  }

  // The entry of `article`, which stands at `place` in file order. A rest
  // is kept as big-endian numbers of eight folded bytes, zeros after the
  // key's end, so that rests compare a word at a time.
  TKeyEntry Make(const TArticle& article, std::size_t place) {
    const std::string_view key = SubjectSortKey(article.Subject.View());
    const std::size_t size = key.size();
    // The key and zeros behind it, so that whole words can be folded.
    char bytes[kHeld + 8 * kRestWords] = {};
    std::memcpy(bytes, key.data(), size);
    const TKeyEntry entry{FoldedNumber(bytes), FoldedNumber(bytes + 8), std::uint64_t{size} << 32 | place};
    if (size > kHeld) {
      RestAt_[place] = RestSize_;
      for (std::size_t k = kHeld; k < size; k += 8) Rest_[RestSize_++] = FoldedNumber(bytes + k);
    }
    return entry;
  }

  [[nodiscard]] bool Before(const TKeyEntry& a, const TKeyEntry& b) const {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Next != b.Next) return a.Next < b.Next;
    // Past the held bytes, the words up to the shorter key's end: its zeros
    // after its end order it before a longer key that goes on the same.
    const std::size_t common = std::min(a.Size(), b.Size());
    if (common > kHeld) {
      const std::uint64_t* x = Rest_.get() + RestAt_[a.Place()];
      const std::uint64_t* y = Rest_.get() + RestAt_[b.Place()];
      for (std::size_t words = (common - kHeld + 7) / 8; words > 0; --words, ++x, ++y) {
        if (*x != *y) return *x < *y;
      }
    }
    return a.Tail < b.Tail;
  }

  void Sort(std::size_t from, std::size_t to) {
    std::sort(Entries_.get() + from, Entries_.get() + to,
              [this](const TKeyEntry& a, const TKeyEntry& b) { return Before(a, b); });
  }

  TKeyEntry* Entries() { return Entries_.get(); }

  // Turns the sorted entries into the file places of the records in order,
  // in the storage of the rest positions, and frees everything else.
  std::unique_ptr<std::uint32_t[]> TakeOrder(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) RestAt_[i] = Entries_[i].Place();
    Entries_.reset();
    Rest_.reset();
    return std::move(RestAt_);
  }

 private:
  // The rests are found by 32-bit positions.
  static std::size_t RestRoom(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max() / kRestWords) throw std::bad_alloc();
    return count * kRestWords;
  }

  std::unique_ptr<TKeyEntry[]> Entries_;
  std::unique_ptr<std::uint32_t[]> RestAt_;  // where each long key's rest starts in Rest_
  std::unique_ptr<std::uint64_t[]> Rest_;
  std::uint32_t RestSize_ = 0;
};

}  // namespace

std::string_view SubjectSortKey(std::string_view subject) {
  return subject.starts_with("Re: ") ? subject.substr(4) : subject;
}

bool ArticleOrdersBefore(const TArticle& a, const TArticle& b) {
  const std::string_view x = SubjectSortKey(a.Subject.View());
  const std::string_view y = SubjectSortKey(b.Subject.View());
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto cx = Fold(static_cast<unsigned char>(x[i]));
    const auto cy = Fold(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx < cy;
  }
  return x.size() < y.size();
}

void TArticleIndex::Build(const std::vector<TArticle>& fileOrder) {
  Clear();
  for (const TArticle& article : fileOrder) Add() = article;
  Order();
}

void TArticleIndex::Clear() {
  Blocks_.clear();
  Buckets_ = {};
  Counted_ = 0;
  Count_ = 0;
  Room_ = 0;
  Trimmed_ = false;
}

void TArticleIndex::CountBuckets() {
  if (Buckets_.empty()) Buckets_.assign(kBuckets + 1, 0);
  for (; Counted_ < Count_; ++Counted_) ++Buckets_[BucketOf(Slot(Counted_)) + 1];
}

TArticle& TArticleIndex::Add() {
  // A large area's buckets are counted a record at a time, while the
  // record filled last is still in the cache.
  if (Count_ >= kBucketFrom) CountBuckets();
  if (Count_ == Room_) {
    if (Trimmed_) {
      // Records added after ordering: the trimmed block gets its room back.
      const std::size_t last = Blocks_.size() - 1;
      void* grown = std::realloc(Blocks_[last].get(), BlockSize(last) * sizeof(TArticle));
      if (grown == nullptr) throw std::bad_alloc();
      [[maybe_unused]] TArticle* released = Blocks_[last].release();
      Blocks_[last].reset(static_cast<TArticle*>(grown));
      Room_ = BlockSize(last + 1) - kFirstBlock;
      Trimmed_ = false;
    } else {
      const std::size_t size = BlockSize(Blocks_.size());
      TBlock block(static_cast<TArticle*>(std::malloc(size * sizeof(TArticle))));
      if (!block) throw std::bad_alloc();
      AdviseLargePages(block.get(), size * sizeof(TArticle));
      Blocks_.push_back(std::move(block));
      Room_ += size;
    }
  }
  return *new (&Slot(Count_++)) TArticle();
}

TArticle& TArticleIndex::At(std::size_t position) {
  if (position >= Count_) throw std::out_of_range("TArticleIndex::At");
  return Slot(position);
}

const TArticle& TArticleIndex::At(std::size_t position) const {
  if (position >= Count_) throw std::out_of_range("TArticleIndex::At");
  return Slot(position);
}

std::size_t TArticleIndex::MemoryBytes() const {
  return Room_ * sizeof(TArticle) + Blocks_.capacity() * sizeof(TBlock);
}

void TArticleIndex::Order() {
  const std::size_t count = Count_;
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  if (count > 1) {
    TKeys keys(count);
    TKeyEntry* entries = keys.Entries();
    if (count < kBucketFrom) {
      for (std::size_t i = 0; i < count; ++i) entries[i] = keys.Make(Slot(i), i);
      keys.Sort(0, count);
    } else {
      // Entries placed straight into their buckets, then each bucket sorted:
      // the sorts stay small and in cache.
      CountBuckets();
      std::vector<std::uint32_t> starts = std::move(Buckets_);
      Buckets_ = {};
      Counted_ = 0;
      for (std::size_t b = 0; b < kBuckets; ++b) starts[b + 1] += starts[b];
      std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
      for (std::size_t i = 0; i < count; ++i) {
        const TKeyEntry entry = keys.Make(Slot(i), i);
        entries[next[static_cast<std::size_t>(entry.Head >> 48)]++] = entry;
      }
      for (std::size_t b = 0; b < kBuckets; ++b) {
        if (starts[b + 1] - starts[b] > 1) keys.Sort(starts[b], starts[b + 1]);
      }
    }
    Arrange(keys.TakeOrder(count).get());
  }
  Trim();
}

void TArticleIndex::Arrange(std::uint32_t* from) {
  // from[p] is the file place of the record that belongs at position p.
  // Each cycle of the permutation is followed once, every record moved
  // once; a walker a few steps ahead on the cycle asks for the records the
  // moves will need, since in a large area each is a cache miss.
  constexpr int kAhead = 8;
  auto prefetch = [this](std::size_t place) {
    const char* record = reinterpret_cast<const char*>(&Slot(place));
    __builtin_prefetch(record);
    __builtin_prefetch(record + sizeof(TArticle) - 1);
  };
  for (std::size_t start = 0; start < Count_; ++start) {
    if (from[start] == start) continue;
    const TArticle held = Slot(start);
    std::size_t ahead = from[start];
    for (int k = 0; k < kAhead && ahead != start; ++k) {
      prefetch(ahead);
      ahead = from[ahead];
    }
    std::size_t at = start;
    for (;;) {
      const std::size_t source = from[at];
      from[at] = static_cast<std::uint32_t>(at);
      if (source == start) {
        Slot(at) = held;
        break;
      }
      Slot(at) = Slot(source);
      at = source;
      if (ahead != start) {
        prefetch(ahead);
        ahead = from[ahead];
      }
    }
  }
}

void TArticleIndex::Trim() {
  if (Blocks_.empty() || Trimmed_) return;
  const std::size_t last = Blocks_.size() - 1;
  const std::size_t before = BlockSize(last) - kFirstBlock;  // records of the blocks before the last
  const std::size_t used = Count_ - before;
  if (used == BlockSize(last)) return;
  if (used == 0) {
    Blocks_.pop_back();
    Room_ = before;
    return;
  }
  // Shrinking leaves the records where they are.
  if (void* shrunk = std::realloc(Blocks_[last].get(), used * sizeof(TArticle))) {
    [[maybe_unused]] TArticle* released = Blocks_[last].release();
    Blocks_[last].reset(static_cast<TArticle*>(shrunk));
    Room_ = Count_;
    Trimmed_ = true;
  }
}

}  // namespace tolvane
