// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/area_list_model.h"

#include "packet/areas_file.h"
#include "ui/qt_strings.h"

namespace tolvane {

TAreaListModel::TAreaListModel(const TAreasFile& packet, QObject* parent) : TColumnListModel(parent), Packet_(packet) {}

std::size_t TAreaListModel::LineCount() const { return Packet_.Areas.size(); }

QStringList TAreaListModel::Columns(std::size_t row) const {
  const TAreaColumns columns = AreaColumns(Packet_.Areas[row]);
  return {ToQString(columns.Name), ToQString(columns.Count), ToQString(columns.Description)};
}

QString TAreaListModel::Spoken(std::size_t row) const {
  const TAreaColumns columns = AreaColumns(Packet_.Areas[row]);
  QString said = ToQString(columns.Name).trimmed();
  const QString count = ToQString(columns.Count).trimmed();
  // An unknown count ("?") is left unsaid.
  if (!count.isEmpty() && count != u'?') said += ", " + tr("%1 messages").arg(count);
  if (!columns.Description.empty()) said += ", " + ToQString(columns.Description).trimmed();
  return said;
}

}  // namespace tolvane
