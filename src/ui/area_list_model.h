// The packet window's list: one row per area of an areas file, built when
// the row is drawn.
#pragma once

#include <QAbstractListModel>

namespace tolvane {

struct TAreasFile;

class TAreaListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  TAreaListModel(const TAreasFile& packet, QObject* parent);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // The row's columns (name, count, description) as a QStringList under
  // kColumnsRole, joined by tabs under Qt::DisplayRole; nothing for a row outside the list.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TAreasFile& Packet_;
};

}  // namespace tolvane
