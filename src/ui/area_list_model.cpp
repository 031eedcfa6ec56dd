#include "ui/area_list_model.h"

#include "packet/areas_file.h"
#include "ui/qt_strings.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane {

TAreaListModel::TAreaListModel(const TAreasFile& packet, QObject* parent)
    : QAbstractListModel(parent), Packet_(packet) {}

int TAreaListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Packet_.Areas.size());
}

QVariant TAreaListModel::data(const QModelIndex& index, int role) const {
  if ((role != Qt::DisplayRole && role != kColumnsRole) || !index.isValid() || index.parent().isValid() ||
      index.column() != 0 || index.row() < 0 || static_cast<std::size_t>(index.row()) >= Packet_.Areas.size()) {
    return {};
  }
  const TAreaColumns columns = AreaColumns(Packet_.Areas[static_cast<std::size_t>(index.row())]);
  const QStringList line{ToQString(columns.Name), ToQString(columns.Count), ToQString(columns.Description)};
  // The list draws the columns; the text serves keyboard search and
  // accessibility.
  return role == kColumnsRole ? QVariant(line) : QVariant(line.join('\t'));
}

}  // namespace tolvane
