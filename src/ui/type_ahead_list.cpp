// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/type_ahead_list.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>

#include "ui/qt_strings.h"

namespace tolvane {

// Sets up a table that looks and moves like a plain list, and turns typed letters into a jump to a
// line. Letters gather in Typed_ while LastKey_ shows that the pause was short, and Finder_
// decides which row they name. Until a finder is set, typing does nothing.
TTypeAheadList::TTypeAheadList(QWidget* parent) : QTableView(parent) {
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The style's own minimum could be higher than a line of a small font.
  verticalHeader()->setMinimumSectionSize(1);
  FitLineHeight();
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab leaves the list for the window's buttons.
  setTabKeyNavigation(false);
}

QModelIndex TTypeAheadList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // A table view takes plain Home and End as moves within the row; with Control they reach the
  // first and last row.
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(action, modifiers);
}

void TTypeAheadList::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitLineHeight();
}

void TTypeAheadList::FitLineHeight() { verticalHeader()->setDefaultSectionSize(fontMetrics().height()); }

void TTypeAheadList::keyboardSearch(const QString& search) {
  if (!Finder_ || model() == nullptr || search.isEmpty()) return;
  const int rows = model()->rowCount(rootIndex());
  if (rows == 0) return;
  const bool goingOn = LastKey_.isValid() && LastKey_.elapsed() < QApplication::keyboardInputInterval();
  // Restarted at each key, so the limit applies to the pause between two keys and not to the whole
  // word.
  LastKey_.start();
  if (!goingOn) Typed_.clear();
  if (Typed_.isEmpty() && search.trimmed().isEmpty()) return;  // Space selects; it does not search

  // One letter pressed again steps on among the lines it names.
  const bool sameLetterAgain = Typed_.size() == 1 && search == Typed_;
  if (!sameLetterAgain) Typed_ += search;
  const QModelIndex current = currentIndex();
  std::size_t start = 0;
  if (current.isValid()) {
    const auto row = static_cast<std::size_t>(current.row());
    start = Typed_.size() > 1 && !sameLetterAgain ? row : row + 1;
  }
  const std::optional<std::size_t> found = Finder_(start, ToStdString(Typed_));
  // The finder's answer is checked against the row count, so a row beyond the model leaves the
  // current line as it is.
  if (!found || *found >= static_cast<std::size_t>(rows)) return;
  const QModelIndex line = model()->index(static_cast<int>(*found), 0, rootIndex());
  setCurrentIndex(line);
  scrollTo(line);
}

}  // namespace tolvane
