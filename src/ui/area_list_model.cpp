#include "ui/area_list_model.h"

#include "packet/areas_file.h"
#include "ui/qt_strings.h"

namespace tolvane {

TAreaListModel::TAreaListModel(const TAreasFile& packet, QObject* parent)
    : QAbstractListModel(parent), Packet_(packet) {}

int TAreaListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Packet_.Areas.size());
}

QVariant TAreaListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.parent().isValid() || index.column() != 0 ||
      index.row() < 0 || static_cast<std::size_t>(index.row()) >= Packet_.Areas.size()) {
    return {};
  }
  const TAreaColumns columns = AreaColumns(Packet_.Areas[static_cast<std::size_t>(index.row())]);
  return QStringList{ToQString(columns.Name), ToQString(columns.Count), ToQString(columns.Description)};
}

}  // namespace tolvane
