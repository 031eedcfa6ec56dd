// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/list_search.h"

#include "common/ascii_text.h"
#include "common/text_finder.h"
#include "store/group.h"
#include "store/index/article_index.h"

namespace tolvane {
namespace {

// The first position from `start` on, wrapping, that `matches`; a start
// past the end starts at 0.
template <class TMatches>
std::optional<std::size_t> FindWrapping(std::size_t count, std::size_t start, TMatches matches) {
  if (start >= count) start = 0;
  for (std::size_t position = start; position < count; ++position) {
    if (matches(position)) return position;
  }
  for (std::size_t position = 0; position < start; ++position) {
    if (matches(position)) return position;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindTypedArticle(const TArticleIndex& articles, std::size_t start, std::string_view typed,
                                            std::span<const std::uint32_t> lines) {
  if (typed.empty()) return std::nullopt;
  // One pass over the records, which lie scattered in memory: the first
  // author that matches waits in case a subject does after it.
  std::optional<std::size_t> byAuthor;
  const std::size_t count = lines.empty() ? articles.Count() : lines.size();
  const auto bySubject = FindWrapping(count, start, [&](std::size_t position) {
    const TArticle& article = articles.At(lines.empty() ? position : lines[position]);
    if (StartsWithIgnoringAsciiCase(SubjectSortKey(article.Subject()), typed)) return true;
    if (!byAuthor && StartsWithIgnoringAsciiCase(article.From(), typed)) byAuthor = position;
    return false;
  });
  return bySubject ? bySubject : byAuthor;
}

std::optional<std::size_t> FindArticleContaining(const TArticleIndex& articles, std::size_t start,
                                                 std::string_view text, std::span<const std::uint32_t> lines) {
  if (text.empty()) return std::nullopt;
  // The text lowered once, and looked for by its first and last bytes.
  const TTextFinder finder(text, /*matchCase=*/false);
  const std::size_t count = lines.empty() ? articles.Count() : lines.size();
  return FindWrapping(count, start, [&](std::size_t position) {
    const TArticle& article = articles.At(lines.empty() ? position : lines[position]);
    return finder.In(article.From()) || finder.In(article.Subject());
  });
}

std::optional<std::size_t> FindTypedArea(const std::deque<TGroup>& areas, std::size_t start, std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  return FindWrapping(areas.size(), start,
                      [&](std::size_t position) { return StartsWithIgnoringAsciiCase(areas[position].Name, typed); });
}

}  // namespace tolvane
