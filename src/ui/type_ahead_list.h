// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the packet and group windows: one column of lines whose
// type-ahead asks the window which line the typed text names, since a
// line's text starts with columns (a mark, tabs) that nobody types.
//
// It is a table view of one stretched column without headers or grid, not
// a QListView: a list view lays out every line when its model is set (a
// position for each, and a model index made for each), which took 55 to 70
// ms over a million articles, while a table's rows of one fixed height cost
// nothing until they are painted.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTableView>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace tolvane {

class TTypeAheadList : public QTableView {
  Q_OBJECT

 public:
  // The line from `start` on (wrapping) that `typed` names, or nothing.
  using TFinder = std::function<std::optional<std::size_t>(std::size_t start, std::string_view typed)>;

  explicit TTypeAheadList(QWidget* parent = nullptr);

  void SetFinder(TFinder finder) { Finder_ = std::move(finder); }

  // Letters typed within the keyboard input interval make one text; the
  // first letter looks from the line after the current one, later ones
  // from the current line, and the same letter again steps to the next
  // line with it. A blank alone does not search. The line found becomes
  // the current and only selected one.
  void keyboardSearch(const QString& search) override;

 protected:
  // Home and End go to the first and last line, as in a list, rather than
  // to the first and last column of the line.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // Lines are as high as a line of the font, which may change.
  void changeEvent(QEvent* event) override;

 private:
  void FitLineHeight();

  TFinder Finder_;
  QString Typed_;
  QElapsedTimer LastKey_;
};

}  // namespace tolvane
