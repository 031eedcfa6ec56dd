// SPDX-License-Identifier: GPL-3.0-or-later
// The common ground of the packet and group windows' lists: one row per
// record, its columns built when the row is drawn, so a list of a million
// lines costs no widget item per line. A model names how many lines there
// are and what a line's columns hold; the row checks are made here once.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <cstddef>
#include <functional>

namespace tolvane {

class TColumnListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TColumnListModel(QObject* parent);

  // The lines, as many as a list view counts in an int.
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // The row's columns as a QStringList under kColumnsRole, joined by tabs
  // under Qt::DisplayRole, its tooltip under Qt::ToolTipRole, its words
  // under Qt::AccessibleTextRole and a bold font under Qt::FontRole when it
  // is Bold; nothing for a row outside the list.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  // Changes the records as a whole through `change`, the views told before
  // and after, so none looks at the records while they change.
  void ChangeAll(const std::function<void()>& change);
  // The line at `row` changed (its record did); a row outside the list is
  // passed over.
  void RowChanged(int row);
  // Every line may look otherwise now (read marks came or went).
  void LinesChanged();

 protected:
  // How many records the list shows now.
  [[nodiscard]] virtual std::size_t LineCount() const = 0;
  // The columns of the line at `row`, below LineCount().
  [[nodiscard]] virtual QStringList Columns(std::size_t row) const = 0;
  // What the line at `row` shows when it is cut short; none by default.
  [[nodiscard]] virtual QString ToolTip(std::size_t row) const;
  // The line at `row` in words, as a screen reader says it
  // (Qt::AccessibleTextRole); by default its columns, comma-separated.
  [[nodiscard]] virtual QString Spoken(std::size_t row) const;
  // Whether the line at `row` is drawn bold (an unread article's); not by
  // default.
  [[nodiscard]] virtual bool Bold(std::size_t row) const;
};

}  // namespace tolvane
