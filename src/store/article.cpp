#include "store/article.h"

#include "store/encoded_words.h"

namespace tolvane {

TArticleColumns ArticleColumns(const TArticle& article) {
  // The subject is kept as written, since the order is made from it, and
  // decoded here for the reader; the author was decoded when indexed.
  const std::string_view subject = article.Subject();
  return TArticleColumns{article.IsSaved() ? "S  " : "   ", std::string(article.From()), std::to_string(article.Lines),
                         HasEncodedWord(subject) ? DecodeCutEncodedWords(subject) : std::string(subject)};
}

}  // namespace tolvane
