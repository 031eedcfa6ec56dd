// SPDX-License-Identifier: GPL-3.0-or-later
// Placing list columns at tab stops in dialog units, with the default tab
// positions behind stops that the text has passed; where a line's columns
// come from; and drawing them on the style's item panel.
#include "ui/tab_stop_delegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest/QTest>

#include <cstdlib>
#include <vector>

namespace tolvane {
namespace {

// Checks column layout from plain arithmetic up to painted pixels. Positions are computed first
// from bare widths and stops, then from a real font; after that the delegate is asked for its size
// and made to paint. PaintRow draws one row off screen and InkSpan measures where its ink lies, so
// that painted text can be held against the computed stop, while the highlight is checked in a
// shown view.
TEST(ColumnPositions, Cases) {
  struct TCase {
    const char* Name;
    std::vector<int> Widths;
    std::vector<int> Stops;
    std::vector<int> Positions;
  };
  // Default tabs every 48 pixels throughout.
  const std::vector<TCase> cases = {
      {"one column", {100}, {210}, {0}},
      {"area list: count at the first stop, description at the next default tab",
       {100, 12, 300},
       {210, 45},
       {0, 210, 240}},
      {"area name past the first stop", {250, 12, 50}, {210, 45}, {0, 288, 336}},
      {"article list: subject at the default tab after the line count",
       {9, 80, 12, 200},
       {15, 150, 45},
       {0, 15, 150, 192}},
      {"author past the line-count stop", {9, 160, 12, 200}, {15, 150, 45}, {0, 15, 192, 240}},
      {"no stops", {10, 10, 10}, {}, {0, 48, 96}},
      {"empty columns still take a tab each", {0, 0, 5}, {}, {0, 48, 96}},
      {"text ending on a stop goes past it", {210, 5}, {210}, {0, 240}},
      {"text ending on a default tab goes past it", {48, 5}, {}, {0, 96}},
      {"more stops than tabs", {10, 10}, {100, 200, 300}, {0, 100}},
  };
  for (const TCase& c : cases) {
    // A column starts strictly beyond the end of the text before it. For the long author, 15 + 160
    // ends at 175, past the stops 15, 150 and 45, so the count goes to 192, the next multiple of
    // 48; it ends at 204 and the last column goes to 240.
    EXPECT_EQ(ColumnPositions(c.Widths, c.Stops, 48), c.Positions) << c.Name;
  }
}

TEST(ColumnPositions, DialogUnitsOfTheFont) {
  // Both the results and the expected values come from these metrics, so the test holds even where
  // Qt substitutes another font.
  const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
  const TDialogUnits units = DialogUnitsOf(metrics);
  const int defaultTab = 8 * units.CharWidth;
  const QStringList columns = {QStringLiteral("comp.lang.misc"), QStringLiteral("42"),
                               QStringLiteral("Programming talk")};
  const std::vector<int> stops = {140, 30};

  const std::vector<int> positions = ColumnPositions(columns, stops, metrics);
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], HorizontalPixels(140, units));
  // The stop 30 lies behind the count: the description follows at the next default tab.
  const int countEnd = positions[1] + metrics.horizontalAdvance(QStringLiteral("42"));
  // Together the three checks leave one possible place. With tabs every 48 and a count ending at
  // 222, only 240 is a multiple of 48 above 222 and not above 270.
  EXPECT_EQ(positions[2] % defaultTab, 0);
  EXPECT_GT(positions[2], countEnd);
  EXPECT_LE(positions[2], countEnd + defaultTab);
}

TEST(ColumnsOf, TheColumnsRoleOrElseTheDisplayTextAtTabs) {
  QStandardItemModel model;
  auto* records = new QStandardItem(QStringLiteral("shown"));
  // A subject may hold a tab of its own; as a column it stays whole.
  records->setData(
      QStringList{QStringLiteral("S  "), QStringLiteral("joe"), QStringLiteral("12"), QStringLiteral("tabs\tinside")},
      kColumnsRole);
  // The model takes ownership of the items appended to it, so nothing here deletes them.
  model.appendRow(records);
  model.appendRow(new QStandardItem(QStringLiteral("comp.lang.misc\t42\tProgramming talk")));
  model.appendRow(new QStandardItem(QString()));

  EXPECT_EQ(ColumnsOf(model.index(0, 0)), (QStringList{QStringLiteral("S  "), QStringLiteral("joe"),
                                                       QStringLiteral("12"), QStringLiteral("tabs\tinside")}));
  EXPECT_EQ(ColumnsOf(model.index(1, 0)),
            (QStringList{QStringLiteral("comp.lang.misc"), QStringLiteral("42"), QStringLiteral("Programming talk")}));
  // Empty text and an invalid index both give one empty column, not an empty list.
  EXPECT_EQ(ColumnsOf(model.index(2, 0)), QStringList{QString()});
  EXPECT_EQ(ColumnsOf(QModelIndex()), QStringList{QString()});
}

// Paints one row of `line` into an image of the given width with the delegate.
QImage PaintRow(const QString& line, const std::vector<int>& stops, bool selected, int width = 600) {
  QListView view;
  QStringListModel model({line});
  view.setModel(&model);
  TTabStopDelegate delegate(stops);
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.widget = &view;
  option.font = view.font();
  // Replaces the state that initFrom took from the view, which is never shown and so would not
  // count as active.
  option.state = QStyle::State_Enabled | QStyle::State_Active;
  if (selected) option.state |= QStyle::State_Selected;
  const QSize hint = delegate.sizeHint(option, model.index(0));
  // The row is exactly as high as the delegate asks, so the hint has to be taken before the
  // rectangle and the image are made.
  option.rect = QRect(0, 0, width, hint.height());
  QImage image(option.rect.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels. Filling it with the Base colour gives InkSpan a known
  // background to compare with.
  image.fill(option.palette.color(QPalette::Base));
  QPainter painter(&image);
  delegate.paint(&painter, option, model.index(0));
  return image;
}

// The leftmost and rightmost columns of `image` that differ from `background`, or -1.
std::pair<int, int> InkSpan(const QImage& image, QRgb background) {
  int left = -1;
  int right = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != background) {
        // The left edge is set once, while the right edge moves on with each inked column; ink in
        // columns 120 to 150 gives {120, 150}.
        if (left < 0) left = x;
        right = x;
        break;
      }
    }
  }
  return {left, right};
}

TEST(TabStopDelegate, DrawsColumnsAtTheirStops) {
  QListView view;
  const QFontMetrics metrics(view.font());
  const int stop = HorizontalPixels(60, DialogUnitsOf(metrics));

  // An empty first column: all ink belongs to the second, which starts at the stop.
  const QImage image = PaintRow(QStringLiteral("\tMMMM"), {60}, false);
  const auto [left, right] = InkSpan(image, view.palette().color(QPalette::Base).rgb());
  // A blank image gives -1 and stops the test here.
  ASSERT_GE(left, 0);
  EXPECT_GE(left, stop);
  // A glyph may begin slightly to the right of its origin, hence the slack of one average
  // character.
  EXPECT_LT(left, stop + metrics.averageCharWidth());
  EXPECT_LT(right, stop + metrics.horizontalAdvance(QStringLiteral("MMMM")) + metrics.averageCharWidth());
}

TEST(TabStopDelegate, SelectedLinesHighlightedAcrossTheRow) {
  QListView view;
  QStringListModel model({QStringLiteral("name\t3\tdesc"), QStringLiteral("other\t4\tdesc")});
  view.setModel(&model);
  // The view does not take ownership of its delegate, so the delegate is made a child of the view.
  view.setItemDelegate(new TTabStopDelegate({140, 30}, &view));
  view.resize(500, 200);
  view.show();
  QApplication::setActiveWindow(&view);
  // Activation arrives through the event loop. Without the wait the row could be painted in the
  // inactive colours, which are not the ones compared below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  // Making the line current also selects it in the view's default selection mode.
  view.setCurrentIndex(model.index(0));

  const QImage image = view.viewport()->grab().toImage();
  const QRect selected = view.visualRect(model.index(0));
  const QRect plain = view.visualRect(model.index(1));
  EXPECT_EQ(selected.height(), QFontMetrics(view.font()).height());
  // The style may shade its highlight a little (the current line's frame).
  const auto near = [](QColor a, QColor b) {
    // Adds up the differences of the three channels, so being off by 2, 5 and 2 counts as 9 and
    // passes.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
  };
  // Four pixels from the right edge no text is reached, so the sample shows the row's own
  // background.
  const int beyondText = image.width() - 4;
  EXPECT_TRUE(near(image.pixelColor(beyondText, selected.center().y()),
                   view.palette().color(QPalette::Active, QPalette::Highlight)));
  EXPECT_TRUE(
      near(image.pixelColor(beyondText, plain.center().y()), view.palette().color(QPalette::Active, QPalette::Base)));
}

TEST(TabStopDelegate, OneLineHighAndAsWideAsItsColumns) {
  QListView view;
  QStringListModel model({QStringLiteral("comp.lang.misc\t42\tProgramming talk"), QString()});
  TTabStopDelegate delegate({140, 30});
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  const QFontMetrics metrics(view.font());

  const QSize hint = delegate.sizeHint(option, model.index(0));
  EXPECT_EQ(hint.height(), metrics.height());
  const std::vector<int> stops = {140, 30};
  const std::vector<int> positions = ColumnPositions(ColumnsOf(model.index(0)), stops, metrics);
  // A lower bound only, which leaves the delegate free to add a margin after the last column.
  EXPECT_GE(hint.width(), positions.back() + metrics.horizontalAdvance(QStringLiteral("Programming talk")));
  // An empty line keeps the full height of the font and does not collapse.
  EXPECT_EQ(delegate.sizeHint(option, model.index(1)).height(), metrics.height());
}

}  // namespace
}  // namespace tolvane
