// The list of the packet and group windows: a list view whose type-ahead
// asks the window which line the typed text names, since a line's text
// starts with columns (a mark, tabs) that nobody types.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace tolvane {

class TTypeAheadList : public QListView {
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

 private:
  TFinder Finder_;
  QString Typed_;
  QElapsedTimer LastKey_;
};

}  // namespace tolvane
