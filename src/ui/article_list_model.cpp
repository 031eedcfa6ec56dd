// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/article_list_model.h"

#include "store/group.h"
#include "store/read/read_keys.h"
#include "store/read/read_state.h"
#include "store/threads.h"
#include "store/visible_rows.h"
#include "ui/qt_strings.h"

namespace tolvane {

// Turns the articles of an area into list lines. A line number becomes an article position through
// PositionAt, by way of Rows_ when a sorted or threaded list is set and unchanged otherwise; the
// columns, tooltip, spoken text and boldness all start from it. The area, the marks and the rows
// are referred to, not copied, so they have to outlive their use here.
TArticleListModel::TArticleListModel(const TGroup& area, const TReadState* marks, QObject* parent)
    : TColumnListModel(parent), Area_(area), Marks_(marks) {}

void TArticleListModel::SetRows(const TVisibleRows* rows, bool indent) {
  ChangeAll([&] {
    // Both change inside ChangeAll, as the line count and every line's text depend on them.
    Rows_ = rows;
    // Indent_ is true only with rows set; Columns and Spoken use Rows_ unchecked on the strength
    // of it.
    Indent_ = indent && rows != nullptr;
  });
}

std::size_t TArticleListModel::PositionAt(std::size_t row) const { return Rows_ ? Rows_->Position(row) : row; }

std::size_t TArticleListModel::LineCount() const { return Rows_ ? Rows_->Count() : Area_.Articles.Count(); }

QStringList TArticleListModel::Columns(std::size_t row) const {
  TArticleColumns columns = ArticleColumns(Area_.Articles.At(PositionAt(row)));
  if (Indent_) {
    // A collapsed thread's first article says its replies are hidden.
    if (Rows_->Collapsed(row)) columns.Mark[2] = '+';
    columns.Subject = IndentedSubject(columns.Subject, Rows_->Depth(row));
  }
  return {ToQString(columns.Mark), ToQString(columns.Author), ToQString(columns.Lines), ToQString(columns.Subject)};
}

QString TArticleListModel::Spoken(std::size_t row) const {
  const TArticle& article = Area_.Articles.At(PositionAt(row));
  const TArticleColumns columns = ArticleColumns(article);
  QString said;
  // Bold doubles as the test for unread, so what is heard agrees with what is seen.
  if (Bold(row)) said += tr("Unread.") + ' ';
  if (article.IsSaved()) said += tr("Saved.") + ' ';
  if (Indent_ && Rows_->Depth(row) > 0) said += tr("Reply, level %1.").arg(Rows_->Depth(row)) + ' ';
  if (Indent_ && Rows_->Collapsed(row)) said += tr("Replies hidden.") + ' ';
  const QString author = ToQString(columns.Author).trimmed();
  const QString subject = ToQString(columns.Subject).trimmed();
  // The texts go in with one call to arg, so a "%1" within an author or subject is not taken for a
  // place to fill.
  said += article.Lines == 1 ? tr("From %1, 1 line, %2").arg(author, subject)
                             : tr("From %1, %2 lines, %3").arg(author, QString::number(article.Lines), subject);
  return said;
}

bool TArticleListModel::Bold(std::size_t row) const {
  // Without marks no line is bold, and no digest is worked out.
  return Marks_ != nullptr && !Marks_->IsRead(ArticleDigest(Area_, PositionAt(row)));
}

QString TArticleListModel::ToolTip(std::size_t row) const {
  // Taken afresh from the article, so the subject comes without the thread's indent.
  const TArticleColumns columns = ArticleColumns(Area_.Articles.At(PositionAt(row)));
  return ToQString(columns.Author) + '\n' + ToQString(columns.Subject);
}

}  // namespace tolvane
