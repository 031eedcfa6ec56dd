#include "ui/article_list_model.h"

#include <limits>

#include "store/group.h"
#include "ui/qt_strings.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane {

TArticleListModel::TArticleListModel(const TGroup& area, QObject* parent) : QAbstractListModel(parent), Area_(area) {}

int TArticleListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A list view counts rows in an int; an index never comes near that.
  const std::size_t count = Area_.Articles.Count();
  return count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(count);
}

QVariant TArticleListModel::data(const QModelIndex& index, int role) const {
  if ((role != Qt::DisplayRole && role != kColumnsRole) || !index.isValid() || index.parent().isValid() ||
      index.column() != 0 || index.row() < 0 || static_cast<std::size_t>(index.row()) >= Area_.Articles.Count()) {
    return {};
  }
  const TArticleColumns columns = ArticleColumns(Area_.Articles.At(static_cast<std::size_t>(index.row())));
  const QStringList line{ToQString(columns.Mark), ToQString(columns.Author), ToQString(columns.Lines),
                         ToQString(columns.Subject)};
  // The list draws the columns; the text serves keyboard search and
  // accessibility.
  return role == kColumnsRole ? QVariant(line) : QVariant(line.join('\t'));
}

void TArticleListModel::Reload() {
  beginResetModel();
  endResetModel();
}

void TArticleListModel::RowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QModelIndex changed = index(row);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

}  // namespace tolvane
