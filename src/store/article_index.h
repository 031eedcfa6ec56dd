// The article index of an area: its TArticle records in subject order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "store/article.h"

namespace tolvane {

// The sort key of a subject: the subject without one leading "Re: "
// written exactly so.
[[nodiscard]] std::string_view SubjectSortKey(std::string_view subject);

// The article order: a's key before b's key, comparing bytes with a to z
// taken as A to Z; a shorter key that matches the start of a longer one
// comes first.
[[nodiscard]] bool ArticleOrdersBefore(const TArticle& a, const TArticle& b);

class TArticleIndex {
 public:
  // Replaces the index with `fileOrder` sorted stably into the article order.
  void Build(std::vector<TArticle> fileOrder);

  [[nodiscard]] std::size_t Count() const { return Records_.size(); }
  [[nodiscard]] bool Empty() const { return Records_.empty(); }
  [[nodiscard]] TArticle& At(std::size_t position) { return Records_.at(position); }
  [[nodiscard]] const TArticle& At(std::size_t position) const { return Records_.at(position); }
  [[nodiscard]] auto begin() const { return Records_.begin(); }
  [[nodiscard]] auto end() const { return Records_.end(); }

  // Bytes held for the records, capacity included.
  [[nodiscard]] std::size_t MemoryBytes() const { return Records_.capacity() * sizeof(TArticle); }

 private:
  std::vector<TArticle> Records_;
};

}  // namespace tolvane
