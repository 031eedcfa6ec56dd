// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/article.h"

namespace tolvane {

TArticleColumns ArticleColumns(const TArticle& article) {
  // The author and the subject were decoded when indexed.
  return TArticleColumns{article.IsSaved() ? "S  " : "   ", std::string(article.From()), std::to_string(article.Lines),
                         std::string(article.Subject())};
}

}  // namespace tolvane
