// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/column_list_model.h"

#include <QFont>
#include <limits>

#include "ui/tab_stop_delegate.h"

namespace tolvane {

// Answers a view's requests by calling the subclass's hooks each time, keeping no copy of the
// records. A change to the records therefore has to be announced: through ChangeAll when lines
// come, go or move, through RowChanged or LinesChanged when lines stay in place and only their
// content or look differs.
TColumnListModel::TColumnListModel(QObject* parent) : QAbstractListModel(parent) {}

int TColumnListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and the rows of a flat list have no children.
  if (parent.isValid()) return 0;
  const std::size_t count = LineCount();
  return count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(count);
}

QVariant TColumnListModel::data(const QModelIndex& index, int role) const {
  // The sign of the row is tested before the cast: -1 as a size_t would be a huge number. Past
  // this check the hooks get only rows below LineCount().
  if ((role != Qt::DisplayRole && role != kColumnsRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole &&
       role != Qt::FontRole) ||
      !index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() < 0 ||
      static_cast<std::size_t>(index.row()) >= LineCount()) {
    return {};
  }
  if (role == Qt::AccessibleTextRole) return Spoken(static_cast<std::size_t>(index.row()));
  if (role == Qt::FontRole) {
    if (!Bold(static_cast<std::size_t>(index.row()))) return {};
    // Only the weight is set: the rest comes from the list's own font.
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role == Qt::ToolTipRole) {
    const QString tip = ToolTip(static_cast<std::size_t>(index.row()));
    return tip.isEmpty() ? QVariant() : QVariant(tip);
  }
  const QStringList line = Columns(static_cast<std::size_t>(index.row()));
  // The list draws the columns; the text serves keyboard search and
  // accessibility.
  return role == kColumnsRole ? QVariant(line) : QVariant(line.join('\t'));
}

QString TColumnListModel::ToolTip(std::size_t /*row*/) const { return {}; }

QString TColumnListModel::Spoken(std::size_t row) const {
  QStringList said = Columns(row);
  // Empty columns are dropped so that no bare commas are spoken: "Ann", "", "12" becomes "Ann,
  // 12".
  said.removeAll(QString());
  return said.join(QStringLiteral(", "));
}

bool TColumnListModel::Bold(std::size_t /*row*/) const { return false; }

void TColumnListModel::LinesChanged() {
  // With no rows the last index would be index(-1), which is invalid.
  if (rowCount() == 0) return;
  emit dataChanged(index(0), index(rowCount() - 1), {kColumnsRole, Qt::DisplayRole, Qt::FontRole});
}

// The reset makes views drop their selection and current row, so a caller that wants them kept has
// to restore them afterwards.
void TColumnListModel::ChangeAll(const std::function<void()>& change) {
  beginResetModel();
  change();
  endResetModel();
}

void TColumnListModel::RowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QModelIndex changed = index(row);
  // The delegate paints from the columns; the text follows them.
  emit dataChanged(changed, changed, {kColumnsRole, Qt::DisplayRole});
}

}  // namespace tolvane
