// SPDX-License-Identifier: GPL-3.0-or-later
// The tab-stop delegate and its column placement.
#include "ui/tab_stop_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace tolvane {
namespace {

// Space between the row's edge and the text, as the style's own item text has.
int TextMargin(const QStyleOptionViewItem& option) {
  const QWidget* widget = option.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // This is the margin of one side; callers take it off twice to get the room for text.
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
}

// The width of the row that shows: up to the row's end, or up to the
// view's visible edge where the row runs past it.
int ShownWidth(const QStyleOptionViewItem& option) {
  int right = option.rect.right();
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
    // QRect::right() is the last pixel inside the rectangle, hence the -1 here and the +1 below. A
    // row 500 wide from 0 in a viewport of 300 gives min(499, 299) = 299, so 300 pixels show.
    right = std::min(right, view->viewport()->width() - 1);
  }
  // A row that begins beyond the visible edge would come out negative, so it counts as 0.
  return std::max(0, right - option.rect.left() + 1);
}

}  // namespace

std::vector<int> ColumnPositions(const QStringList& columns, std::span<const int> tabStopDialogUnits,
                                 const QFontMetrics& metrics, const QFontMetrics& layout) {
  // The stops come from the list's own font, so a bold line's columns
  // stand where the others' do.
  const TDialogUnits units = DialogUnitsOf(layout);
  std::vector<int> widths;
  widths.reserve(static_cast<std::size_t>(columns.size()));
  // Widths are measured in the line's own font, unlike the stops: bold text is wider but still
  // aims at the same stops.
  for (const QString& column : columns) widths.push_back(metrics.horizontalAdvance(column));
  std::vector<int> stops;
  stops.reserve(tabStopDialogUnits.size());
  for (const int stop : tabStopDialogUnits) stops.push_back(HorizontalPixels(stop, units));
  return ColumnPositions(widths, stops, HorizontalPixels(kDefaultTabDialogUnits, units));
}

QStringList ColumnsOf(const QModelIndex& index) {
  const QVariant columns = index.data(kColumnsRole);
  // The type is compared exactly because toStringList() would also accept a plain string or an
  // invalid value, and the fallback to the display text would then be missed.
  if (columns.metaType() == QMetaType::fromType<QStringList>()) return columns.toStringList();
  return index.data(Qt::DisplayRole).toString().split(u'\t');
}

// With widths 50, 20, 30, stops 40, 100 and a default tab of 32, the second column finds stop 40
// behind the text end at 50 and goes to 64. That text ends at 84, so the third column takes its
// stop at 100: the result is 0, 64, 100.
std::vector<int> ColumnPositions(std::span<const int> columnWidths, std::span<const int> tabStops, int defaultTab) {
  std::vector<int> positions;
  positions.reserve(columnWidths.size());
  int end = 0;  // where the text so far ends
  for (std::size_t i = 0; i < columnWidths.size(); ++i) {
    int x = 0;
    if (i > 0) {
      // Each column has its own stop; one that was overrun is not handed on to the next column.
      const std::size_t stop = i - 1;
      if (stop < tabStops.size() && tabStops[stop] > end) {
        x = tabStops[stop];
      } else if (defaultTab > 0) {
        // Rounds down and adds one, so the result lies beyond the end even when the end is itself
        // a multiple: 64 leads to 96.
        x = (end / defaultTab + 1) * defaultTab;
      } else {
        // Without a positive default tab the division above is impossible, so the column follows
        // the text directly.
        x = end;
      }
    }
    positions.push_back(x);
    end = x + columnWidths[i];
  }
  return positions;
}

QStringList ShownColumns(const QStringList& columns, const std::vector<int>& positions, int room,
                         const QFontMetrics& metrics) {
  QStringList shown;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    // A column without a position is treated as starting at the row's end and so comes out empty.
    // The result keeps one entry for each column, and indexes still match `positions`.
    const int x = i < static_cast<qsizetype>(positions.size()) ? positions[static_cast<std::size_t>(i)] : room;
    // In a row narrower than its margins `room` is zero or negative, and then even the first
    // column is empty.
    shown << (x >= room ? QString() : metrics.elidedText(columns[i], Qt::ElideRight, room - x));
  }
  return shown;
}

// The font the tab stops are measured in: the list's, whatever a line's own.
QFontMetrics LayoutMetrics(const QStyleOptionViewItem& option) {
  // initStyleOption() can put a line's own font into option.font, but the widget's font stays the
  // same for all lines.
  return QFontMetrics(option.widget != nullptr ? option.widget->font() : option.font);
}

TTabStopDelegate::TTabStopDelegate(std::vector<int> tabStops, QObject* parent)
    : QStyledItemDelegate(parent), TabStops_(std::move(tabStops)) {}

void TTabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem panel = option;
  // Fills in the line's font from the model, so the metrics below must be taken after it.
  initStyleOption(&panel, index);
  const QStringList written = ColumnsOf(index);
  const QFontMetrics metrics(panel.font);
  const std::vector<int> positions = ColumnPositions(written, TabStops_, metrics, LayoutMetrics(option));
  const QStringList columns = ShownColumns(written, positions, ShownWidth(option) - 2 * TextMargin(option), metrics);
  panel.text.clear();  // the style draws the panel and the focus; the columns are drawn here
  // With no text of its own, the style's selection would cover nothing: a
  // list line is selected across the whole row.
  panel.showDecorationSelected = true;
  const QWidget* widget = option.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
  const QPalette::ColorRole role = (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
  const int left = option.rect.left() + TextMargin(option);

  painter->save();
  // Intersecting keeps the clip the view has already set; replacing it could let the row paint
  // outside the area being updated.
  painter->setClipRect(option.rect, Qt::IntersectClip);
  painter->setFont(panel.font);
  painter->setPen(option.palette.color(group, role));
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const int x = left + positions[static_cast<std::size_t>(i)];
    // The cell reaches to the row's end, not to the next column. A column starting past that end
    // gets width 0 instead of a negative one.
    const QRect cell(x, option.rect.top(), std::max(0, option.rect.right() - x + 1), option.rect.height());
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, columns[i]);
  }
  painter->restore();
}

QStringList TTabStopDelegate::Shown(const QStyleOptionViewItem& option, const QModelIndex& index, bool* cut) const {
  const QStringList columns = ColumnsOf(index);
  // Measures in the option's font as given, so callers pass an option that initStyleOption() has
  // filled, as helpEvent() does.
  const QFontMetrics metrics(option.font);
  const QStringList shown = ShownColumns(columns, ColumnPositions(columns, TabStops_, metrics, LayoutMetrics(option)),
                                         ShownWidth(option) - 2 * TextMargin(option), metrics);
  if (cut != nullptr) *cut = shown != columns;
  return shown;
}

bool TTabStopDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event != nullptr && event->type() == QEvent::ToolTip && index.isValid()) {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    bool cut = false;
    static_cast<void>(Shown(item, index, &cut));
    if (!cut) {
      // Hides a tip that may remain from a cut row, and returning true keeps the base class from
      // showing one for this row.
      QToolTip::hideText();
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize TTabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QStringList columns = ColumnsOf(index);
  const QFontMetrics metrics(item.font);
  const std::vector<int> positions = ColumnPositions(columns, TabStops_, metrics, LayoutMetrics(item));
  // No column starts before the previous one ends, so the last column's right edge is the whole
  // width. An empty list has no back() to ask for and counts as 0.
  const int width = positions.empty() ? 0 : positions.back() + metrics.horizontalAdvance(columns.back());
  return {width + 2 * TextMargin(item), metrics.height()};
}

}  // namespace tolvane
