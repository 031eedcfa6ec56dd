// The group window's list: one row per article of an area's index, built
// when the row is drawn, so an area of a million articles costs no widget
// item per article.
#pragma once

#include <QAbstractListModel>

namespace tolvane {

struct TGroup;

class TArticleListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  TArticleListModel(const TGroup& area, QObject* parent);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // The row's columns (mark, author, lines, subject) as a QStringList under
  // kColumnsRole, joined by tabs under Qt::DisplayRole; nothing for a row outside the index.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  // The index changed as a whole (it has just been read).
  void Reload();
  // The article at `row` changed (it was saved).
  void RowChanged(int row);

 private:
  const TGroup& Area_;
};

}  // namespace tolvane
