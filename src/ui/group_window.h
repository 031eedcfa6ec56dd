// SPDX-License-Identifier: GPL-3.0-or-later
// The group window: the articles of one area (or mailbox folder) in subject
// order, one line each, with Read, Post, Mail, Reply All, Save and Close.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "store/group.h"
#include "store/list_rows.h"
#include "store/read/area_marks.h"
#include "store/visible_rows.h"
#include "ui/child_window.h"
#include "ui/type_ahead_list.h"

namespace tolvane {

class TArticleListModel;
class TPrompter;
struct Settings;

class TGroupWindow : public TChildWindow, public TGroupView {
  Q_OBJECT

 public:
  // The area record belongs to the run and outlives the window; it has
  // been read (or tried) before the window is made. `counted`: its
  // articles were seen in the read marks and counted as it was read (on
  // the worker that read a large area); otherwise the window does both.
  TGroupWindow(TWindowHost& host, TGroup& area, std::optional<TUnreadCount> counted = std::nullopt);
  ~TGroupWindow() override;

  // Takes the area's window slot and a hold on its index, and starts on
  // the first line.
  void SetupWindow() override;
  // Tells the user why the area's message file could not be read (whole).
  static void ReportLoadProblem(TPrompter& prompter, const TGroup& area, const TResult& loaded);
  // Builds the article's line again; it loses its selection.
  void UpdateLine(std::size_t position) override;

  void Read();
  void Post();
  void Mail();
  // A mail reply to the first selected article that goes to its other
  // recipients too; nothing without a selected line.
  void ReplyAll();
  void Save();
  // Find (with `again`, Find Next): selects the next line whose author or
  // subject holds the text, wrapping; says so when there is none.
  void Find(bool again);
  // Finds the next line after the current one whose author or subject
  // holds `text` (in threads, through hidden replies too, opening the
  // thread it lands in); says so when there is none.
  void FindArticle(const std::string& text);

  // The View menu's choice for this window: threads or not, and the sort.
  void ChooseList(const TListChoice& choice);
  [[nodiscard]] const TListChoice& ListChoice() const { return Choice_; }
  // The choice a new window starts with, as the settings keep it.
  [[nodiscard]] static TListChoice DefaultChoice(const Settings& settings);
  // The View menu's items are checked as this window's choice says.
  [[nodiscard]] bool CommandChecked(int command) const override;

  // Read marks: the selected articles read or unread, every article of
  // the area read, and the next unread line after the current one (on into
  // the next area when none is left).
  void MarkRead();
  void MarkUnread();
  void MarkAreaRead();
  void NextUnread();
  // The position of the first unread article in the list's order, through
  // hidden replies too; none when the list has none.
  [[nodiscard]] std::optional<std::size_t> FirstUnread() const;
  // The lines are drawn again from the read marks.
  void ReadMarksChanged();
  // Makes the line at `position` the current and only selected one.
  void SelectLine(std::size_t position);

  // Find, Find Next and the read marks' commands.
  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  [[nodiscard]] TGroup& Area() const { return Area_; }
  [[nodiscard]] TTypeAheadList* List() const { return List_; }
  // The selected positions in the list's order (ascending in the subject
  // order); a collapsed thread's line stands for all of its articles.
  [[nodiscard]] std::vector<std::size_t> SelectedPositions() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A closed window gives up the area's window slot at once, so opening the
  // area again makes a new window even before this one is gone.
  void closeEvent(QCloseEvent* event) override;
  // Left and Right in a threaded list collapse and expand (Shift+Right the
  // whole thread); letters stay with type-ahead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The topmost selected position, if a line is selected.
  [[nodiscard]] std::optional<std::size_t> FirstSelected() const;
  // Asks whether to answer the topmost selected article: `answered` is it
  // on Yes, nothing when no line is selected or the user says No. False
  // when the user backs out of the question (Escape): no message then.
  [[nodiscard]] bool AskToAnswer(const QString& question, std::optional<std::size_t>& answered) const;
  // What the list shows selected and current, by article position, to be
  // shown so again after its lines change (a collapsed line's selection is
  // all of its thread's, which its replies take as it opens).
  struct TShownLines {
    std::vector<std::size_t> Selected;
    std::optional<std::size_t> Current;
  };
  [[nodiscard]] TShownLines ShownLines() const;
  // The line that shows the article at `position` now, if one does.
  [[nodiscard]] std::optional<std::size_t> LineOf(std::size_t position) const;
  // The line of the article at `position`, opening the threads that hide
  // it; nothing when the list does not hold it.
  std::optional<std::size_t> RevealLine(std::size_t position);
  // A View menu command: the choice changed and kept for new windows.
  void ApplyViewCommand(int command);
  // The list shows Rows_ as they are now, with the articles of `shown`
  // selected and current where they are still shown.
  void RowsChanged(const TShownLines& shown);
  // Left or Right on a threaded list; whether the key was taken.
  bool ThreadKey(QKeyEvent* key);

  TGroup& Area_;
  std::optional<TUnreadCount> Counted_;
  // Held from SetupWindow on.
  std::optional<TAreaUse> Use_;
  // The area's open group window is this one from SetupWindow until it
  // closes.
  std::optional<TAreaView> View_;
  TTypeAheadList* List_ = nullptr;
  TArticleListModel* Model_ = nullptr;
  // The View menu's choice; the lines it makes, none for the plain
  // subject order; their positions, for type-ahead.
  TListChoice Choice_;
  std::optional<TVisibleRows> Rows_;
  std::vector<std::uint32_t> LinePositions_;
  QPushButton* Read_ = nullptr;
  QPushButton* Close_ = nullptr;
  QPushButton* Mail_ = nullptr;
  QPushButton* Post_ = nullptr;
  QPushButton* Save_ = nullptr;
  QPushButton* ReplyAll_ = nullptr;
};

}  // namespace tolvane
