#include "store/article_index.h"

#include <algorithm>
#include <cstring>

namespace tolvane {
namespace {

constexpr char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string_view SubjectSortKey(std::string_view subject) {
  return subject.starts_with("Re: ") ? subject.substr(4) : subject;
}

bool ArticleOrdersBefore(const TArticle& a, const TArticle& b) {
  const std::string_view x = SubjectSortKey(a.Subject.View());
  const std::string_view y = SubjectSortKey(b.Subject.View());
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto cx = static_cast<unsigned char>(Fold(x[i]));
    const auto cy = static_cast<unsigned char>(Fold(y[i]));
    if (cx != cy) return cx < cy;
  }
  return x.size() < y.size();
}

void TArticleIndex::Build(std::vector<TArticle> fileOrder) {
  // Every key is folded once into a fixed-size slot; the sort then compares
  // the first eight bytes as one big-endian number and looks at the rest
  // only when those agree.
  constexpr std::size_t kSlot = TArticle::SubjectSize;
  struct TEntry {
    std::uint64_t Head;
    std::uint32_t Index;
    std::uint8_t Size;
  };
  const std::size_t count = fileOrder.size();
  std::vector<char> folded(count * kSlot);
  std::vector<TEntry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view key = SubjectSortKey(fileOrder[i].Subject.View());
    char* slot = folded.data() + i * kSlot;
    for (std::size_t k = 0; k < key.size(); ++k) slot[k] = Fold(key[k]);
    std::uint64_t head = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      head = (head << 8) | (k < key.size() ? static_cast<unsigned char>(slot[k]) : 0u);
    }
    entries[i] = TEntry{head, static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(key.size())};
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    const std::size_t common = std::min(a.Size, b.Size);
    if (common > 8) {
      const int order = std::memcmp(folded.data() + a.Index * kSlot + 8,
                                    folded.data() + b.Index * kSlot + 8, common - 8);
      if (order != 0) return order < 0;
    }
    return a.Size < b.Size;
  });
  Records_.clear();
  Records_.shrink_to_fit();
  Records_.reserve(count);
  for (const TEntry& entry : entries) Records_.push_back(fileOrder[entry.Index]);
}

}  // namespace tolvane
