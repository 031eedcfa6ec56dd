// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/area_list_model.h"

#include "packet/areas_file.h"
#include "store/read/area_marks.h"
#include "ui/qt_strings.h"

namespace tolvane {

// Builds the rows of a list of areas from `Packet_`, which is held by reference and has to outlive
// the model. Unread counts sit beside it in Unread_, by row: UpdateCounts fills them all afresh,
// SetUnread one at a time, and both do nothing without marks. Columns and UnreadTotal read them
// through Unread, so a row not counted yet shows its plain count.
TAreaListModel::TAreaListModel(const TAreasFile& packet, const TReadState* marks, QObject* parent)
    : TColumnListModel(parent), Packet_(packet), Marks_(marks) {}

std::size_t TAreaListModel::LineCount() const { return Packet_.Areas.size(); }

QStringList TAreaListModel::Columns(std::size_t row) const {
  const TAreaColumns columns = AreaColumns(Packet_.Areas[row]);
  QString count = ToQString(columns.Count);
  if (const std::optional<std::size_t> unread = Unread(row)) {
    // Counted, an area the areas file gave no count has one now.
    if (Packet_.Areas[row].ListedCount == 0) {
      count = QString::number(static_cast<qulonglong>(Packet_.Areas[row].Articles.Count()));
    }
    // A count of 120 with 7 unread reads "120 (7 unread)".
    count = tr("%1 (%2 unread)").arg(count).arg(static_cast<qulonglong>(*unread));
  }
  return {ToQString(columns.Name), count, ToQString(columns.Description)};
}

// Unread_ is empty until the first count, so a row beyond its end is simply not counted yet.
std::optional<std::size_t> TAreaListModel::Unread(std::size_t row) const {
  return row < Unread_.size() ? Unread_[row] : std::nullopt;
}

void TAreaListModel::SetUnread(const TGroup& area, std::size_t unread) {
  if (Marks_ == nullptr) return;
  for (std::size_t row = 0; row < Packet_.Areas.size(); ++row) {
    // Found by address: `area` has to be the packet's own element, and a copy of it changes no
    // row.
    if (&Packet_.Areas[row] != &area) continue;
    // The first count may come before any UpdateCounts; growing adds uncounted rows and keeps the
    // counts there are.
    Unread_.resize(Packet_.Areas.size());
    Unread_[row] = unread;
    RowChanged(static_cast<int>(row));
    return;
  }
}

std::optional<std::size_t> TAreaListModel::UnreadTotal() const {
  std::size_t total = 0;
  for (std::size_t row = 0; row < Packet_.Areas.size(); ++row) {
    // Counts of 3, refused and 5 give 8; 3, uncounted and 5 give no total.
    if (Packet_.Areas[row].Refusal()) continue;
    const std::optional<std::size_t> unread = Unread(row);
    if (!unread) return std::nullopt;
    total += *unread;
  }
  return total;
}

void TAreaListModel::UpdateCounts(const std::function<bool(const TGroup&)>& busy) {
  if (Marks_ == nullptr) return;
  Unread_.assign(Packet_.Areas.size(), std::nullopt);
  for (std::size_t row = 0; row < Packet_.Areas.size(); ++row) {
    const TGroup& area = Packet_.Areas[row];
    // `busy` is asked first, so an area a worker is indexing is not looked at here.
    if (!busy(area) && area.Loaded() && !area.Refusal()) Unread_[row] = UnreadCount(area, *Marks_);
  }
  LinesChanged();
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
