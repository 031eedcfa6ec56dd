// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing list lines in columns placed at tab stops in dialog units, as the
// packet and group windows show their areas and articles.
#pragma once

#include <QFontMetrics>
#include <QStringList>
#include <QStyledItemDelegate>

#include <span>
#include <vector>

#include "ui/dialog_builder.h"

namespace tolvane {

// Where the default tab positions fall when the tab stops run out or lie
// behind the text: every 32 dialog units (8 average characters).
inline constexpr int kDefaultTabDialogUnits = 32;

// The left edge of each column, in pixels from the line's start, for columns
// of the given widths. The first column starts at 0. Column i + 1 starts at
// tab stop i when that lies beyond the end of the text so far; otherwise,
// and for every column after the last stop, at the next multiple of
// `defaultTab` beyond that end.
[[nodiscard]] std::vector<int> ColumnPositions(std::span<const int> columnWidths, std::span<const int> tabStops,
                                               int defaultTab);

// The same for the texts of `columns` in the font of `metrics`, with the
// tab stops given in the dialog units of `layout`'s font (the list's, where a
// line is drawn bold).
[[nodiscard]] std::vector<int> ColumnPositions(const QStringList& columns, std::span<const int> tabStopDialogUnits,
                                               const QFontMetrics& metrics, const QFontMetrics& layout);
// With the tab stops in the dialog units of `metrics`' font itself.
[[nodiscard]] inline std::vector<int> ColumnPositions(const QStringList& columns,
                                                      std::span<const int> tabStopDialogUnits,
                                                      const QFontMetrics& metrics) {
  return ColumnPositions(columns, tabStopDialogUnits, metrics, metrics);
}

// The columns as a row `room` pixels wide shows them, placed at
// `positions`: a column that runs past the row's end is cut there with an
// ellipsis, one that starts past it is empty.
[[nodiscard]] QStringList ShownColumns(const QStringList& columns, const std::vector<int>& positions, int room,
                                       const QFontMetrics& metrics);

// The role under which a list model gives a line's columns, a QStringList
// (an area's name, count and description; an article's mark, author, line
// count and subject). Qt::DisplayRole stays free for the text that keyboard
// search matches.
inline constexpr int kColumnsRole = Qt::UserRole + 1;

// The columns of a line: kColumnsRole when the model gives it, else the
// Qt::DisplayRole text split at tabs.
[[nodiscard]] QStringList ColumnsOf(const QModelIndex& index);

// Item delegate for a QListView that draws each line's columns at tab stops.
class TTabStopDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // `tabStops` in dialog units of the view's font, for example {140, 30}.
  explicit TTabStopDelegate(std::vector<int> tabStops, QObject* parent = nullptr);

  // The style's item panel (selection, focus) with the columns on it in the
  // view's font, cut with an ellipsis at the row's end or the view's
  // visible edge, whichever comes first.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A row's tooltip (Qt::ToolTipRole) shows only while the row is cut.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // One line of the view's font high, as wide as the placed columns.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  [[nodiscard]] const std::vector<int>& TabStops() const { return TabStops_; }

  // The row's columns as `option` paints them, and whether any is cut.
  [[nodiscard]] QStringList Shown(const QStyleOptionViewItem& option, const QModelIndex& index, bool* cut) const;

 private:
  std::vector<int> TabStops_;
};

}  // namespace tolvane
